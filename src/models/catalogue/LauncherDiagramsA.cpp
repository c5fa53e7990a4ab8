// Diagram-only model windows of launcher buttons 1, 3, 4, 5 ("Strategy Analysis",
// "Organisational Structure", "Marketing", "Service Management") and 6, 8, 9, 10 ("Risk
// Management", "Workflow Analysis", "Systems Acceptance", "Motivation"). Every one is an
// mw-plain window whose own picture is the diagram; none of the diagrams has a transparent
// pixel. Geometry in twips, diagrams in pixels.
#include "models/catalogue/Tables.h"

namespace catalogue {

namespace {

// Each row is a C++20 designated initializer, so its fields must follow the order CatalogueRow
// declares them in, or the table will not compile. Any field a row leaves out takes CatalogueRow's
// default, and no row here sets .variant. Client sizes can be checked against the diagrams at 15
// twips per pixel. FiveForces is 12030 x 8700 twips, which is 802 x 580 pixels, for an 800 x 576
// diagram. MechanisticOrganic's height of 2520 twips is exactly its 168 rows.
constexpr CatalogueRow kRows[] = {
    // Button 1: strategy analysis.
    {.name = "BenchmarkingCharts", .opener = Opener::launcher(1, 4, 13),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 10650,
     .clientHeight = 6705, .diagramWidth = 707, .diagramHeight = 448,
     .loadCode = LoadCode::L1, .keyCode = KeyCode::K0,
     .subject = "benchmarking charts: ranking against peers, a profile against best practice and "
                "the performance gap over time",
     .backColor = kWindowColour, .flat = true},
    {.name = "FiveForces", .opener = Opener::launcher(1, 5, 13),
     .frame = kFrameFixedSingleNoMinMax, .start = kStartCentreOwner, .clientWidth = 12030,
     .clientHeight = 8700, .diagramWidth = 800, .diagramHeight = 576,
     .loadCode = LoadCode::L1, .keyCode = KeyCode::K2,
     .subject = "the five competitive forces: new entrants, suppliers, buyers and substitutes "
                "acting on the rivalry among existing firms",
     .backColor = kWindowColour, .flat = true},
    {.name = "SWOT", .opener = Opener::launcher(1, 8, 13), .frame = kFrameSizable,
     .start = kStartSystemDefault, .clientWidth = 6195, .clientHeight = 6330,
     .diagramWidth = 413, .diagramHeight = 425, .loadCode = LoadCode::L1,
     .keyCode = KeyCode::K0,
     .subject = "SWOT: internal strengths and weaknesses, external opportunities and threats",
     .notes = "the diagram's bottom pixel row is a light-grey line across its full width, "
              "hidden at the design size"},

    // Button 3: organisational structure.
    {.name = "MechanisticOrganic", .opener = Opener::launcher(3, 1, 5), .frame = kFrameSizable,
     .start = kStartSystemDefault, .clientWidth = 8520, .clientHeight = 2520,
     .diagramWidth = 570, .diagramHeight = 168, .loadCode = LoadCode::L1,
     .keyCode = KeyCode::K0,
     .subject = "mechanistic and organic organisations at the two ends of one continuum"},

    // Button 4: marketing.
    {.name = "SegmentationProcess", .opener = Opener::launcher(4, 1, 6),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 6855,
     .clientHeight = 6390, .diagramWidth = 458, .diagramHeight = 427,
     .loadCode = LoadCode::L6, .keyCode = KeyCode::K0,
     .subject = "segmentation, targeting and positioning: six steps in three phases"},
    {.name = "ConsumerAnalysis", .opener = Opener::launcher(4, 2, 6), .frame = kFrameSizable,
     .start = kStartSystemDefault, .clientWidth = 8595, .clientHeight = 3675,
     .diagramWidth = 573, .diagramHeight = 247, .loadCode = LoadCode::L1,
     .keyCode = KeyCode::K0,
     .subject = "consumer analysis: the buying decision process and the cultural, social, "
                "personal and psychological influences on it"},
    {.name = "MarketingMix", .opener = Opener::launcher(4, 4, 6), .frame = kFrameSizable,
     .start = kStartSystemDefault, .clientWidth = 8235, .clientHeight = 5520,
     .diagramWidth = 550, .diagramHeight = 369, .loadCode = LoadCode::L1,
     .keyCode = KeyCode::K0,
     .subject = "the marketing mix: product, price, place and promotion around the target market",
     .notes = "the only GIF87a diagram of its group; any format giving the same pixels will do"},
    {.name = "SevenMarketingSteps", .opener = Opener::launcher(4, 5, 6),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 5340,
     .clientHeight = 5145, .diagramWidth = 357, .diagramHeight = 343,
     .loadCode = LoadCode::L1, .keyCode = KeyCode::K0,
     .subject = "seven steps of marketing planning, from situation analysis to monitoring and "
                "control"},

    // Button 5: service management.
    {.name = "ServiceValueChain", .opener = Opener::launcher(5, 2, 2),
     .caption = "Service Value Chain", .frame = kFrameSizable, .start = kStartCentreOwner,
     .clientWidth = 5850, .clientHeight = 3825, .diagramWidth = 385, .diagramHeight = 253,
     .loadCode = LoadCode::L0, .keyCode = KeyCode::K0,
     .subject = "the service value chain: internal service quality, satisfied staff, service "
                "value, satisfied and loyal customers, revenue and profit",
     .backColor = kWindowColour, .foreColor = kWhite, .fillColor = kWhite, .autoRedraw = true,
     .flat = true, .font = {"Arial", 8.25},
     .notes = "the diagram has a dark-blue edge on every side, so the margins in the window "
              "colour show beside it"},

    // Button 6: risk management.
    {.name = "RiskManagementPlus", .opener = Opener::launcher(6, 1, 4),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 4890,
     .clientHeight = 6360, .diagramWidth = 330, .diagramHeight = 427,
     .loadCode = LoadCode::L6, .keyCode = KeyCode::K0,
     .subject = "the risk management process: context, assessment and treatment, with "
                "communication, monitoring and recording around it"},
    {.name = "RiskReward", .opener = Opener::launcher(6, 2, 4), .frame = kFrameSizable,
     .start = kStartSystemDefault, .clientWidth = 6075, .clientHeight = 3855,
     .diagramWidth = 405, .diagramHeight = 260, .loadCode = LoadCode::L1,
     .keyCode = KeyCode::K0,
     .subject = "the risk/reward matrix: four quadrants of risk against reward"},
    {.name = "RiskZones", .opener = Opener::launcher(6, 4, 4), .frame = kFrameSizable,
     .start = kStartSystemDefault, .clientWidth = 7935, .clientHeight = 4800,
     .diagramWidth = 541, .diagramHeight = 324, .loadCode = LoadCode::L1,
     .keyCode = KeyCode::K0,
     .subject = "risk zones: likelihood against impact, banded into low, medium and high risk"},

    // Button 8: workflow analysis.
    {.name = "BPR", .opener = Opener::launcher(8, 3, 3), .frame = kFrameFixedSingleNoMinMax,
     .start = kStartSystemDefault, .clientWidth = 8310, .clientHeight = 6135,
     .diagramWidth = 572, .diagramHeight = 412, .loadCode = LoadCode::L1,
     .keyCode = KeyCode::K0,
     .subject = "business process re-engineering: radical redesign of whole processes, from "
                "functional hand-offs to one end-to-end process"},

    // Button 9: systems acceptance.
    {.name = "SystemsAcceptance", .opener = Opener::launcher(9, 1, 3), .frame = kFrameSizable,
     .start = kStartSystemDefault, .clientWidth = 8745, .clientHeight = 7320,
     .diagramWidth = 584, .diagramHeight = 489, .loadCode = LoadCode::L1,
     .keyCode = KeyCode::K0,
     .subject = "systems acceptance: perceived usefulness and ease of use leading to the "
                "intention to use a system and its actual use"},
    {.name = "ITProjectLifecycle", .opener = Opener::launcher(9, 2, 3),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 7035,
     .clientHeight = 5130, .diagramWidth = 469, .diagramHeight = 342,
     .loadCode = LoadCode::L1, .keyCode = KeyCode::K0,
     .subject = "the IT project life cycle: from initiation through design, build and "
                "implementation to review"},

    // Button 10: motivation.
    {.name = "MotivationDomains", .opener = Opener::launcher(10, 1, 1),
     .frame = kFrameSizable, .start = kStartSystemDefault, .clientWidth = 10065,
     .clientHeight = 6105, .diagramWidth = 672, .diagramHeight = 408,
     .loadCode = LoadCode::L1, .keyCode = KeyCode::K0,
     .subject = "motivation domains: the needs theories of Maslow, Alderfer, Herzberg and "
                "McClelland set side by side"},
};

} // namespace

// Returns a view of the 16 rows of kRows without copying them. The array has static storage
// duration, so the span stays valid for the whole run.
std::span<const CatalogueRow> rowsLauncherDiagramsA() { return kRows; }

} // namespace catalogue
