// Diagram-only model windows of launcher buttons 11, 13, 15, 16 ("Eureka! Process", "Action
// Processes", "Leadership Qualities", "Team Roles") and 17, 19, 20, 22, 23 ("Change
// Management", "Country Analysis", "Learning Pyramid", "Strategy Implementation", "Corporate
// Growth Phases"). All but one are mw-plain windows whose own picture is the diagram; HypeCycle
// is the picture-only window with no code at all. No diagram has a transparent pixel. Geometry
// in twips, diagrams in pixels.
#include "models/catalogue/Tables.h"

namespace catalogue {

namespace {

// One note shared by the five rows whose GIF carries the unused transparent colour: Startup,
// Deming, LeadershipQualities, SMART and TeamRoleAssignments. A pointer to a string literal is a
// constant expression, so it can initialise .notes inside the constexpr table below.
constexpr const char* kUnusedTransparency =
    "the GIF declares a transparent colour that no pixel uses: the diagram is opaque";

// Rows are grouped by launcher button. Within a button, the third Opener::launcher argument is the
// same on every row, while the second differs; button 17, for example, takes 1, 2, 3, 4 and 6 of
// 6. At 15 twips per pixel, ChangeBPR's 8955 x 4905 twips give exactly its 597 x 327 diagram.
// Startup is the only row here with startManual. HypeCycle is the only row that sets .variant or
// uses LoadCode::None and KeyCode::None. Every other row takes L0 or L1 and K0.
constexpr CatalogueRow kRows[] = {
    // Button 11: the Eureka! process.
    {.name = "Startup", .opener = Opener::launcher(11, 1, 5), .frame = kFrameSizable,
     .start = startManual(105, 390), .clientWidth = 8160, .clientHeight = 3195,
     .diagramWidth = 548, .diagramHeight = 214, .loadCode = LoadCode::L1,
     .keyCode = KeyCode::K0,
     .subject = "start-up stages from idea and validation through product-market fit to "
                "scaling and maturity, with the typical funding of each",
     .notes = kUnusedTransparency},
    {.name = "CreativeCriticalThinking", .opener = Opener::launcher(11, 3, 5),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 6615,
     .clientHeight = 2640, .diagramWidth = 441, .diagramHeight = 176,
     .loadCode = LoadCode::L1, .keyCode = KeyCode::K0,
     .subject = "creative (divergent) and critical (convergent) thinking, used in turn"},
    {.name = "CreativityVersusInnovation", .opener = Opener::launcher(11, 5, 5),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 8835,
     .clientHeight = 3315, .diagramWidth = 593, .diagramHeight = 221,
     .loadCode = LoadCode::L1, .keyCode = KeyCode::K0,
     .subject = "creativity versus innovation: ideas become innovation through implementation "
                "that creates value"},

    // Button 13: action processes.
    {.name = "Deming", .opener = Opener::launcher(13, 1, 2), .frame = kFrameSizable,
     .start = kStartSystemDefault, .clientWidth = 9450, .clientHeight = 6555,
     .diagramWidth = 633, .diagramHeight = 438, .loadCode = LoadCode::L1,
     .keyCode = KeyCode::K0,
     .subject = "the Deming cycle: plan, do, check, act, rolling up the slope of continuous "
                "improvement held by standards",
     .notes = kUnusedTransparency},

    // Button 15: leadership qualities.
    {.name = "LeadershipQualities", .opener = Opener::launcher(15, 1, 10),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 7365,
     .clientHeight = 7380, .diagramWidth = 491, .diagramHeight = 493,
     .loadCode = LoadCode::L1, .keyCode = KeyCode::K0,
     .subject = "qualities of an effective leader: direction, people and character",
     .notes = kUnusedTransparency},
    {.name = "EmotionalManagement", .opener = Opener::launcher(15, 4, 10),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 5895,
     .clientHeight = 5880, .diagramWidth = 394, .diagramHeight = 393,
     .loadCode = LoadCode::L1, .keyCode = KeyCode::K0,
     .subject = "emotional intelligence: self-awareness, self-management, social awareness "
                "and relationship management"},
    {.name = "SMART", .opener = Opener::launcher(15, 8, 10), .frame = kFrameSizable,
     .start = kStartSystemDefault, .clientWidth = 7290, .clientHeight = 1440,
     .diagramWidth = 488, .diagramHeight = 97, .loadCode = LoadCode::L1,
     .keyCode = KeyCode::K0,
     .subject = "SMART objectives: specific, measurable, achievable, relevant, time-bound",
     .notes = kUnusedTransparency},

    // Button 16: team roles.
    {.name = "TeamRoleAssignments", .opener = Opener::launcher(16, 2, 3),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 10845,
     .clientHeight = 7875, .diagramWidth = 724, .diagramHeight = 525,
     .loadCode = LoadCode::L1, .keyCode = KeyCode::K0,
     .subject = "team role assignments: a RACI matrix of who is responsible, accountable, "
                "consulted and informed for each task",
     .notes = kUnusedTransparency},
    {.name = "SixHats", .opener = Opener::launcher(16, 3, 3), .caption = "Six Hats",
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 9150,
     .clientHeight = 7215, .diagramWidth = 611, .diagramHeight = 482,
     .loadCode = LoadCode::L0, .keyCode = KeyCode::K0,
     .subject = "six thinking hats: facts, feelings, caution, benefits, creativity and "
                "managing the thinking",
     .notes = "L0 leaves the background in the button-face colour beyond the diagram"},

    // Button 17: change management.
    {.name = "ChangeBPR", .opener = Opener::launcher(17, 1, 6), .frame = kFrameSizable,
     .start = kStartSystemDefault, .clientWidth = 8955, .clientHeight = 4905,
     .diagramWidth = 597, .diagramHeight = 327, .loadCode = LoadCode::L1,
     .keyCode = KeyCode::K0,
     .subject = "change by business process re-engineering compared with continuous process "
                "improvement",
     .notes = "the diagram's edges are light blue, so a white margin shows as a strip beside "
              "it"},
    {.name = "ChangePhases", .opener = Opener::launcher(17, 2, 6), .frame = kFrameSizable,
     .start = kStartSystemDefault, .clientWidth = 9120, .clientHeight = 3615,
     .diagramWidth = 611, .diagramHeight = 243, .loadCode = LoadCode::L1,
     .keyCode = KeyCode::K0,
     .subject = "three phases of change: unfreeze, change, refreeze"},
    {.name = "ChangeManagementFramework", .opener = Opener::launcher(17, 3, 6),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 6525,
     .clientHeight = 6705, .diagramWidth = 439, .diagramHeight = 447,
     .loadCode = LoadCode::L1, .keyCode = KeyCode::K0,
     .subject = "a change management framework: eight steps of leading change in three phases"},
    {.name = "ChangeCurve", .opener = Opener::launcher(17, 4, 6), .frame = kFrameSizable,
     .start = kStartSystemDefault, .clientWidth = 10215, .clientHeight = 6510,
     .diagramWidth = 682, .diagramHeight = 437, .loadCode = LoadCode::L1,
     .keyCode = KeyCode::K0,
     .subject = "the change curve: morale and competence from shock and denial through "
                "depression to experiment, decision and integration"},
    {.name = "ChangeMicrostages", .opener = Opener::launcher(17, 6, 6), .frame = kFrameSizable,
     .start = kStartSystemDefault, .clientWidth = 11235, .clientHeight = 6195,
     .diagramWidth = 752, .diagramHeight = 414, .loadCode = LoadCode::L1,
     .keyCode = KeyCode::K0,
     .subject = "micro-stages of commitment to change: preparation, acceptance and "
                "commitment, and where each stage can fail"},

    // Button 19: country analysis.
    {.name = "CountryAnalysis", .opener = Opener::launcher(19, 1, 2), .frame = kFrameSizable,
     .start = kStartSystemDefault, .clientWidth = 6135, .clientHeight = 6810,
     .diagramWidth = 409, .diagramHeight = 461, .loadCode = LoadCode::L1,
     .keyCode = KeyCode::K0,
     .subject = "country analysis: the diamond of national advantage, factor and demand "
                "conditions, related industries, firm strategy and rivalry, with chance and "
                "government",
     .notes = "the client area is 105 twips lower than the diagram: its bottom 7 rows, blank "
              "border, are hidden at the design size"},

    // Button 20: learning pyramid.
    {.name = "LearningPyramid", .opener = Opener::launcher(20, 1, 3), .frame = kFrameSizable,
     .start = kStartSystemDefault, .clientWidth = 9210, .clientHeight = 5610,
     .diagramWidth = 620, .diagramHeight = 375, .loadCode = LoadCode::L1,
     .keyCode = KeyCode::K0,
     .subject = "the learning pyramid: average retention from lecture to teaching others"},
    {.name = "KnowledgeStrategicGap", .opener = Opener::launcher(20, 3, 3),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 6180,
     .clientHeight = 3345, .diagramWidth = 409, .diagramHeight = 215,
     .loadCode = LoadCode::L1, .keyCode = KeyCode::K0,
     .subject = "the strategic gap and the knowledge gap: what the firm must do and know "
                "against what it can do and knows",
     .backColor = kWindowColour, .flat = true,
     .notes = "L1 sets the background white before the window shows, so the design colour is "
              "never seen; the client area is larger than the diagram"},

    // Button 22: strategy implementation.
    {.name = "ImplementingStrategy", .opener = Opener::launcher(22, 1, 2),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 9315,
     .clientHeight = 5160, .diagramWidth = 624, .diagramHeight = 347,
     .loadCode = LoadCode::L1, .keyCode = KeyCode::K0,
     .subject = "implementing strategy: structure, systems, resources, people and culture "
                "turning strategy into performance, with strategic control"},

    // Button 23: corporate growth phases.
    {.name = "HypeCycle", .variant = Variant::PictureOnly, .opener = Opener::launcher(23, 4, 5),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 6195,
     .clientHeight = 4695, .diagramWidth = 420, .diagramHeight = 315,
     .loadCode = LoadCode::None, .keyCode = KeyCode::None,
     .subject = "the hype cycle: innovation trigger, peak of inflated expectations, trough of "
                "disillusionment, slope of enlightenment, plateau of productivity",
     .notes = "no code: no drag, no keys, the button-face background beyond the diagram"},
};

} // namespace

// The anonymous namespace gives this kRows internal linkage, keeping it apart from the kRows of
// LauncherDiagramsA.cpp. The returned span covers all 19 rows and stays valid for the whole run.
std::span<const CatalogueRow> rowsLauncherDiagramsB() { return kRows; }

} // namespace catalogue
