// Diagram-only model windows that nothing in the program opens, first two sets: innovation,
// branding, risk and strategy models, then jobs, supply chains, talent, goals and change. They
// are loadable by name only. Every one is a borderless mw-plain window, not in the taskbar, at
// the window system's default place, whose own picture is an opaque diagram; all but
// Benchmarking turn key preview on and the background white when they load. Geometry in twips,
// diagrams in pixels; the notes give what the design size cuts off or leaves bare at 15 twips
// per pixel.
#include "models/catalogue/UnopenedDiagrams.h"

namespace catalogue {

namespace {

using unopened::plainDiagram;

// Each row is a designated initializer passed through plainDiagram, which then overwrites variant,
// opener, frame, start, diagramAlpha, keyCode and icon, so a value written for any of those here
// is lost. Fields left out take CatalogueRow's default member initializers. C++ requires
// designated fields in declaration order, so a new field must sit where CatalogueRow declares it.
// The notes follow from twips divided by 15. For Benchmarking, 6225 / 15 = 415 pixels wide against
// a 411-pixel diagram, which leaves the 4-pixel strip, and 7560 / 15 = 504 high against 499, which
// leaves 5. For InnovationCircle, 8235 / 15 = 549 against 550, which cuts one column.
constexpr CatalogueRow kRows[] = {
    // First set.
    plainDiagram({.name = "Benchmarking", .clientWidth = 6225, .clientHeight = 7560,
                  .diagramWidth = 411, .diagramHeight = 499, .loadCode = LoadCode::L0,
                  .subject = "the benchmarking cycle: ten steps in a loop, from choosing the "
                             "service to compare to adjusting the process by the monitoring "
                             "results",
                  .backColor = kWindowColour, .keyPreview = true,
                  .notes = "L0 keeps the design background, the system window colour: a "
                           "4-pixel strip of it at the right of the diagram and a 5-pixel "
                           "strip below it; key preview is on in the design"}),
    plainDiagram({.name = "InnovationCircle", .clientWidth = 8235, .clientHeight = 7290,
                  .diagramWidth = 550, .diagramHeight = 487,
                  .subject = "the innovation cycle: creation, implementation and "
                             "capitalisation phases with their steps and a feedback loop",
                  .notes = "the diagram's last pixel column and row lie outside the window"}),
    plainDiagram({.name = "ComfortStretchStress", .clientWidth = 7140, .clientHeight = 4515,
                  .diagramWidth = 476, .diagramHeight = 303,
                  .subject = "comfort, stretch and stress zones as two overlapping circles",
                  .notes = "the diagram's bottom 2 pixel rows lie outside the window"}),
    plainDiagram({.name = "TransformationalChangeCycle", .clientWidth = 5820, .clientHeight = 6105,
                  .diagramWidth = 395, .diagramHeight = 409,
                  .subject = "the transformational change cycle: nine steps around four "
                             "phases, with four milestones",
                  .notes = "the diagram's right 7 pixel columns and bottom 2 rows lie outside "
                           "the window"}),
    plainDiagram({.name = "BrandingPentagram", .clientWidth = 5460, .clientHeight = 4380,
                  .diagramWidth = 365, .diagramHeight = 293,
                  .subject = "five stages of building a brand, from brand principles to "
                             "planning and controlling its rollout",
                  .notes = "the diagram's last pixel column and row lie outside the window"}),
    plainDiagram({.name = "FirstMoverAdvantage", .clientWidth = 4665, .clientHeight = 5430,
                  .diagramWidth = 312, .diagramHeight = 362,
                  .subject = "seven steps from a thesis through data and findings to "
                             "actionable first-mover information",
                  .notes = "the diagram's last pixel column lies outside the window"}),
    plainDiagram({.name = "RiskQuadrant", .clientWidth = 9240, .clientHeight = 5400,
                  .diagramWidth = 616, .diagramHeight = 361,
                  .subject = "a risk and return chart with an efficient frontier and four "
                             "risk-attitude corners",
                  .notes = "the diagram's last pixel row lies outside the window"}),
    plainDiagram({.name = "ChallengeApproaches", .clientWidth = 7215, .clientHeight = 7215,
                  .diagramWidth = 486, .diagramHeight = 485,
                  .subject = "four overlapping approaches to a challenge: analytical, "
                             "procedural, relational and innovative",
                  .notes = "the diagram's right 5 pixel columns and bottom 4 rows lie outside "
                           "the window"}),
    plainDiagram({.name = "BusinessUnitStrength", .clientWidth = 6150, .clientHeight = 5040,
                  .diagramWidth = 411, .diagramHeight = 336,
                  .subject = "industry attractiveness and business-unit strength, six factors "
                             "each",
                  .notes = "the diagram's last pixel column lies outside the window"}),
    plainDiagram({.name = "TimeManagementCircle", .clientWidth = 8175, .clientHeight = 3735,
                  .diagramWidth = 547, .diagramHeight = 249,
                  .subject = "the daily time-management loop from the morning list through the "
                             "to-do list to strike-off or carry-forward",
                  .notes = "the diagram's right 2 pixel columns lie outside the window"}),
    plainDiagram({.name = "InnovationTypes", .clientWidth = 7800, .clientHeight = 5235,
                  .diagramWidth = 530, .diagramHeight = 347,
                  .subject = "kinds of innovation placed along a product category's life-cycle "
                             "curve",
                  .notes = "the diagram's right 10 pixel columns lie outside the window, and a "
                           "2-pixel white strip shows below it"}),
    // Second set.
    plainDiagram({.name = "JobDesign", .clientWidth = 7500, .clientHeight = 4425,
                  .diagramWidth = 495, .diagramHeight = 289,
                  .subject = "job characteristics: core characteristics of a job, the "
                             "psychological states they create, and work outcomes",
                  .backColor = kWindowColour,
                  .notes = "a 5-pixel white strip at the right of the diagram and a 6-pixel "
                           "one below it; the design has no minimise or maximise box and the "
                           "system window colour as background, which L1 turns white before "
                           "the window shows"}),
    plainDiagram({.name = "BrandPyramid", .clientWidth = 4710, .clientHeight = 3660,
                  .diagramWidth = 314, .diagramHeight = 244,
                  .subject = "the pyramid of brand building, from ideas and innovation at the "
                             "base up to the brand",
                  .autoRedraw = true,
                  .notes = "window and diagram of the same size; nothing draws on the kept "
                           "image that AutoRedraw gives"}),
    plainDiagram({.name = "ProductionMethods", .clientWidth = 11760, .clientHeight = 6615,
                  .diagramWidth = 785, .diagramHeight = 441,
                  .subject = "a mind map of production methods beside continuous improvement",
                  .notes = "the diagram's last pixel column lies outside the window"}),
    plainDiagram({.name = "SupplyChainElements", .clientWidth = 6240, .clientHeight = 3840,
                  .diagramWidth = 417, .diagramHeight = 259,
                  .subject = "supply-chain management at the centre of seven areas around it",
                  .notes = "the diagram's last pixel column and bottom 3 rows lie outside the "
                           "window"}),
    plainDiagram({.name = "InventoryManagement", .clientWidth = 6045, .clientHeight = 4095,
                  .diagramWidth = 405, .diagramHeight = 273,
                  .subject = "inventory management across purchasing, operations and sales, "
                             "between supplier, distributor and customer",
                  .notes = "the diagram's right 2 pixel columns lie outside the window"}),
    plainDiagram({.name = "PersonalCoreCompetencies", .clientWidth = 7470, .clientHeight = 7230,
                  .diagramWidth = 498, .diagramHeight = 482,
                  .subject = "a radar chart of eight personal competency areas on a scale of 0 "
                             "to 5, comparing two ratings, with a favourable zone",
                  .notes = "window and diagram of the same size"}),
    plainDiagram({.name = "HumanCapital", .clientWidth = 5280, .clientHeight = 6105,
                  .diagramWidth = 352, .diagramHeight = 408,
                  .subject = "talent management: personnel systems, growing, keeping and "
                             "recruiting talent, its outputs and shareholder value",
                  .notes = "the diagram's last pixel row lies outside the window"}),
    plainDiagram({.name = "GoalAchievement", .clientWidth = 7515, .clientHeight = 2820,
                  .diagramWidth = 505, .diagramHeight = 189,
                  .subject = "a five-step goal achievement cycle with feedback loops",
                  .notes = "the diagram's right 4 pixel columns and last row lie outside the "
                           "window"}),
    plainDiagram({.name = "ChangeAnchor", .clientWidth = 7215, .clientHeight = 5730,
                  .diagramWidth = 481, .diagramHeight = 385,
                  .subject = "change management from analysis and planning through resistance "
                             "to implementation and a post-project review",
                  .notes = "the diagram's bottom 3 pixel rows lie outside the window"}),
    plainDiagram({.name = "SWOTdetailed", .clientWidth = 5670, .clientHeight = 2430,
                  .diagramWidth = 381, .diagramHeight = 166,
                  .subject = "the derivation of the SWOT matrix from an internal and an "
                             "external analysis",
                  .notes = "the diagram's right 3 pixel columns and bottom 4 rows lie outside "
                           "the window"}),
    plainDiagram({.name = "MAintegration", .clientWidth = 11400, .clientHeight = 6510,
                  .diagramWidth = 772, .diagramHeight = 434,
                  .subject = "the five-stage merger and acquisition integration process",
                  .notes = "the diagram's right 12 pixel columns lie outside the window"}),
};

} // namespace

// The span takes its length from kRows, so adding or removing a row needs no count to change. It
// views the constexpr array in static storage rather than copying it, so it stays valid for the
// life of the program. Rows come back in the order written here, the first set followed by the
// second. Callers get const elements and cannot change a row through the span.
std::span<const CatalogueRow> rowsUnopenedDiagramsA() { return kRows; }

} // namespace catalogue
