#pragma once
// Building blocks of the description windows that nothing opens (UnopenedDescriptionsA.cpp,
// UnopenedDescriptionsB.cpp). Every one is a frameless mw-text window, out of the taskbar,
// with key code K0: Picture1 holds the diagram, a borderless multi-line Text1 the description.
#include "models/catalogue/Tables.h"

namespace catalogue::unopened {

// The diagram box: no border; sized to its diagram unless `autoSize` is false.
struct BoxLook
{
    VbColor back = kButtonFace;
    VbColor fore = kWindowText;
    bool autoRedraw = false;
    bool autoSize = true;
    int tabIndex = 0;
};

constexpr PictureBox diagramBox(Rect rect, BoxLook look = {})
{
    return {.rect = rect, .autoSize = look.autoSize, .autoRedraw = look.autoRedraw,
            .border = false, .backColor = look.back, .foreColor = look.fore,
            .tabIndex = look.tabIndex};
}

// The description box: no border, multi-line, default colours unless given.
struct TextLook
{
    ScrollBars bars = ScrollBars::None;
    Font font{};
    VbColor back = kWindowColour;
    VbColor fore = kWindowText;
    int tabIndex = 1;
};

constexpr TextBox descriptionBox(Rect rect, TextLook look = {})
{
    return {.rect = rect, .border = false, .multiLine = true, .scrollBars = look.bars,
            .backColor = look.back, .foreColor = look.fore, .font = look.font,
            .tabIndex = look.tabIndex};
}

// Tab order with the description first: it holds the focus when the window opens.
inline constexpr BoxLook kPictureSecond{.tabIndex = 1};
inline constexpr TextLook kTextFirst{.tabIndex = 0};

inline constexpr Font kArial825{"Arial", 8.25};
// Picture1 on the system window colours.
inline constexpr BoxLook kWindowColours{.back = kWindowColour, .fore = kWindowText};

// A row of the group: variant mw-text, frameless and out of the taskbar, no icon unless it
// has one of its own. Everything else comes from the row as written.
constexpr CatalogueRow frameless(CatalogueRow row, bool icon = false)
{
    row.variant = Variant::Text;
    row.frame = kFrameBorderless;
    row.icon = icon;
    return row;
}

} // namespace catalogue::unopened
