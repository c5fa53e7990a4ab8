// Diagram-only model windows that nothing in the program opens, last three sets: knowledge,
// markets and change; change, planning and positioning; stakeholders, risk, workflow and
// strategy. They are loadable by name only. Every one is a borderless mw-plain window, not in
// the taskbar, at the window system's default place, whose own picture is an opaque diagram on
// white; each turns key preview on and the background white when it loads. Geometry in twips,
// diagrams in pixels; the notes give what the design size cuts off or leaves bare at 15 twips
// per pixel.
#include "models/catalogue/UnopenedDiagrams.h"

namespace catalogue {

namespace {

using unopened::plainDiagram;

// Each row goes through plainDiagram, which writes over variant, opener, frame, start,
// diagramAlpha, keyCode and icon, so only the sizes, subject, notes and any autoRedraw setting
// matter here. Fields left out fall back to CatalogueRow's defaults, and designated fields must
// keep CatalogueRow's declaration order. The pixel counts in the notes come from twips divided by
// 15. For KM, 4110 / 15 = 274 and 3150 / 15 = 210, so 296 - 274 = 22 columns and 214 - 210 = 4
// rows are cut. For RobustRedundant, 12690 / 15 = 846 and 5565 / 15 = 371, so 12 columns and 5
// rows are cut. For CompetitiveMarketStructures, 7290 / 15 = 486 against a 485-pixel diagram, so
// one row shows below it.
constexpr CatalogueRow kRows[] = {
    // Knowledge, markets and change.
    plainDiagram({.name = "KM", .clientWidth = 4110, .clientHeight = 3150,
                  .diagramWidth = 296, .diagramHeight = 214,
                  .subject = "the knowledge hierarchy: data, information, knowledge and wisdom "
                             "rising with understanding and context independence",
                  .notes = "274 x 210 pixels of the diagram show: its right 22 columns and "
                           "bottom 4 rows, white margin, lie outside the window"}),
    plainDiagram({.name = "CompetitiveMarketStructures", .clientWidth = 9135, .clientHeight = 7290,
                  .diagramWidth = 609, .diagramHeight = 485,
                  .subject = "four competitive market structures: pure monopoly, oligopoly, "
                             "monopolistic competition and pure competition, each with its "
                             "traits",
                  .notes = "a one-pixel white row shows below the diagram"}),
    plainDiagram({.name = "LearningTypes", .clientWidth = 8220, .clientHeight = 4815,
                  .diagramWidth = 550, .diagramHeight = 321,
                  .subject = "the learning organisation: systems thinking, personal mastery, "
                             "mental models, shared vision and team learning working together",
                  .notes = "the diagram's right 2 pixel columns, the blue ground and the right "
                           "end of the personal-mastery box, lie outside the window"}),
    plainDiagram({.name = "ChangeWheel", .clientWidth = 5250, .clientHeight = 5025,
                  .diagramWidth = 351, .diagramHeight = 335,
                  .subject = "the change wheel: ten steps around a change-management hub, from "
                             "recognising the need for change to learning",
                  .notes = "the diagram's last pixel column, its one-pixel grey right edge "
                           "line, lies outside the window"}),
    plainDiagram({.name = "CreativeChangeWheel", .clientWidth = 7140, .clientHeight = 6960,
                  .diagramWidth = 476, .diagramHeight = 467,
                  .subject = "the creative change wheel: seven steps from tuning in to the "
                             "environment to turning everyone into a hero",
                  .notes = "the diagram's bottom 3 pixel rows, white margin, lie outside the "
                           "window"}),
    plainDiagram({.name = "ChangeSubSystems", .clientWidth = 6435, .clientHeight = 5760,
                  .diagramWidth = 432, .diagramHeight = 384,
                  .subject = "cultural, social and technical subsystems of an organisation, "
                             "present and future, with strategic analysis between them",
                  .notes = "the diagram's right 3 pixel columns, a white column and the "
                           "two-pixel grey right edge, lie outside the window"}),
    plainDiagram({.name = "ChangeStages", .clientWidth = 8205, .clientHeight = 5400,
                  .diagramWidth = 548, .diagramHeight = 360,
                  .subject = "four stages of a change programme: getting started, planning, "
                             "implementing and sustaining, each with its steps",
                  .notes = "the diagram's last pixel column, white margin, lies outside the "
                           "window"}),
    plainDiagram({.name = "ChangePyramid", .clientWidth = 7800, .clientHeight = 5295,
                  .diagramWidth = 522, .diagramHeight = 354,
                  .subject = "a four-tier pyramid of change topics, from the nature of change "
                             "and the individual response at the base to evaluating the change "
                             "effort at the apex",
                  .notes = "the diagram's right 2 pixel columns and last row lie outside the "
                           "window: white margin and a bottom row of white and very light grey"}),
    plainDiagram({.name = "ChangeChecklist", .clientWidth = 8100, .clientHeight = 7920,
                  .diagramWidth = 541, .diagramHeight = 528,
                  .subject = "a change checklist between the present state and the desired "
                             "future state: major issues, change levers and maxims",
                  .notes = "the diagram's last pixel column, its one-pixel grey right edge "
                           "line, lies outside the window"}),
    plainDiagram({.name = "ChangeSteps", .clientWidth = 2880, .clientHeight = 8910,
                  .diagramWidth = 193, .diagramHeight = 593,
                  .subject = "three phases of change, preparing for, managing and reinforcing "
                             "change, with their steps",
                  .notes = "the diagram's last pixel column, near-white and crossed by the "
                           "right ends of the dividers between the phases, lies outside the "
                           "window; a one-pixel white row shows below the diagram"}),
    plainDiagram({.name = "IcebergPrinciple", .clientWidth = 7020, .clientHeight = 4575,
                  .diagramWidth = 479, .diagramHeight = 305,
                  .subject = "the iceberg principle: the visible organisational level of hard "
                             "facts above the water, the hidden culture level of soft facts "
                             "below",
                  .notes = "the diagram's right 11 pixel columns, plain light-blue ground "
                           "without lettering, lie outside the window"}),
    // Change, planning and positioning.
    plainDiagram({.name = "ChangeImpactAssessment", .clientWidth = 6735, .clientHeight = 5190,
                  .diagramWidth = 449, .diagramHeight = 347,
                  .subject = "a change impact assessment: five change workstreams, each with "
                             "its activities",
                  .notes = "the diagram's last pixel row, the lower edge of the bottom band, "
                           "lies outside the window"}),
    plainDiagram({.name = "ThreeMChange", .clientWidth = 6600, .clientHeight = 4335,
                  .diagramWidth = 441, .diagramHeight = 293,
                  .subject = "a change cycle of assess, design, implement and sustain from "
                             "vision to results, carried by three M's: mobilise, manage, "
                             "measure",
                  .notes = "the diagram's last pixel column and bottom 4 rows lie outside the "
                           "window; the rows hold the lower tip of the brace beside the three "
                           "M's"}),
    plainDiagram({.name = "WorkforceTransition", .clientWidth = 6180, .clientHeight = 3390,
                  .diagramWidth = 412, .diagramHeight = 227,
                  .subject = "a workforce transition fed by eight factors, such as executive "
                             "ownership, new skills, measurable targets and communication",
                  .notes = "the diagram's last pixel row, white margin, lies outside the window"}),
    plainDiagram({.name = "GrowthPlatforms", .clientWidth = 11610, .clientHeight = 3450,
                  .diagramWidth = 775, .diagramHeight = 230,
                  .subject = "growth platforms: new things to grow by for operational, "
                             "innovative and strategic growth",
                  .notes = "the diagram's last pixel column, white margin, lies outside the "
                           "window"}),
    plainDiagram({.name = "PESTO", .clientWidth = 11805, .clientHeight = 5865,
                  .diagramWidth = 798, .diagramHeight = 395,
                  .subject = "future trends by domain: people, social, economic, technological "
                             "and organisational futures, each with an example question",
                  .notes = "the diagram's right 11 pixel columns and bottom 4 rows, white "
                           "margin, lie outside the window"}),
    plainDiagram({.name = "ExtPOSITIONING", .clientWidth = 8160, .clientHeight = 7035,
                  .diagramWidth = 545, .diagramHeight = 470,
                  .subject = "market positioning: reaching, segmenting and positioning "
                             "questions above a grid of brand, infrastructure, service and "
                             "pricing gaps",
                  .notes = "the diagram's last pixel column and row, white margin, lie outside "
                           "the window"}),
    plainDiagram({.name = "MeasuringCreativity", .clientWidth = 4695, .clientHeight = 1440,
                  .diagramWidth = 314, .diagramHeight = 97,
                  .subject = "measuring creativity: the frequency and number of ideas, their "
                             "novelty and diversity",
                  .notes = "the smallest window; the diagram's last pixel column and row, "
                           "white margin, lie outside it"}),
    plainDiagram({.name = "ScenarioPlanningRelevance", .clientWidth = 6945, .clientHeight = 4650,
                  .diagramWidth = 465, .diagramHeight = 311,
                  .subject = "when scenario planning is relevant: uncertainty against "
                             "uncontrollability, from sustained yield to scenario planning",
                  .notes = "the diagram's right 2 pixel columns and last row, white margin, "
                           "lie outside the window"}),
    plainDiagram({.name = "ReverseEngineering", .clientWidth = 10290, .clientHeight = 6240,
                  .diagramWidth = 690, .diagramHeight = 419,
                  .subject = "scenarios plotted by impact and likelihood of occurring",
                  .notes = "the diagram's right 4 pixel columns and bottom 3 rows, white "
                           "margin, lie outside the window"}),
    plainDiagram({.name = "Preferences", .clientWidth = 10170, .clientHeight = 5175,
                  .diagramWidth = 679, .diagramHeight = 346,
                  .subject = "options placed along a preferences scale, coloured by whom each "
                             "is most preferred by",
                  .notes = "the diagram's last pixel column and row, white margin, lie outside "
                           "the window"}),
    plainDiagram({.name = "RobustRedundant", .clientWidth = 12690, .clientHeight = 5565,
                  .diagramWidth = 858, .diagramHeight = 376,
                  .subject = "options placed between needing modification, robust and "
                             "redundant, coloured by whose preference each is",
                  .notes = "846 x 371 pixels of the diagram show: its right 12 columns and "
                           "bottom 5 rows, white margin, lie outside the window"}),
    // Stakeholders, risk, workflow and strategy.
    plainDiagram({.name = "StakeholdersGeneric", .clientWidth = 7845, .clientHeight = 4920,
                  .diagramWidth = 524, .diagramHeight = 330,
                  .subject = "a generic stakeholder map: customers, partners, suppliers, "
                             "competitors, owners, managers, employees and regulators around "
                             "the organisation",
                  .notes = "the diagram's last pixel column and bottom 2 rows, white margin, "
                           "lie outside the window"}),
    plainDiagram({.name = "RiskManagementPowerInterest", .clientWidth = 12150, .clientHeight = 5700,
                  .diagramWidth = 812, .diagramHeight = 381,
                  .subject = "a power-interest grid placing a project's stakeholders by their "
                             "power to influence it and their interest in it",
                  .notes = "the diagram's right 2 pixel columns and last row, white margin, "
                           "lie outside the window"}),
    plainDiagram({.name = "RiskFeedback", .clientWidth = 5145, .clientHeight = 3900,
                  .diagramWidth = 345, .diagramHeight = 262,
                  .subject = "the risk management cycle: identify, measure, formulate "
                             "limitation strategies, implement them and monitor, fed back to "
                             "identify",
                  .notes = "the diagram's right 2 pixel columns and bottom 2 rows, white "
                           "margin, lie outside the window"}),
    plainDiagram({.name = "RiskManagementUnexpected", .clientWidth = 7560, .clientHeight = 2205,
                  .diagramWidth = 508, .diagramHeight = 150,
                  .subject = "expected risk branching into normal events with an expected "
                             "result and unexpected events with an unexpected result",
                  .notes = "the diagram's right 4 pixel columns and bottom 3 rows, white "
                           "margin, lie outside the window"}),
    plainDiagram({.name = "WorkflowSMALL", .clientWidth = 4725, .clientHeight = 7200,
                  .diagramWidth = 315, .diagramHeight = 479,
                  .subject = "a workflow for incoming work: archive, delegate, defer or "
                             "respond, with quality assurance by risk level before close-out",
                  .notes = "exactly as wide as the diagram; a one-pixel white row shows below "
                           "it"}),
    plainDiagram({.name = "StakeholderZones", .clientWidth = 7860, .clientHeight = 5670,
                  .diagramWidth = 527, .diagramHeight = 382,
                  .subject = "zones of stakeholder influence, strategic, managerial, indirect, "
                             "direct and operational, overlapping stakeholder agreement",
                  .notes = "the diagram's right 3 pixel columns and bottom 4 rows, white "
                           "margin, lie outside the window"}),
    plainDiagram({.name = "StrategicErrors", .clientWidth = 5820, .clientHeight = 4725,
                  .diagramWidth = 389, .diagramHeight = 315,
                  .subject = "common errors of strategy work in its scope, execution and "
                             "choices",
                  .notes = "the diagram's last pixel column, white margin, lies outside the "
                           "window"}),
    plainDiagram({.name = "SCORMetrics", .clientWidth = 11625, .clientHeight = 7500,
                  .diagramWidth = 776, .diagramHeight = 501,
                  .subject = "supply-chain performance metrics against reliability, "
                             "responsiveness, flexibility, cost and assets",
                  .notes = "the diagram's last pixel column and row, white margin, lie outside "
                           "the window"}),
    plainDiagram({.name = "PowerPlay", .clientWidth = 7200, .clientHeight = 5385,
                  .diagramWidth = 480, .diagramHeight = 361,
                  .subject = "a tree of power from capability through the ways effects are "
                             "produced to ten forms of power",
                  .autoRedraw = true,
                  .notes = "the diagram's bottom 2 pixel rows, white margin, lie outside the "
                           "window; nothing draws on the kept image that AutoRedraw gives"}),
    plainDiagram({.name = "PerceptualMapping", .clientWidth = 9435, .clientHeight = 8310,
                  .diagramWidth = 648, .diagramHeight = 560,
                  .subject = "a perceptual map placing products by price and quality",
                  .notes = "629 x 554 pixels of the diagram show: its right 19 columns and "
                           "bottom 6 rows, white margin, lie outside the window"}),
};

} // namespace

// Both catalogue files name their array kRows, which causes no clash because each sits in an
// unnamed namespace and is local to its own translation unit. The span takes its size from the
// array, so rows can be added without touching a count. It views static constexpr storage, so it
// remains valid for as long as the program runs and never copies the rows. Order follows the
// array: knowledge, markets and change first, then change, planning and positioning, then
// stakeholders, risk, workflow and strategy. The const element type keeps callers from editing a
// row in place.
std::span<const CatalogueRow> rowsUnopenedDiagramsB() { return kRows; }

} // namespace catalogue
