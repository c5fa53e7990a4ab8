/*
 * Translates Qt key and mouse state into the program's numeric codes. Letters, digits and F1 to
 * F12 are computed from Qt's contiguous ranges, and other keys come from a small table scanned in
 * order. For example, Qt::Key_C gives 65 + 2 = 67.
 */
#include "platform/KeyCodes.h"

#include <array>
#include <utility>

namespace keycodes {

int fromQtKey(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 65 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 48 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return kF1 + (qtKey - Qt::Key_F1);
    // Enter maps like Return, and Backtab, which Qt sends for Shift+Tab, maps to kTab, leaving
    // Shift to the modifier mask.
    static constexpr std::array<std::pair<int, int>, 19> table = {{
        {Qt::Key_Backspace, kBack}, {Qt::Key_Tab, kTab}, {Qt::Key_Return, kReturn},
        {Qt::Key_Enter, kReturn}, {Qt::Key_Shift, kShift}, {Qt::Key_Control, kControl},
        {Qt::Key_Escape, kEscape}, {Qt::Key_Space, kSpace}, {Qt::Key_PageUp, kPageUp},
        {Qt::Key_PageDown, kPageDown}, {Qt::Key_End, kEnd}, {Qt::Key_Home, kHome},
        {Qt::Key_Left, kLeft}, {Qt::Key_Up, kUp}, {Qt::Key_Right, kRight},
        {Qt::Key_Down, kDown}, {Qt::Key_Insert, kInsert}, {Qt::Key_Delete, kDelete},
        {Qt::Key_Backtab, kTab},
    }};
    for (const auto& [qt, code] : table) {
        if (qt == qtKey)
            return code;
    }
    // Any key that is neither in a range nor in the table gives 0.
    return 0;
}

// Only Shift, Ctrl and Alt count, so Ctrl+Shift gives 3 and Meta or keypad modifiers add nothing.
int shiftMask(Qt::KeyboardModifiers modifiers)
{
    int mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= 1;
    if (modifiers & Qt::ControlModifier)
        mask |= 2;
    if (modifiers & Qt::AltModifier)
        mask |= 4;
    return mask;
}

// Only left, right and middle count, so other buttons leave the mask at 0.
int buttonMask(Qt::MouseButtons buttons)
{
    int mask = 0;
    if (buttons & Qt::LeftButton)
        mask |= 1;
    if (buttons & Qt::RightButton)
        mask |= 2;
    if (buttons & Qt::MiddleButton)
        mask |= 4;
    return mask;
}

} // namespace keycodes
