#pragma once
// One CatalogueRow describes one model window completely: its frame, caption and size, the
// places of its diagram and description, what the window does when it loads and which keys it
// answers, and where the program opens it from (a launcher button, the window before it in a
// chain, a menu). The ModelWindow template builds the window from it, the launcher derives its
// bundles from the opener fields, and the asset tests check assets/diagrams/<name>.svg and
// assets/texts/<name>.txt against the sizes given here. A field a row leaves out keeps its
// default (the defaults below), so a row names only what sets its window apart.
//
// Units: window and control geometry in twips as designed (15 twips per pixel on the design
// screen); diagram sizes in pixels; description lengths in characters (a CR LF pair counts 2).
//
// Writing a table (one .cpp per group, see Tables.h), with C++20 designated initialisers in
// declaration order:
//
//   constexpr CatalogueRow kRows[] = {
//       {.name = "Ansoff",
//        .variant = Variant::Text,
//        .opener = Opener::launcher(1, 1, 13),          // button 1, 1st of 13
//        .caption = "Form1",
//        .frame = kFrameSizable,
//        .start = kStartSystemDefault,
//        .clientWidth = 10305, .clientHeight = 4995,
//        .diagramWidth = 338, .diagramHeight = 332,
//        .diagramAlpha = DiagramAlpha::Transparent,     // keys a colour out; else leave Opaque
//        .picture1 = {.rect = {0, 0, 5070, 4980}, .autoSize = true, .border = false},
//        .text1 = {.rect = {5160, 360, 4935, 4095}, .border = false, .multiLine = true,
//                  .font = {"Arial", 8.25}},
//        .descriptionLength = 517, .lineBreaks = 10,
//        .loadCode = LoadCode::L4, .keyCode = KeyCode::K0,
//        .subject = "four growth strategies from existing and new products and markets",
//        .backgroundFirst = true},                      // only Ansoff: L4 sets BackColor first
//   };
//
// A diagram-only window (mw-plain) leaves picture1/text1 out (hasPicture1/hasText1 follow the
// variant); its diagram is the window's own picture at the client area's top-left corner.
#include "platform/VbColor.h"

#include <string_view>

namespace catalogue {

// Which controls and events a window has.
enum class Variant {
    Plain,         // mw-plain: no controls; the diagram is the window's Picture
    Resize,        // mw-resize: as Plain plus Form_Resize -> ResizeControls
    Text,          // mw-text: Picture1 + Text1; Text1 double-click shrinks to the diagram
    TextSel,       // mw-textsel: as Text, a press in Text1 and every key clear the selection
    Steps,         // mw-steps: as TextSel plus Command1 "Next"
    Pic,           // mw-pic: Picture1 only
    Instructions,  // instructions: Text1 only, no diagram, Form_Resize -> ResizeControls
    PictureOnly,   // picture-only: the diagram as Picture, no code at all
};

// What Form_Load sets before the twips block. None: the picture-only window (no code).
enum class LoadCode { L0, L1, L2, L3, L4, L5, L6, L7, L8, L9, None };
// Which keys Form_KeyDown handles. None: the picture-only window.
enum class KeyCode { K0, K1, K2, None };

// The window's frame (BorderStyle 0 none, 1 fixed single, 2 sizable, 5 sizable tool window).
enum class Border { None = 0, FixedSingle = 1, Sizable = 2, SizableTool = 5 };

struct Frame
{
    Border border = Border::Sizable;
    bool minButton = true;
    bool maxButton = true;
    bool inTaskbar = true;
};
// The four frame terms of the design tables.
inline constexpr Frame kFrameSizable{Border::Sizable, true, true, true};
inline constexpr Frame kFrameFixedSingleNoMinMax{Border::FixedSingle, false, false, true};
inline constexpr Frame kFrameBorderless{Border::None, false, false, false};
inline constexpr Frame kFrameSizableTool{Border::SizableTool, false, false, false};

// Where the window is first placed (StartUpPosition 3, 1, 2, 0).
enum class StartKind { SystemDefault = 3, CentreOwner = 1, CentreScreen = 2, Manual = 0 };
struct StartPosition
{
    StartKind kind = StartKind::SystemDefault;
    int x = 0;  // Manual: the client area's top-left corner in screen twips
    int y = 0;
};
inline constexpr StartPosition kStartSystemDefault{StartKind::SystemDefault, 0, 0};
// Model windows are shown without an owner, so "centre of owner" centres on the screen.
inline constexpr StartPosition kStartCentreOwner{StartKind::CentreOwner, 0, 0};
inline constexpr StartPosition kStartCentreScreen{StartKind::CentreScreen, 0, 0};
constexpr StartPosition startManual(int xTwips, int yTwips)
{
    return {StartKind::Manual, xTwips, yTwips};
}

// Who opens the window.
enum class OpenerKind {
    None,        // no code opens it
    Launcher,    // launcher button `button` (0-23), as the place-th of `count` windows
    NextOf,      // the "Next" button of the window named `previous`
    MainWindow,  // the main window (its Instructions option)
};
struct Opener
{
    OpenerKind kind = OpenerKind::None;
    int button = -1;             // Launcher: Command1 index 0-23
    int place = 0;               // Launcher: 1-based place in the bundle
    int count = 0;               // Launcher: windows in the bundle
    const char* previous = "";   // NextOf: the window whose "Next" opens this one

