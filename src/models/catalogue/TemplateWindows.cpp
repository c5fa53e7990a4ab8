// The model windows of the template's own groups: the step chain, the selection-clearing
// description windows (opened by the launcher or by nothing), the picture-box windows, the
// innovation roadmap and the user guide. Geometry in twips, diagrams in pixels.
#include "models/catalogue/Tables.h"

namespace catalogue {

namespace {

// Builds the common picture box: fixed at the client's top-left corner, sized in twips by the
// caller, auto-sized and without a border. Every other PictureBox field keeps its default. Callers
// pass the diagram size at 15 twips per pixel, so ChainAnalysis's 12870 x 4320 is its 858 x 288
// diagram, and RootCause's 12000 x 6375 is its 800 x 425. Rows that need a tab index, colours, a
// negative left edge or autoSize off build PictureBox directly instead.
constexpr PictureBox autoSizedBox(int width, int height)
{
    // Rect's third and fourth fields are the width and height. The other rects in the table follow
    // the same layout, as command1's {left, top, kNextSize, kNextSize} shows.
    return {.rect = {0, 0, width, height}, .autoSize = true, .border = false};
}

// Builds a multi-line text box without a border, and bars defaults to ScrollBars::None. Only FSNP,
// PureWaterfall, StrategicDialogue and SocialPower pass ScrollBars::Vertical.
constexpr TextBox borderlessText(Rect rect, ScrollBars bars = ScrollBars::None)
{
    // Fields not named here, such as tabIndex or font, keep their defaults. That is why TeamRoles
    // and RACI, which set them, spell out TextBox in full.
    return {.rect = rect, .border = false, .multiLine = true, .scrollBars = bars};
}

// 735 twips is 49 pixels at 15 twips per pixel, and every command1 in the step chain uses it for
// both width and height. Each button stays inside its client area: ChainAnalysis's 11640 + 735 =
// 12375 fits in 12825, and ContextualFramework's top of 10560 + 735 = 11295 fits in 11400.
constexpr int kNextSize = 735;  // the "Next" button, 49 x 49 pixels

// The step chain is linked by name strings. Each Opener::nextOf names the row before it, so
// ChainAnalysis, which has Opener::none(), leads to RectificationProcess, then
// ContextualFramework, then TheBigSecret. Renaming a step means changing the string that points at
// it. TheBigSecret is a TextSel row with no command1. Rows that leave out .frame, .start or
// .opener take CatalogueRow's defaults. For example, WorkflowProcess's 7425-twip picture is 45
// twips, or three pixel rows, taller than its 7380-twip client.
constexpr CatalogueRow kRows[] = {
    // The step chain: each "Next" opens the following step.
    {.name = "ChainAnalysis", .variant = Variant::Steps, .opener = Opener::none(),
     .frame = kFrameBorderless, .clientWidth = 12825, .clientHeight = 7125,
     .diagramWidth = 858, .diagramHeight = 288, .picture1 = autoSizedBox(12870, 4320),
     .text1 = borderlessText({840, 5040, 10575, 1575}), .descriptionLength = 597,
     .lineBreaks = 7, .loadCode = LoadCode::L5, .keyCode = KeyCode::K1,
     .subject = "chain analysis: tracing a problem link by link from symptom back to root cause",
     .icon = false, .command1 = {11640, 5400, kNextSize, kNextSize}},
    {.name = "RectificationProcess", .variant = Variant::Steps,
     .opener = Opener::nextOf("ChainAnalysis"), .frame = kFrameBorderless,
     .clientWidth = 12750, .clientHeight = 6975, .diagramWidth = 182, .diagramHeight = 465,
     .picture1 = autoSizedBox(2730, 6975), .text1 = borderlessText({2880, 360, 8775, 6255}),
     .descriptionLength = 914, .lineBreaks = 16, .loadCode = LoadCode::L5,
     .keyCode = KeyCode::K1,
     .subject = "the rectification process: stepwise corrective action from finding a fault to "
                "confirming the fix",
     .icon = false, .command1 = {11880, 3120, kNextSize, kNextSize}},
    {.name = "ContextualFramework", .variant = Variant::Steps,
     .opener = Opener::nextOf("RectificationProcess"), .caption = "C",
     .frame = kFrameBorderless, .clientWidth = 11205, .clientHeight = 11400,
     .diagramWidth = 747, .diagramHeight = 584, .picture1 = autoSizedBox(11205, 8760),
     .text1 = borderlessText({120, 8880, 10935, 1575}), .descriptionLength = 268,
     .lineBreaks = 3, .loadCode = LoadCode::L5, .keyCode = KeyCode::K1,
     .subject = "the contextual framework: a change seen within team, organisation, industry "
                "and wider environment",
     .icon = false, .command1 = {5160, 10560, kNextSize, kNextSize}},
    {.name = "TheBigSecret", .variant = Variant::TextSel,
     .opener = Opener::nextOf("ContextualFramework"), .frame = kFrameBorderless,
     .clientWidth = 12330, .clientHeight = 13110, .diagramWidth = 824, .diagramHeight = 627,
     .picture1 = autoSizedBox(12360, 9405), .text1 = borderlessText({480, 9600, 10935, 3135}),
     .descriptionLength = 2173, .lineBreaks = 13, .loadCode = LoadCode::L5,
     .keyCode = KeyCode::K1,
     .subject = "the big secret of lasting improvement: sustaining a change through habits, "
                "measures and ownership",
     .icon = false},

    // Selection-clearing description windows of launcher bundles.
    {.name = "TeamRoles", .variant = Variant::TextSel, .opener = Opener::launcher(16, 1, 3),
     .clientWidth = 12045, .clientHeight = 4065, .diagramWidth = 295, .diagramHeight = 272,
     .picture1 = {.rect = {0, 0, 4425, 4080}, .autoSize = true, .border = false, .tabIndex = 1},
     .text1 = {.rect = {4680, 240, 7095, 3615}, .border = false, .multiLine = true,
               .tabIndex = 0},
     .descriptionLength = 445, .lineBreaks = 23, .loadCode = LoadCode::L5,
     .keyCode = KeyCode::K1,
     .subject = "team roles: the complementary parts people play in a well-balanced team",
     .backColor = kWindowColour, .flat = true, .pictureAboveText = true},
    {.name = "FSNP", .variant = Variant::TextSel, .opener = Opener::launcher(14, 1, 1),
     .clientWidth = 7830, .clientHeight = 9405, .diagramWidth = 522, .diagramHeight = 383,
     .picture1 = autoSizedBox(7830, 5745),
     .text1 = borderlessText({240, 5880, 7215, 3375}, ScrollBars::Vertical),
     .descriptionLength = 3155, .lineBreaks = 19, .loadCode = LoadCode::L5,
     .keyCode = KeyCode::K1,
     .subject = "forming, storming, norming, performing: the stages of group development"},
    {.name = "PureWaterfall", .variant = Variant::TextSel, .opener = Opener::launcher(9, 3, 3),
     .clientWidth = 11130, .clientHeight = 4230, .diagramWidth = 336, .diagramHeight = 284,
     .picture1 = autoSizedBox(5040, 4260),
     .text1 = borderlessText({5160, 120, 5775, 3855}, ScrollBars::Vertical),
     .descriptionLength = 544, .lineBreaks = 5, .loadCode = LoadCode::L5,
     .keyCode = KeyCode::K1,
     .subject = "the pure waterfall life cycle: sequential phases, each finished before the next"},
    {.name = "StrategicDialogue", .variant = Variant::TextSel,
     .opener = Opener::launcher(22, 2, 2), .clientWidth = 10110, .clientHeight = 9450,
     .diagramWidth = 677, .diagramHeight = 423, .picture1 = autoSizedBox(10155, 6345),
     .text1 = borderlessText({120, 6480, 9855, 2775}, ScrollBars::Vertical),
     .descriptionLength = 1153, .lineBreaks = 12, .loadCode = LoadCode::L5,
     .keyCode = KeyCode::K1,
     .subject = "strategic dialogue: the cycle of conversation between leaders and staff that "
                "turns strategy into action"},
    {.name = "SocialPower", .variant = Variant::TextSel, .opener = Opener::launcher(15, 9, 10),
     .clientWidth = 8955, .clientHeight = 12195, .diagramWidth = 597, .diagramHeight = 516,
     .picture1 = autoSizedBox(8955, 7740),
     .text1 = borderlessText({120, 7800, 8655, 4215}, ScrollBars::Vertical),
     .descriptionLength = 4269, .lineBreaks = 37, .loadCode = LoadCode::L5,
     .keyCode = KeyCode::K1,
     .subject = "the bases of social power: legitimate, reward, coercive, expert, referent and "
                "informational"},
    {.name = "SIPOC", .variant = Variant::TextSel, .opener = Opener::launcher(8, 2, 3),
     .clientWidth = 13770, .clientHeight = 9810, .diagramWidth = 918, .diagramHeight = 424,
     .picture1 = {.rect = {0, 0, 13770, 7080}, .autoSize = false, .border = false},
     .text1 = borderlessText({120, 6480, 13455, 3135}), .descriptionLength = 985,
     .lineBreaks = 13, .loadCode = LoadCode::L7, .keyCode = KeyCode::K1,
     .subject = "SIPOC: suppliers, inputs, process, outputs and customers of a process"},

    // Picture-box windows.
    {.name = "RootCause", .variant = Variant::Pic, .opener = Opener::launcher(2, 1, 1),
     .clientWidth = 12000, .clientHeight = 6375, .diagramWidth = 800, .diagramHeight = 425,
     .picture1 = autoSizedBox(12000, 6375), .loadCode = LoadCode::L9,
     .subject = "root cause analysis: a cause-and-effect (fishbone) diagram"},
    {.name = "WorkflowProcess", .variant = Variant::Pic, .opener = Opener::launcher(8, 1, 3),
     .clientWidth = 9000, .clientHeight = 7380, .diagramWidth = 600, .diagramHeight = 495,
     .picture1 = autoSizedBox(9000, 7425), .loadCode = LoadCode::L8,
     .subject = "workflow process analysis: mapping, measuring and improving a flow of work"},
    {.name = "RiskProcessFourStage", .variant = Variant::Pic,
     .opener = Opener::launcher(13, 2, 2), .clientWidth = 6060, .clientHeight = 3600,
     .diagramWidth = 404, .diagramHeight = 248, .diagramAlpha = DiagramAlpha::Transparent,
     .picture1 = {.rect = {0, 0, 6135, 3615}, .border = false}, .loadCode = LoadCode::L9,
     .subject = "the four-stage risk process: identify, assess, respond, monitor"},
    {.name = "CorporateLifeCycle", .variant = Variant::Pic, .opener = Opener::launcher(23, 2, 5),
     .clientWidth = 7410, .clientHeight = 5670, .diagramWidth = 507, .diagramHeight = 381,
     .picture1 = {.rect = {-120, 0, 7605, 5715}, .autoSize = true, .border = false},
     .loadCode = LoadCode::L1,
     .subject = "the corporate life cycle: stages of an organisation from birth to decline"},
    {.name = "InternationalLaunch", .variant = Variant::Pic, .opener = Opener::none(),
     .frame = kFrameBorderless, .clientWidth = 6015, .clientHeight = 5895,
     .diagramWidth = 401, .diagramHeight = 460,
     .picture1 = {.rect = {0, 0, 6015, 5895}, .autoRedraw = true, .border = false},
     .loadCode = LoadCode::L1,
     .subject = "launching a product internationally: market choice, entry mode and roll-out",
     .icon = false},

    // The innovation roadmap: the one mw-resize window.
    {.name = "InnovationProcess", .variant = Variant::Resize, .opener = Opener::launcher(0, 1, 1),
     .caption = "Innovation Process", .start = kStartCentreOwner, .clientWidth = 16260,
     .clientHeight = 7905, .diagramWidth = 1083, .diagramHeight = 523,
     .loadCode = LoadCode::L6,
     .subject = "an innovation roadmap from opportunity through ideas, development and launch",
     .backColor = kWindowColour, .foreColor = kWhite, .fillColor = kWhite, .autoRedraw = true,
     .flat = true, .font = {"Arial", 8.25}},

    // The user guide.
    {.name = "Instructions", .variant = Variant::Instructions, .opener = Opener::mainWindow(),
     .caption = "For Brenlow", .frame = kFrameSizableTool, .start = kStartCentreScreen,
     .clientWidth = 10980, .clientHeight = 7410,
     .text1 = {.rect = {120, 120, 10695, 7095}, .border = true, .multiLine = true,
               .scrollBars = ScrollBars::Vertical, .flat = true, .backColor = kBlack,
               .foreColor = kWhite, .font = {"Arial", 12}, .tabIndex = 0},
     .descriptionLength = 4824, .lineBreaks = 60, .loadCode = LoadCode::L2,
     .subject = "the user guide of the whole program", .backColor = kBlack,
     .font = {"Arial", 8.25}, .icon = false},

    // Selection-clearing description windows that nothing opens.
    {.name = "RACI", .variant = Variant::TextSel, .clientWidth = 10545, .clientHeight = 4590,
     .diagramWidth = 276, .diagramHeight = 300,
     .picture1 = {.rect = {0, 0, 4140, 4500}, .autoSize = true, .border = false,
                  .backColor = kWindowColour, .foreColor = kWindowText},
     .text1 = {.rect = {4320, 1680, 5895, 2535}, .border = false, .multiLine = true,
               .font = {"Bodoni MT", 8.25}},
     .descriptionLength = 614, .lineBreaks = 8, .loadCode = LoadCode::L5,
     .keyCode = KeyCode::K1,
     .subject = "the RACI matrix: who is responsible, accountable, consulted and informed",
     .backColor = kWhite, .keyPreview = true, .flat = true},
    {.name = "SashimiWaterfall", .variant = Variant::TextSel, .frame = kFrameBorderless,
     .clientWidth = 13215, .clientHeight = 4065, .diagramWidth = 359, .diagramHeight = 272,
     .picture1 = autoSizedBox(5385, 4080), .text1 = borderlessText({5520, 720, 7575, 2415}),
     .descriptionLength = 757, .lineBreaks = 3, .loadCode = LoadCode::L5,
     .keyCode = KeyCode::K1,
     .subject = "the sashimi waterfall: a waterfall life cycle whose phases overlap",
     .icon = false},
    {.name = "SCOR", .variant = Variant::TextSel, .frame = kFrameBorderless,
     .clientWidth = 14985, .clientHeight = 5055, .diagramWidth = 1001, .diagramHeight = 163,
     .picture1 = autoSizedBox(15015, 2445), .text1 = borderlessText({120, 2640, 14655, 2295}),
     .descriptionLength = 3284, .lineBreaks = 27, .loadCode = LoadCode::L5,
     .keyCode = KeyCode::K1,
     .subject = "the supply chain operations reference model: plan, source, make, deliver, return",
     .icon = false},
    {.name = "RoadMapping", .variant = Variant::TextSel, .frame = kFrameBorderless,
     .clientWidth = 14655, .clientHeight = 10305, .diagramWidth = 978, .diagramHeight = 539,
     .picture1 = autoSizedBox(14670, 8085), .text1 = borderlessText({120, 8160, 14415, 2055}),
     .descriptionLength = 861, .lineBreaks = 9, .loadCode = LoadCode::L5,
     .keyCode = KeyCode::K1,
     .subject = "technology roadmapping: markets, products and technologies laid out over time",
     .icon = false},
};

} // namespace

// Returns a view of all 21 rows. The span's extent is deduced from the array, so adding or
// removing a row needs no count kept anywhere else in this file.
std::span<const CatalogueRow> rowsTemplateWindows() { return kRows; }

} // namespace catalogue
