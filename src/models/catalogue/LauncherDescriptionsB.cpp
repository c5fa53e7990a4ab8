// Description windows (mw-text, key code K0) of launcher buttons 11 ("Eureka! Process"),
// 12 ("Business Continuity") and 15 ("Leadership Qualities"), and of buttons 17 to 21 and 23
// ("Change Management", "Scenario Planning", "Country Analysis", "Learning Pyramid", "Kaizen",
// "Corporate Growth Phases"). Every window has a sizable frame, the design caption "Form1" and
// the system's default first position; its diagram sits in a borderless, auto-sized Picture1
// (at the client origin except in ThreePointEstimate) and its description in a borderless,
// multi-line Text1 to the right of or below it, never inside the diagram's rectangle.
// Controls are designed flat unless a row says otherwise; the load code makes them flat anyway.
// The innovation, continuity and leadership windows were designed with their client origin at
// 60, 345 twips, which the default first position overrides. Geometry in twips, diagrams in
// pixels, description lengths in characters (CR LF counting 2).
#include "models/catalogue/Tables.h"

namespace catalogue {

namespace {

// A borderless picture box sized to its diagram; `flat` false where the design leaves it
// three-dimensional.
constexpr PictureBox picture(Rect rect, VbColor back, bool flat = true, int tabIndex = 0)
{
    // A whole Rect is taken, rather than a width and height, because ThreePointEstimate sets its
    // Picture1 in at 1800, 120; every other row passes 0, 0. Width and height are the diagram's
    // pixels times 15, sometimes plus 15. CoreQuadrants' 425 by 283 diagram gives exactly 6375 by
    // 4245. IdeaSuccessProbability's 582 pixels give 8730 twips, against an 8715 client width. The
    // back colour has no default, so each row names kButtonFace, kWindowColour or kWhite. A tab
    // index of 0 puts Picture1 before Text1. Covey and MBO reverse that order by passing 1 here
    // and 0 to text.
    return {.rect = rect, .autoSize = true, .border = false, .flat = flat, .backColor = back,
            .tabIndex = tabIndex};
}

// The defaulted parameters run flat, then font, then tab index, so a row that only wants another
// tab index must still spell out the two before it. Covey therefore passes true, kArial825, 0, and
// MBO passes true, {}, 0. Font defaults to a default-constructed Font. Covey and Greiner pass
// kArial825, and both have load code L4, but Kaizen also has L4 and keeps the default font, so the
// font does not follow from the load code here. The default tab index of 1 pairs with picture's
// default of 0, so Picture1 comes first unless a row overrides both.
constexpr TextBox text(Rect rect, ScrollBars bars, bool flat = true, Font font = {},
                       int tabIndex = 1)
{
    // Every Text1 here is borderless and multi-line; only the rect, scroll bars, flat, font and
    // tab order differ. The rect has to clear Picture1. Below rows start past the picture's bottom
    // edge: CulturalDimensions starts at 4920 against a 4860-tall picture, and ThreePointEstimate
    // at 4440 against 120 plus 4215, which is 4335. Right-of rows start past the picture's right
    // edge: CoreQuadrants starts at 6480 against 6375. Covey starts at 4800, just past its
    // 4755-wide picture, at top 0, and its 4815 height equals the client height exactly.
    return {.rect = rect, .border = false, .multiLine = true, .scrollBars = bars, .flat = flat,
            .font = font, .tabIndex = tabIndex};
}

// This has the same values as the constant in LauncherDescriptionsA.cpp. Each sits in its own
// unnamed namespace, so both definitions have internal linkage and do not collide at link time. It
// reaches a row only through text's font parameter, and only Covey and Greiner pass it.
constexpr Font kArial825{"Arial", 8.25};
// The name lets a call read picture(..., kButtonFace, k3d) instead of a bare false whose meaning
// depends on the parameter's position. Because flat sits before the tab index and the font, it
// must be given whenever those follow. That is why Covey's picture passes true before its tab
// index of 1. Every row that passes k3d has notes recording a three-dimensional design. For
// example, BusinessContinuity passes it to both helpers, and its notes say that both controls are
// designed three-dimensional.
constexpr bool k3d = false;  // `flat` argument: designed three-dimensional

// Groups follow the buttons in the headings, and Opener::launcher's first argument repeats that
// number. Within a group the second argument rises and the third stays fixed at or above it;
// button 15, for instance, uses 2, 3, 5, 6, 7 and 10 out of 10. Every row here is the Text variant
// with key code K0, a sizable frame and the system-default start, and only load codes L4 and L5
// appear. DiagramAlpha::Opaque appears exactly where the notes say the diagram has no transparent
// pixel. Members within each row must keep CatalogueRow's declaration order, and members left out
// take their defaults.
constexpr CatalogueRow kRows[] = {
    // Button 11: "Eureka! Process".
    {.name = "IdeaSuccessProbability", .variant = Variant::Text,
     .opener = Opener::launcher(11, 2, 5), .frame = kFrameSizable, .start = kStartSystemDefault,
     .clientWidth = 8715, .clientHeight = 7350, .diagramWidth = 582, .diagramHeight = 202,
     .diagramAlpha = DiagramAlpha::Opaque,
     .picture1 = picture({0, 0, 8730, 3030}, kButtonFace, k3d),
     .text1 = text({120, 3120, 8415, 4095}, ScrollBars::Vertical),
     .descriptionLength = 1606, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "six sources of new ideas with their success and failure rates, and what the "
                "successful ones had in common",
     .notes = "description below the diagram; Picture1 designed three-dimensional, 15 twips "
              "wider than the client area; the diagram has no transparent pixel"},
    {.name = "DiffusionInnovations", .variant = Variant::Text,
     .opener = Opener::launcher(11, 4, 5), .frame = kFrameSizable, .start = kStartSystemDefault,
     .clientWidth = 7335, .clientHeight = 9345, .diagramWidth = 490, .diagramHeight = 277,
     .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = picture({0, 0, 7350, 4155}, kButtonFace, k3d),
     .text1 = text({120, 4200, 7095, 4935}, ScrollBars::None),
     .descriptionLength = 4747, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "how a new idea or product spreads through a market: the S-curve of adoption "
                "and five adopter groups",
     .notes = "description below the diagram; Picture1 designed three-dimensional on the "
              "picture-box default colour, 15 twips wider than the client area"},

    // Button 12: "Business Continuity".
    {.name = "BusinessContinuity", .variant = Variant::Text,
     .opener = Opener::launcher(12, 1, 2), .frame = kFrameSizable, .start = kStartSystemDefault,
     .clientWidth = 7755, .clientHeight = 6240, .diagramWidth = 518, .diagramHeight = 222,
     .diagramAlpha = DiagramAlpha::Opaque,
     .picture1 = picture({0, 0, 7770, 3330}, kButtonFace, k3d),
     .text1 = text({120, 3480, 7455, 2655}, ScrollBars::None, k3d),
     .descriptionLength = 667, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "definition and aim of business continuity management, in one paragraph",
     .notes = "description below the diagram; both controls designed three-dimensional; "
              "Picture1 15 twips wider than the client area; the diagram has no transparent "
              "pixel"},
    {.name = "BusinessContinuityPlanning", .variant = Variant::Text,
     .opener = Opener::launcher(12, 2, 2), .frame = kFrameSizable, .start = kStartSystemDefault,
     .clientWidth = 9750, .clientHeight = 10020, .diagramWidth = 650, .diagramHeight = 450,
     .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = picture({0, 0, 9750, 6750}, kWhite, k3d),
     .text1 = text({120, 6840, 9495, 3015}, ScrollBars::None, k3d),
     .descriptionLength = 4452, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "the five phases of a business continuity planning programme, with numbered "
                "task lists",
     .notes = "description below the diagram; both controls designed three-dimensional; "
              "Picture1 on white"},

    // Button 15: "Leadership Qualities".
    {.name = "CoreQuadrants", .variant = Variant::Text, .opener = Opener::launcher(15, 2, 10),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 10890,
     .clientHeight = 5640, .diagramWidth = 425, .diagramHeight = 283,
     .diagramAlpha = DiagramAlpha::Opaque, .picture1 = picture({0, 0, 6375, 4245}, kWindowColour),
     .text1 = text({6480, 360, 3495, 3375}, ScrollBars::Vertical),
     .descriptionLength = 430, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "a person's core qualities and what the quadrants built on them serve for",
     .notes = "description right of the diagram; the diagram has no transparent pixel"},
    {.name = "Covey", .variant = Variant::Text, .opener = Opener::launcher(15, 3, 10),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 11685,
     .clientHeight = 4815, .diagramWidth = 317, .diagramHeight = 319,
     .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = picture({0, 0, 4755, 4785}, kWindowColour, true, 1),
     .text1 = text({4800, 0, 6735, 4815}, ScrollBars::Vertical, true, kArial825, 0),
     .descriptionLength = 2316, .loadCode = LoadCode::L4, .keyCode = KeyCode::K0,
     .subject = "seven habits of personal effectiveness, one paragraph each",
     .notes = "description right of the diagram; Text1 first in the tab order, so it holds "
              "the focus when the window opens"},
    {.name = "FiveManagementFunctions", .variant = Variant::Text,
     .opener = Opener::launcher(15, 5, 10), .frame = kFrameSizable, .start = kStartSystemDefault,
     .clientWidth = 7110, .clientHeight = 8610, .diagramWidth = 474, .diagramHeight = 288,
     .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = picture({0, 0, 7110, 4320}, kWindowColour),
     .text1 = text({120, 4440, 6855, 3975}, ScrollBars::Vertical),
     .descriptionLength = 1830, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "the five functions of management, one paragraph each",
     .notes = "description below the diagram"},
    {.name = "ManagerialRoles", .variant = Variant::Text, .opener = Opener::launcher(15, 6, 10),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 12015,
     .clientHeight = 4740, .diagramWidth = 332, .diagramHeight = 317,
     .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = picture({0, 0, 4980, 4755}, kWindowColour),
     .text1 = text({5160, 240, 6615, 4215}, ScrollBars::Vertical),
     .descriptionLength = 1149, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "ten managerial roles in three groups, one line each",
     .notes = "description right of the diagram; Picture1 15 twips taller than the client "
              "area"},
    {.name = "MBO", .variant = Variant::Text, .opener = Opener::launcher(15, 7, 10),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 11490,
     .clientHeight = 9915, .diagramWidth = 459, .diagramHeight = 414,
     .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = picture({0, 0, 6885, 6210}, kButtonFace, k3d, 1),
     .text1 = text({120, 6240, 11175, 3615}, ScrollBars::Vertical, true, {}, 0),
     .descriptionLength = 2420, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "management by objectives: the purposes of goal setting and a typology of "
                "organisational goals",
     .notes = "description below the diagram; Text1 first in the tab order; Picture1 designed "
              "three-dimensional on the picture-box default colour; the text holds five TAB "
              "characters, each after a middle-dot bullet"},
    {.name = "ThreePointEstimate", .variant = Variant::Text,
     .opener = Opener::launcher(15, 10, 10), .frame = kFrameSizable,
     .start = kStartSystemDefault, .clientWidth = 13365, .clientHeight = 7920,
     .diagramWidth = 605, .diagramHeight = 281, .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = picture({1800, 120, 9075, 4215}, kButtonFace, k3d),
     .text1 = text({120, 4440, 12975, 3135}, ScrollBars::Vertical, k3d),
     .descriptionLength = 1413, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "three-point duration estimate: the weighted 1-4-1 average with a worked "
                "example, then its benefits",
     .notes = "description below the diagram; Picture1 set in at 1800, 120; both controls "
              "designed three-dimensional, Picture1 on the picture-box default colour; the "
              "text holds thirteen TAB characters and eight middle-dot bullets"},

    // Button 17: "Change Management".
    {.name = "ChangeIceberg", .variant = Variant::Text, .opener = Opener::launcher(17, 5, 6),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 12900,
     .clientHeight = 4650, .diagramWidth = 327, .diagramHeight = 313,
     .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = picture({0, 0, 4905, 4695}, kWindowColour),
     .text1 = text({5040, 120, 7695, 4455}, ScrollBars::None, k3d),
     .descriptionLength = 2261, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "change in organisations as an iceberg: issue management above the surface, "
                "perceptions and beliefs and power and politics below, kinds of change, change "
                "strategies, opponents and promoters",
     .notes = "description right of the diagram; the diagram is 45 twips taller than the "
              "client area; Text1 designed three-dimensional; the text holds three accented "
              "letters"},

    // Button 18: "Scenario Planning".
    {.name = "MilitaryScenarioPlanning", .variant = Variant::Text,
     .opener = Opener::launcher(18, 1, 2), .frame = kFrameSizable, .start = kStartSystemDefault,
     .clientWidth = 13710, .clientHeight = 7020, .diagramWidth = 915, .diagramHeight = 314,
     .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = picture({0, 0, 13725, 4710}, kButtonFace, k3d),
     .text1 = text({120, 4800, 13455, 2055}, ScrollBars::Vertical),
     .descriptionLength = 789, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "a four-phase planning loop with feedback, and military against business "
                "scenario planning",
     .notes = "description below the diagram; Picture1 designed three-dimensional on the "
              "button-face colour"},
    {.name = "ScenarioPlanning", .variant = Variant::Text, .opener = Opener::launcher(18, 2, 2),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 11385,
     .clientHeight = 7635, .diagramWidth = 760, .diagramHeight = 390,
     .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = picture({0, 0, 11400, 5850}, kButtonFace, k3d),
     .text1 = text({480, 6000, 10455, 1455}, ScrollBars::Vertical),
     .descriptionLength = 834, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "scenario planning, its core drivers and its objectives",
     .notes = "description below the diagram; Picture1 designed three-dimensional on the "
              "button-face colour"},

    // Button 19: "Country Analysis".
    {.name = "CulturalDimensions", .variant = Variant::Text,
     .opener = Opener::launcher(19, 2, 2), .frame = kFrameSizable, .start = kStartSystemDefault,
     .clientWidth = 7125, .clientHeight = 7620, .diagramWidth = 475, .diagramHeight = 324,
     .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = picture({0, 0, 7125, 4860}, kWindowColour),
     .text1 = text({120, 4920, 6855, 2655}, ScrollBars::Vertical),
     .descriptionLength = 1470, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "five dimensions of a country's culture",
     .notes = "description below the diagram"},

    // Button 20: "Learning Pyramid".
    {.name = "DOUBLELOOPLEARNING", .variant = Variant::Text,
     .opener = Opener::launcher(20, 2, 3), .frame = kFrameSizable, .start = kStartSystemDefault,
     .clientWidth = 6855, .clientHeight = 8955, .diagramWidth = 458, .diagramHeight = 208,
     .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = picture({0, 0, 6870, 3120}, kButtonFace, k3d),
     .text1 = text({120, 3240, 6615, 5415}, ScrollBars::Vertical),
     .descriptionLength = 2606, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "single-loop, double-loop and deutero learning in organisations; espoused "
                "theory against theory in use",
     .notes = "description below the diagram; Picture1 designed three-dimensional on the "
              "button-face colour; the text holds three accented letters"},

    // Button 21: "Kaizen".
    {.name = "Kaizen", .variant = Variant::Text, .opener = Opener::launcher(21, 1, 1),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 10410,
     .clientHeight = 4515, .diagramWidth = 334, .diagramHeight = 301,
     .diagramAlpha = DiagramAlpha::Opaque, .picture1 = picture({0, 0, 5010, 4515}, kWindowColour),
     .text1 = text({5160, 120, 5055, 4215}, ScrollBars::Vertical),
     .descriptionLength = 1164, .loadCode = LoadCode::L4, .keyCode = KeyCode::K0,
     .subject = "continuous improvement in three domains: removing waste, good housekeeping, "
                "standardisation",
     .notes = "description right of the diagram; the diagram has no transparent pixel"},

    // Button 23: "Corporate Growth Phases".
    {.name = "Greiner", .variant = Variant::Text, .opener = Opener::launcher(23, 1, 5),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 7035,
     .clientHeight = 8925, .diagramWidth = 470, .diagramHeight = 268,
     .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = picture({0, 0, 7050, 4020}, kWindowColour),
     .text1 = text({120, 4080, 6855, 4695}, ScrollBars::Vertical, k3d, kArial825),
     .descriptionLength = 3704, .loadCode = LoadCode::L4, .keyCode = KeyCode::K0,
     .subject = "six growth phases of an organisation, each ending in a crisis",
     .notes = "description below the diagram; Text1 designed three-dimensional"},
    {.name = "ThreeHorizons", .variant = Variant::Text, .opener = Opener::launcher(23, 3, 5),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 12000,
     .clientHeight = 6705, .diagramWidth = 800, .diagramHeight = 316,
     .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = picture({0, 0, 12000, 4740}, kWindowColour),
     .text1 = text({240, 4920, 11415, 1575}, ScrollBars::Vertical, k3d),
     .descriptionLength = 1155, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "three horizons of growth: today's business, emerging business, future options",
     .notes = "description below the diagram; Text1 designed three-dimensional; the text "
              "holds three TAB characters"},
    {.name = "ProductLifeCycle", .variant = Variant::Text, .opener = Opener::launcher(23, 5, 5),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 6000,
     .clientHeight = 8715, .diagramWidth = 400, .diagramHeight = 300,
     .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = picture({0, 0, 6000, 4500}, kWindowColour),
     .text1 = text({120, 4560, 5775, 3975}, ScrollBars::Vertical),
     .descriptionLength = 2281, .loadCode = LoadCode::L5, .keyCode = KeyCode::K0,
     .subject = "the four stages of a product's life cycle: introduction, growth, maturity, "
                "decline",
     .notes = "description below the diagram"},
};

} // namespace

// This returns a view of the constant array, which stays valid for the whole program because kRows
// has static storage. The array's size is deduced from its initializers, so a row added above
// appears here, in table order, with no other change.
std::span<const CatalogueRow> rowsLauncherDescriptionsB() { return kRows; }

} // namespace catalogue
