// Description windows (mw-text, key code K0) of launcher button 1 ("Strategy Analysis") and of
// buttons 3 to 7 ("Organisational Structure", "Marketing", "Service Management", "Risk
// Management", "Stakeholder Analysis"). Each shows its diagram in Picture1 at the client
// area's top-left corner and its description in a borderless multi-line Text1 to the right of
// or below it, never inside the diagram's rectangle. Geometry in twips, diagrams in pixels.
#include "models/catalogue/Tables.h"

namespace catalogue {

namespace {

// Strategy windows: Picture1 and Text1 are designed flat, the picture box without a border,
// sized to its diagram and on the system window colour.
constexpr PictureBox strategyPicture(int width, int height)
{
    // Callers pass the diagram's pixel size times 15. Ansoff's 338 by 332 diagram gives 5070 by
    // 4980, and BalancedScorecard's 561 by 459 gives 8415 by 6885. The box is anchored at 0, 0 in
    // every call, so a diagram larger than the client area is only recorded in the row's notes and
    // is not moved here. Members not named in the braces, such as the fore colour and the tab
    // index, take their defaults under the language's rules for designated initializers. Being
    // constexpr lets kRows below stay a constant array.
    return {.rect = {0, 0, width, height}, .autoSize = true, .border = false, .flat = true,
            .backColor = kWindowColour};
}

// The rect is passed whole because the description sits in a different place in each row. A
// right-of row puts its left edge past the picture's width, as Ansoff's 5160 does against a
// 5070-wide picture. A below row puts its top past the picture's height, as BalancedScorecard's
// 7080 does against 6885. The four values read as left, top, width and height: 5160 plus 4935 is
// 10095, which stays inside Ansoff's 10305-twip client width. Font defaults to a
// default-constructed Font. In this table every row with load code L4 passes kArial825, and no
// other row does.
constexpr TextBox strategyText(Rect rect, ScrollBars bars, Font font = {})
{
    // Unlike plainText below, this sets flat at design time, and the tab index is left to its
    // default. Inside the braces the member order must follow TextBox's declaration order, as
    // designated initializers require, so a newly set member goes in its declared place.
    return {.rect = rect, .border = false, .multiLine = true, .scrollBars = bars, .flat = true,
            .font = font};
}

// The other buttons' windows: a borderless, auto-sized picture box with the box's default
// colours and appearance; the load code makes both controls flat.
constexpr PictureBox plainPicture(int width, int height)
{
    // This differs from strategyPicture only in leaving flat and the back colour to their
    // defaults. The sizing rule is the same: SixBoxes' 440 by 471 diagram gives 6600 by 7065. The
    // helper has no colour or tab-index parameter. So StarModel and STAKEHOLDERANALYSIS, which
    // need the window colour and window-text fore colour, spell out their PictureBox in full, and
    // so does AttitudeAlignment, which needs a tab index.
    return {.rect = {0, 0, width, height}, .autoSize = true, .border = false};
}

// There is no font parameter, so every Text1 built here keeps the default Font, and flat keeps its
// default as well. SERVQUAL uses this helper under load code L9, and its notes record that its
// Text1 stays three-dimensional.
constexpr TextBox plainText(Rect rect, ScrollBars bars)
{
    // The rect still has to clear the diagram. FiveProductLevels starts at 0, 4560, just under its
    // 4515-tall picture. At 9015 wide it runs past the 7245-wide diagram but ends 30 twips inside
    // the 9045 client width. SixBoxes instead starts at left 6720, past its 6600-wide picture.
    return {.rect = rect, .border = false, .multiLine = true, .scrollBars = bars};
}

// This constant is used only through strategyText's font argument. A constant of the same name is
// defined in the other catalogue file, and the two do not collide at link time because each sits
// in an unnamed namespace, which gives it internal linkage.
constexpr Font kArial825{"Arial", 8.25};

// Rows are grouped under the launcher button named in each heading, and the first argument of
// Opener::launcher repeats that button number. Within a group the second argument rises and may
// skip values (button 1 runs 1, 2, 3, 6, 7, 9 and on), while the third stays fixed and is never
// below the second. The rows keep a sizing rule: picture twips are diagram pixels times 15, plus
// any border or design slack. Ocean shows the border case: 398 pixels make 5970 twips, plus 30 for
// its single-line border, giving 6000. HaxWile shows the slack case: its picture is 6855 twips
// wide against 6810. Text1 always starts beyond the picture's right or bottom edge.
constexpr CatalogueRow kRows[] = {
    // Button 1: strategy analysis (the bundle's diagram-only windows live elsewhere).
    {.name = "Ansoff", .variant = Variant::Text, .opener = Opener::launcher(1, 1, 13),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 10305,
     .clientHeight = 4995, .diagramWidth = 338, .diagramHeight = 332,
     .diagramAlpha = DiagramAlpha::Transparent, .picture1 = strategyPicture(5070, 4980),
     .text1 = strategyText({5160, 360, 4935, 4095}, ScrollBars::None, kArial825),
     .descriptionLength = 517, .loadCode = LoadCode::L4, .keyCode = KeyCode::K0,
     .subject = "four growth strategies from existing and new products and markets",
     .backgroundFirst = true,
     .notes = "description right of the diagram; the text holds four TAB characters"},
    {.name = "BalancedScorecard", .variant = Variant::Text,
     .opener = Opener::launcher(1, 2, 13), .frame = kFrameSizable,
     .start = kStartSystemDefault, .clientWidth = 8505, .clientHeight = 8430,
     .diagramWidth = 561, .diagramHeight = 459, .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = strategyPicture(8415, 6885),
     .text1 = strategyText({120, 7080, 8055, 1095}, ScrollBars::Vertical),
     .descriptionLength = 498, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "measuring whether operational activity serves the strategy, beyond financial "
                "outcomes",
     .notes = "description below the diagram"},
    {.name = "BCG", .variant = Variant::Text, .opener = Opener::launcher(1, 3, 13),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 11235,
     .clientHeight = 4350, .diagramWidth = 331, .diagramHeight = 290,
     .diagramAlpha = DiagramAlpha::Transparent, .picture1 = strategyPicture(4965, 4350),
     .text1 = strategyText({5040, 120, 6015, 4095}, ScrollBars::Vertical, kArial825),
     .descriptionLength = 2331, .loadCode = LoadCode::L4, .keyCode = KeyCode::K0,
     .subject = "a company's business units classed by market growth and market share into four "
                "kinds, and how to treat each",
     .notes = "description right of the diagram"},
    {.name = "Ocean", .variant = Variant::Text, .opener = Opener::launcher(1, 6, 13),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 10440,
     .clientHeight = 3225, .diagramWidth = 398, .diagramHeight = 211,
     .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = {.rect = {0, 0, 6000, 3195}, .autoSize = true, .border = true, .flat = true,
                  .backColor = kWindowColour},
     .text1 = strategyText({6120, 240, 4095, 2655}, ScrollBars::Vertical),
     .descriptionLength = 571, .loadCode = LoadCode::L3, .keyCode = KeyCode::K0,
     .subject = "creating new market space instead of competing, with four questions on which "
                "factors to eliminate, reduce, raise and create",
     .backColor = kWindowColour, .keyPreview = true,
     .notes = "description right of the diagram; the picture box has a single-line border, so "
              "it is the diagram plus two pixels; the load code sets neither key preview nor "
              "background, both come from the design; the text holds four TAB characters"},
    {.name = "PEST", .variant = Variant::Text, .opener = Opener::launcher(1, 7, 13),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 11550,
     .clientHeight = 6165, .diagramWidth = 389, .diagramHeight = 413,
     .diagramAlpha = DiagramAlpha::Transparent, .picture1 = strategyPicture(5835, 6195),
     .text1 = strategyText({5880, 240, 5535, 5655}, ScrollBars::Vertical, kArial825),
     .descriptionLength = 1529, .loadCode = LoadCode::L4, .keyCode = KeyCode::K0,
     .subject = "political, economic, socio-cultural and technological factors of the macro "
                "environment, and a four-letter extension",
     .notes = "description right of the diagram; the diagram is 30 twips taller than the "
              "client area"},
    {.name = "ValueGrid", .variant = Variant::Text, .opener = Opener::launcher(1, 9, 13),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 7650,
     .clientHeight = 8745, .diagramWidth = 510, .diagramHeight = 283,
     .diagramAlpha = DiagramAlpha::Transparent, .picture1 = strategyPicture(7650, 4245),
     .text1 = strategyText({120, 4320, 7335, 4335}, ScrollBars::Vertical),
     .descriptionLength = 1113, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "the value chain seen as a three-dimensional grid of entities and their "
                "interactions",
     .notes = "description below the diagram"},
    {.name = "VerticalIntegration", .variant = Variant::Text,
     .opener = Opener::launcher(1, 10, 13), .frame = kFrameSizable,
     .start = kStartSystemDefault, .clientWidth = 10965, .clientHeight = 7530,
     .diagramWidth = 477, .diagramHeight = 501, .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = strategyPicture(7155, 7515),
     .text1 = strategyText({7320, 1440, 3495, 4695}, ScrollBars::Vertical),
     .descriptionLength = 786, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "one company controlling several steps of production and distribution, its "
                "benefits and the alternatives",
     .notes = "description right of the diagram"},
    {.name = "GrowthShareMatrix", .variant = Variant::Text,
     .opener = Opener::launcher(1, 11, 13), .frame = kFrameSizable,
     .start = kStartSystemDefault, .clientWidth = 7470, .clientHeight = 9765,
     .diagramWidth = 498, .diagramHeight = 320, .diagramAlpha = DiagramAlpha::Opaque,
     .picture1 = {.rect = {0, 0, 7470, 4800}, .autoSize = true, .border = false},
     .text1 = strategyText({120, 4920, 7215, 4695}, ScrollBars::Vertical),
     .descriptionLength = 2912, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "growth strategy built on skills, assets and relationships, and seven ways of "
                "achieving growth",
     .notes = "description below the diagram; the picture box is designed three-dimensional on "
              "the button-face colour; the diagram has no transparent pixel"},
    {.name = "HaxWile", .variant = Variant::Text, .opener = Opener::launcher(1, 12, 13),
     .frame = kFrameFixedSingleNoMinMax, .start = kStartSystemDefault, .clientWidth = 6810,
     .clientHeight = 11775, .diagramWidth = 454, .diagramHeight = 520,
     .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = {.rect = {0, 0, 6855, 7815}, .autoSize = false, .border = false},
     .text1 = {.rect = {120, 7920, 6495, 3735}, .border = false, .multiLine = true,
               .scrollBars = ScrollBars::Vertical},
     .descriptionLength = 2197, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "a customer-based view of strategy: customer bonding, service pull, "
                "organisational structure and design",
     .notes = "description below the diagram; both controls are designed three-dimensional; "
              "the picture box is not sized to its picture, its button-face background shows "
              "in the strip below the diagram, and it is 45 twips wider than the client area"},
    {.name = "SevenS", .variant = Variant::Text, .opener = Opener::launcher(1, 13, 13),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 10305,
     .clientHeight = 4395, .diagramWidth = 355, .diagramHeight = 293,
     .diagramAlpha = DiagramAlpha::Transparent, .picture1 = strategyPicture(5325, 4395),
     .text1 = strategyText({5520, 120, 4695, 4095}, ScrollBars::Vertical, kArial825),
     .descriptionLength = 897, .loadCode = LoadCode::L4, .keyCode = KeyCode::K0,
     .subject = "seven interdependent elements of an organisation, each with review questions",
     .notes = "description right of the diagram"},

    // Button 3: organisational structure.
    {.name = "SixBoxes", .variant = Variant::Text, .opener = Opener::launcher(3, 2, 5),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 13905,
     .clientHeight = 7065, .diagramWidth = 440, .diagramHeight = 471,
     .diagramAlpha = DiagramAlpha::Transparent, .picture1 = plainPicture(6600, 7065),
     .text1 = plainText({6720, 120, 7095, 6735}, ScrollBars::Vertical),
     .descriptionLength = 3185, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "a diagnosis of organisational effectiveness in six areas, run in ten steps over "
                "two phases",
     .notes = "description right of the diagram"},
    {.name = "SixCoordinationMechanisms", .variant = Variant::Text,
     .opener = Opener::launcher(3, 3, 5), .frame = kFrameSizable,
     .start = kStartSystemDefault, .clientWidth = 7215, .clientHeight = 7830,
     .diagramWidth = 483, .diagramHeight = 231, .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = plainPicture(7245, 3465),
     .text1 = plainText({120, 3600, 6975, 4095}, ScrollBars::Vertical),
     .descriptionLength = 2064, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "six ways in which an organisation coordinates divided work",
     .notes = "description below the diagram; the diagram is 30 twips wider than the client "
              "area"},
    {.name = "StarModel", .variant = Variant::Text, .opener = Opener::launcher(3, 4, 5),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 12990,
     .clientHeight = 4920, .diagramWidth = 391, .diagramHeight = 329,
     .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = {.rect = {0, 0, 5865, 4935}, .autoSize = true, .border = false,
                  .backColor = kWindowColour, .foreColor = kWindowText},
     .text1 = plainText({6000, 240, 6855, 4455}, ScrollBars::Vertical),
     .descriptionLength = 2643, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "five categories of organisational design policy: strategy, structure, "
                "processes, rewards, people",
     .notes = "description right of the diagram; the diagram is 15 twips taller than the "
              "client area"},
    {.name = "BUSINESSECOSYSTEM", .variant = Variant::Text, .opener = Opener::launcher(3, 5, 5),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 7545,
     .clientHeight = 10305, .diagramWidth = 504, .diagramHeight = 414,
     .diagramAlpha = DiagramAlpha::Transparent, .picture1 = plainPicture(7560, 6210),
     .text1 = plainText({120, 6360, 7335, 3615}, ScrollBars::None),
     .descriptionLength = 5182, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "networks of firms around a shared technology platform: actors, relations, "
                "health, evolution, roles",
     .notes = "description below the diagram; the text holds 16 bullets (a middle dot and a "
              "TAB); the diagram is 15 twips wider than the client area"},

    // Button 4: marketing.
    {.name = "FiveProductLevels", .variant = Variant::Text, .opener = Opener::launcher(4, 3, 6),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 9045,
     .clientHeight = 8775, .diagramWidth = 483, .diagramHeight = 301,
     .diagramAlpha = DiagramAlpha::Transparent, .picture1 = plainPicture(7245, 4515),
     .text1 = plainText({0, 4560, 9015, 4215}, ScrollBars::Vertical),
     .descriptionLength = 2676, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "the five levels of a product, from the core benefit to the potential product",
     .notes = "description below the diagram, from the client area's left edge and wider than "
              "the diagram; the text holds 3 bullets (a middle dot and a TAB)"},
    {.name = "SYSTEMDYNAMICS", .variant = Variant::Text, .opener = Opener::launcher(4, 6, 6),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 8220,
     .clientHeight = 7470, .diagramWidth = 550, .diagramHeight = 207,
     .diagramAlpha = DiagramAlpha::Transparent, .picture1 = plainPicture(8250, 3105),
     .text1 = plainText({120, 3240, 7935, 4095}, ScrollBars::Vertical),
     .descriptionLength = 1708, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "stocks, flows and feedback loops for simulating business systems, and their "
                "uses",
     .notes = "description below the diagram; the diagram is 30 twips wider than the client "
              "area"},

    // Button 5: service management.
    {.name = "SERVQUAL", .variant = Variant::Text, .opener = Opener::launcher(5, 1, 2),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 12780,
     .clientHeight = 7845, .diagramWidth = 529, .diagramHeight = 523,
     .diagramAlpha = DiagramAlpha::Opaque, .picture1 = plainPicture(7935, 7845),
     .text1 = plainText({8040, 120, 4695, 7575}, ScrollBars::Vertical),
     .descriptionLength = 1830, .loadCode = LoadCode::L9, .keyCode = KeyCode::K0,
     .subject = "the seven gaps between service expectations, specifications, delivery and "
                "perceptions",
     .notes = "description right of the diagram; Text1 stays three-dimensional (its load code "
              "does not make it flat); the diagram has no transparent pixel"},

    // Button 6: risk management.
    {.name = "RiskSourceTriggerConsequence", .variant = Variant::Text,
     .opener = Opener::launcher(6, 3, 4), .frame = kFrameSizable,
     .start = kStartSystemDefault, .clientWidth = 11790, .clientHeight = 5715,
     .diagramWidth = 787, .diagramHeight = 194, .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = plainPicture(11805, 2910),
     .text1 = plainText({120, 3120, 11535, 2415}, ScrollBars::Vertical),
     .descriptionLength = 333, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "describing each risk by its source, trigger and consequence",
     .notes = "description below the diagram; the diagram is 15 twips wider than the client "
              "area"},

    // Button 7: stakeholder analysis.
    {.name = "STAKEHOLDERANALYSIS", .variant = Variant::Text,
     .opener = Opener::launcher(7, 1, 2), .frame = kFrameSizable,
     .start = kStartSystemDefault, .clientWidth = 5985, .clientHeight = 8685,
     .diagramWidth = 399, .diagramHeight = 342, .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = {.rect = {0, 0, 5985, 5130}, .autoSize = true, .border = false,
                  .backColor = kWindowColour, .foreColor = kWindowText},
     .text1 = plainText({120, 5280, 5655, 3255}, ScrollBars::None),
     .descriptionLength = 1356, .loadCode = LoadCode::L7, .keyCode = KeyCode::K0,
     .subject = "finding the stakeholders and sorting them on a power and interest grid",
     .notes = "description below the diagram"},
    {.name = "AttitudeAlignment", .variant = Variant::Text, .opener = Opener::launcher(7, 2, 2),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 7665,
     .clientHeight = 6930, .diagramWidth = 512, .diagramHeight = 309,
     .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = {.rect = {0, 0, 7680, 4635}, .autoSize = true, .border = false, .tabIndex = 1},
     .text1 = {.rect = {120, 4680, 7455, 2175}, .border = false, .multiLine = true,
               .scrollBars = ScrollBars::None, .tabIndex = 0},
     .descriptionLength = 622, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "extending the stakeholder map with desired support, role, actions, messages "
                "and further actions",
     .notes = "description below the diagram; Text1 is first in the tab order and Picture1 "
              "second; the diagram is 15 twips wider than the client area"},
};

} // namespace

// The span views the static array directly, so it stays valid for the whole program and yields the
// rows in the order written above. Its size follows the array's deduced length, so a row added to
// kRows appears here without any separate count to update.
std::span<const CatalogueRow> rowsLauncherDescriptionsA() { return kRows; }

} // namespace catalogue