    static constexpr Opener none() { return {}; }
    static constexpr Opener launcher(int button, int place, int count)
    {
        return {OpenerKind::Launcher, button, place, count, ""};
    }
    static constexpr Opener nextOf(const char* previous)
    {
        return {OpenerKind::NextOf, -1, 0, 0, previous};
    }
    static constexpr Opener mainWindow() { return {OpenerKind::MainWindow, -1, 0, 0, ""}; }
};

// A design rectangle in client twips (left/top may be negative).
struct Rect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Font
{
    const char* name = "MS Sans Serif";  // substituted in code, as every "MS Sans Serif"
    double size = 8.25;                  // points
    bool bold = false;
};

// System colours of the design defaults.
inline constexpr VbColor kButtonFace = 0x8000000F;
inline constexpr VbColor kButtonText = 0x80000012;
inline constexpr VbColor kWindowColour = 0x80000005;
inline constexpr VbColor kWindowText = 0x80000008;
inline constexpr VbColor kWhite = 0x00FFFFFF;
inline constexpr VbColor kBlack = 0x00000000;

// Scroll bars of a text box (ScrollBars 0 none, 1 horizontal, 2 vertical, 3 both).
enum class ScrollBars { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

// The diagram picture box. Defaults are the picture-box design defaults.
struct PictureBox
{
    Rect rect{};
    bool autoSize = false;   // the box takes the diagram's size (pixels x twips per pixel)
    bool autoRedraw = false;
    bool border = true;      // BorderStyle 1 (single) by default; rows mostly say "no border"
    bool flat = false;       // Appearance 0 in the design (load codes may set it later)
    VbColor backColor = kButtonFace;
    VbColor foreColor = kWindowText;
    int tabIndex = 0;
};

// The description text box. Defaults are the text-box design defaults.
struct TextBox
{
    Rect rect{};
    bool border = true;      // BorderStyle 1 by default
    bool multiLine = false;
    ScrollBars scrollBars = ScrollBars::None;
    bool flat = false;       // Appearance 0 in the design
    bool locked = false;
    VbColor backColor = kWindowColour;
    VbColor foreColor = kWindowText;
    Font font{};
    int tabIndex = 1;
};

// Transparency of the diagram picture: Opaque = no transparent pixel (the SVG starts with a
// full-size background rect and renders without any alpha); Transparent = the window's or the
// box's background shows through where the picture has no paint.
enum class DiagramAlpha { Opaque, Transparent };

struct CatalogueRow
{
    const char* name = "";            // the window's name, also its Forms name
    Variant variant = Variant::Plain;
    Opener opener{};
    const char* caption = "Form1";    // design caption
    Frame frame{};
    StartPosition start{};
    int clientWidth = 0;              // twips
    int clientHeight = 0;             // twips
    int diagramWidth = 0;             // pixels; 0 for the window without a diagram
    int diagramHeight = 0;            // pixels
    DiagramAlpha diagramAlpha = DiagramAlpha::Opaque;
    PictureBox picture1{};            // used when the variant has Picture1
    TextBox text1{};                  // used when the variant has Text1
    int descriptionLength = 0;        // characters, CR LF counting 2; 0 without Text1
    int lineBreaks = 0;               // CR LF pairs in the description (0 = not stated)
    LoadCode loadCode = LoadCode::L1;
    KeyCode keyCode = KeyCode::K0;
    const char* subject = "";         // what the diagram/description shows (the model)
    bool backgroundFirst = false;     // L4 in one window: BackColor before KeyPreview

    // Window design properties that differ from the defaults.
    VbColor backColor = kButtonFace;
    VbColor foreColor = kButtonText;
    VbColor fillColor = kBlack;
    bool autoRedraw = false;
    bool keyPreview = false;          // design value; load codes L1, L2, L4-L9 set it
    bool flat = false;                // the window's Appearance 0
    Font font{};                      // window font
    bool icon = true;                 // the common window icon (framed windows only show it)

    // Command1 "Next" (mw-steps): its place in client twips (735 x 735); opens the row whose
    // opener is Opener::nextOf(this name).
    Rect command1{};
    // Stacking: Picture1 above Text1 (otherwise Text1 above Picture1, the usual design).
    bool pictureAboveText = false;
    const char* notes = "";           // design facts worth keeping beside the row
    int drawMode = 13;                // the window's DrawMode (13 copy pen; 16 whiteness)
};

// What the variant carries.
constexpr bool hasPicture1(Variant v)
{
    return v == Variant::Text || v == Variant::TextSel || v == Variant::Steps || v == Variant::Pic;
}
constexpr bool hasText1(Variant v)
{
    return v == Variant::Text || v == Variant::TextSel || v == Variant::Steps ||
           v == Variant::Instructions;
}
constexpr bool hasCommand1(Variant v) { return v == Variant::Steps; }
constexpr bool hasDiagram(Variant v) { return v != Variant::Instructions; }
// The diagram is the window's own Picture (no picture box).
constexpr bool diagramIsWindowPicture(Variant v)
{
    return v == Variant::Plain || v == Variant::Resize || v == Variant::PictureOnly;
}
constexpr bool hasResizeHandler(Variant v)
{
    return v == Variant::Resize || v == Variant::Instructions;
}
constexpr bool clearsSelection(Variant v) { return v == Variant::TextSel || v == Variant::Steps; }

// A load code's name ("L5"), for messages.
std::string_view loadCodeLabel(LoadCode c);

} // namespace catalogue
