#pragma once
// The program's key codes that handlers compare against, mapped from Qt keys in one table.
#include <Qt>

namespace keycodes {

constexpr int kBack = 8, kTab = 9, kReturn = 13, kShift = 16, kControl = 17, kEscape = 27,
              kSpace = 32, kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36, kLeft = 37,
              kUp = 38, kRight = 39, kDown = 40, kInsert = 45, kDelete = 46,
              kF1 = 112, kF2 = 113, kF3 = 114, kF4 = 115, kF5 = 116, kF6 = 117, kF7 = 118,
              kF8 = 119, kF9 = 120, kF10 = 121, kF11 = 122, kF12 = 123;

// Qt key to the program's key code (letters A-Z 65-90, digits 48-57, the keys above); 0 when none.
int fromQtKey(int qtKey);

// Shift mask: 1 Shift, 2 Ctrl, 4 Alt.
int shiftMask(Qt::KeyboardModifiers modifiers);

// Button mask: 1 left, 2 right, 4 middle.
int buttonMask(Qt::MouseButtons buttons);

} // namespace keycodes
