// Description windows that nothing opens, first group: strategy, change and production;
// competition and the balance sheet; finance and economics. All are frameless mw-text windows
// with key code K0; Picture1 sits at the top-left corner (two finance windows excepted) and
// Text1 lies beside or below it. Geometry in twips, diagrams in pixels.
#include "models/catalogue/UnopenedDescriptions.h"

namespace catalogue {

namespace {

using namespace unopened;

// Each row goes through frameless(), so the variant, frame and icon written inside the braces are
// replaced. Only EurekaProcess passes true and keeps an icon. Picture rects read as left, top,
// width, height in twips, and a sized box is its diagram times 15. For example, EurekaProcess is
// 568 × 240 px, which gives 8520 × 3600 twips, and its Text1 starts at x 8520. ValueChain's box is
// 900 × 15 = 13500, which is 15 wider than the 13485 client. Its Text1 top of 9720 is 870 above
// the box bottom at 10590. HorizontalIntegration's fixed 5535 × 2415 box is 369 × 161 px, so the
// 395 × 164 diagram loses 26 columns and 3 rows.
constexpr CatalogueRow kRows[] = {
    // Strategy, change and production. The windows are designed on the system window colour
    // (which L4 and L5 turn white), their picture boxes on the window colours.
    frameless({.name = "EurekaProcess", .caption = "Eureka Process", .start = kStartCentreOwner,
               .clientWidth = 11700, .clientHeight = 3630, .diagramWidth = 568,
               .diagramHeight = 240,
               .picture1 = diagramBox({0, 0, 8520, 3600},
                                      {.back = kWindowColour, .autoRedraw = true}),
               .text1 = descriptionBox({8520, 120, 2895, 3255},
                                       {.font = kArial825, .back = 0x00C0FFFF, .fore = kBlack}),
               .descriptionLength = 231, .lineBreaks = 3, .loadCode = LoadCode::L0,
               .subject = "a staged process for reaching insight: work each stage on the problem, "
                          "then expect the insight later while busy with something else",
               .backColor = kWindowColour, .foreColor = kWhite, .fillColor = kWhite,
               .autoRedraw = true, .keyPreview = true,
               .notes = "description right of the diagram, from its right edge; the window has "
                        "an icon of its own and draw mode 16 (whiteness), and nothing draws on "
                        "it",
               .drawMode = 16},
              true),
    frameless({.name = "TheoryBusiness", .clientWidth = 12855, .clientHeight = 6165,
               .diagramWidth = 664, .diagramHeight = 408,
               .picture1 = diagramBox({0, 0, 9960, 6120}),
               .text1 = descriptionBox({9960, 240, 2775, 5775},
                                       {.font = kArial825, .back = 0x00C0FFFF}),
               .descriptionLength = 330, .lineBreaks = 3, .loadCode = LoadCode::L3,
               .subject = "finding an organisation's growth drivers and weak areas from a "
                          "distance, before constraint analysis",
               .backColor = kWindowColour, .keyPreview = true, .font = kArial825,
               .notes = "description right of the diagram, from its right edge; Text1 takes the "
                        "window's Arial font"}),
    frameless({.name = "ValueChain", .clientWidth = 13485, .clientHeight = 11745,
               .diagramWidth = 900, .diagramHeight = 706,
               .picture1 = diagramBox({0, 0, 13500, 10590}, kWindowColours),
               .text1 = descriptionBox({840, 9720, 12015, 1455}, {.font = kArial825}),
               .descriptionLength = 1410, .lineBreaks = 9, .loadCode = LoadCode::L4,
               .subject = "the value chain: primary and support activities, where value is added "
                          "and how to raise it",
               .backColor = kWindowColour,
               .notes = "Text1 reaches 870 twips into the picture box and lies in front of it; "
                        "the picture box is 15 twips wider than the window"}),
    frameless({.name = "CoreCompetencies", .clientWidth = 9705, .clientHeight = 7425,
               .diagramWidth = 413, .diagramHeight = 490,
               .picture1 = diagramBox({0, 0, 6195, 7350}, kWindowColours),
               .text1 = descriptionBox({6360, 1560, 3135, 4575}, {.font = kArial825}),
               .descriptionLength = 541, .lineBreaks = 7, .loadCode = LoadCode::L4,
               .subject = "core competences: what sets a firm apart and the honest analysis that "
                          "finds them",
               .backColor = kWindowColour,
               .notes = "description right of the diagram"}),
    frameless({.name = "ChangeQuadrants", .clientWidth = 7335, .clientHeight = 7920,
               .diagramWidth = 489, .diagramHeight = 350,
               .picture1 = diagramBox({0, 0, 7335, 5250}, kWindowColours),
               .text1 = descriptionBox({120, 5280, 7095, 2535}),
               .descriptionLength = 1141, .lineBreaks = 9, .loadCode = LoadCode::L5,
               .subject = "organisations hot or cold for change against intrinsic or extrinsic "
                          "motivation, and the approach for each combination",
               .notes = "description below the diagram; the window has no design colour"}),
    frameless({.name = "JIT", .clientWidth = 5970, .clientHeight = 8190, .diagramWidth = 400,
               .diagramHeight = 383, .picture1 = diagramBox({0, 0, 6000, 5745}, kWindowColours),
               .text1 = descriptionBox({120, 5880, 5535, 2175}, {.bars = ScrollBars::Vertical}),
               .descriptionLength = 939, .lineBreaks = 5, .loadCode = LoadCode::L5,
               .subject = "just-in-time production: demand pull, low stock, little room for error",
               .backColor = kWindowColour,
               .notes = "description below the diagram; the picture box is 30 twips wider than "
                        "the window"}),
    frameless({.name = "Jidoka", .clientWidth = 6120, .clientHeight = 6105,
               .diagramWidth = 405, .diagramHeight = 246,
               .picture1 = diagramBox({0, 0, 6075, 3690}, kWindowColours),
               .text1 = descriptionBox({120, 3840, 5775, 2055}, {.bars = ScrollBars::Vertical}),
               .descriptionLength = 1142, .lineBreaks = 11, .loadCode = LoadCode::L5,
               .subject = "stopping a process at the first defect to fix its root cause",
               .backColor = kWindowColour, .notes = "description below the diagram"}),
    frameless({.name = "DistinctCapabilities", .clientWidth = 8550, .clientHeight = 7260,
               .diagramWidth = 574, .diagramHeight = 357,
               .picture1 = diagramBox({0, 0, 8610, 5355}, kWindowColours),
               .text1 = descriptionBox({120, 5520, 8295, 1575}, {.bars = ScrollBars::Vertical}),
               .descriptionLength = 657, .lineBreaks = 1, .loadCode = LoadCode::L5,
               .subject = "distinctive capabilities from architecture, reputation and innovation",
               .backColor = kWindowColour,
               .notes = "description below the diagram; the picture box is 60 twips wider than "
                        "the window"}),

    // Competition and the balance sheet.
    frameless({.name = "MarketDriven", .clientWidth = 10215, .clientHeight = 8595,
               .diagramWidth = 686, .diagramHeight = 425,
               .picture1 = diagramBox({0, 0, 10290, 6375},
                                      {.back = kWindowColour, .fore = kWindowText,
                                       .tabIndex = 1}),
               .text1 = descriptionBox({120, 6600, 9975, 1815},
                                       {.bars = ScrollBars::Vertical, .tabIndex = 0}),
               .descriptionLength = 508, .lineBreaks = 5, .loadCode = LoadCode::L5,
               .subject = "an operating model aligned to a market-set strategy, measured by market "
                          "effectiveness and efficiency",
               .notes = "description below the diagram and first in the tab order; the picture "
                        "box is 75 twips wider than the window; the text holds two TAB "
                        "characters"}),
    frameless({.name = "CompetitiveStrategies", .clientWidth = 5550, .clientHeight = 6705,
               .diagramWidth = 370, .diagramHeight = 236,
               .picture1 = diagramBox({0, 0, 5550, 3540}),
               .text1 = descriptionBox({120, 3840, 5175, 2655}),
               .descriptionLength = 2776, .lineBreaks = 13, .loadCode = LoadCode::L5,
               .subject = "the generic competitive strategies: cost leadership, differentiation "
                          "and focus",
               .notes = "description below the diagram"}),
    frameless({.name = "HorizontalIntegration", .clientWidth = 5535, .clientHeight = 5520,
               .diagramWidth = 395, .diagramHeight = 164,
               .picture1 = diagramBox({0, 0, 5535, 2415}, {.autoSize = false}),
               .text1 = descriptionBox({120, 2520, 5175, 2655}),
               .descriptionLength = 395, .lineBreaks = 1, .loadCode = LoadCode::L5,
               .subject = "horizontal integration: buying firms at the same level of the value "
                          "chain",
               .notes = "description below the diagram; the picture box does not size itself "
                        "and cuts the diagram's right 26 columns and bottom 3 rows"}),
    frameless({.name = "GameTheory", .clientWidth = 8100, .clientHeight = 7155,
               .diagramWidth = 541, .diagramHeight = 311,
               .picture1 = diagramBox({0, 0, 8115, 4665}, kWindowColours),
               .text1 = descriptionBox({240, 4800, 7575, 2055}),
               .descriptionLength = 1164, .lineBreaks = 7, .loadCode = LoadCode::L5,
               .subject = "game theory: interdependent choices and the prisoner's dilemma",
               .backColor = kWindowColour,
               .notes = "description below the diagram; the picture box is 15 twips wider than "
                        "the window"}),
    frameless({.name = "GapAnalysis", .clientWidth = 10635, .clientHeight = 8865,
               .diagramWidth = 710, .diagramHeight = 407,
               .picture1 = diagramBox({0, 0, 10650, 6105}, kWindowColours),
               .text1 = descriptionBox({360, 6240, 9855, 2415}),
               .descriptionLength = 1185, .lineBreaks = 9, .loadCode = LoadCode::L5,
               .subject = "gap analysis: the present state against a desired state and the steps "
                          "between",
               .notes = "description below the diagram; the picture box is 15 twips wider than "
                        "the window"}),
    frameless({.name = "DrivingForces", .clientWidth = 12285, .clientHeight = 3360,
               .diagramWidth = 284, .diagramHeight = 224,
               .picture1 = diagramBox({0, 0, 4260, 3360}),
               .text1 = descriptionBox({4320, 120, 7815, 3015}),
               .descriptionLength = 1728, .lineBreaks = 24, .loadCode = LoadCode::L5,
               .subject = "the driving forces behind visible change, found by asking why",
               .notes = "description right of the diagram"}),
    frameless({.name = "SignallingTheory", .clientWidth = 11415, .clientHeight = 5055,
               .diagramWidth = 365, .diagramHeight = 337,
               .picture1 = diagramBox({0, 0, 5475, 5055}),
               .text1 = descriptionBox({5520, 120, 5775, 4815}),
               .descriptionLength = 697, .lineBreaks = 7, .loadCode = LoadCode::L5,
               .subject = "signalling theory: signals that show strength or hide weakness",
               .notes = "description right of the diagram"}),
    frameless({.name = "BalanceSheet", .clientWidth = 11970, .clientHeight = 7290,
               .diagramWidth = 426, .diagramHeight = 560,
               .picture1 = diagramBox({0, 0, 6390, 8400}),
               .text1 = descriptionBox({6600, 120, 5175, 6975}),
               .descriptionLength = 2610, .lineBreaks = 35, .loadCode = LoadCode::L5,
               .subject = "the company balance sheet: assets, liabilities and equity, and why it "
                          "balances",
               .backColor = kWhite,
               .notes = "description right of the diagram; the picture box is 1110 twips taller "
                        "than the window"}),

    // Finance and economics.
    frameless({.name = "PL", .clientWidth = 11265, .clientHeight = 5400, .diagramWidth = 422,
               .diagramHeight = 360, .picture1 = diagramBox({0, 0, 6330, 5400}),
               .text1 = descriptionBox({6480, 120, 4575, 5055}),
               .descriptionLength = 1575, .lineBreaks = 7, .loadCode = LoadCode::L5,
               .subject = "the profit and loss statement: income less costs over a period",
               .notes = "description right of the diagram"}),
    frameless({.name = "CashFlow", .clientWidth = 12855, .clientHeight = 4485,
               .diagramWidth = 340, .diagramHeight = 302,
               .picture1 = diagramBox({0, 0, 5100, 4530}),
               .text1 = descriptionBox({5160, 120, 7575, 4215}),
               .descriptionLength = 3609, .lineBreaks = 50, .loadCode = LoadCode::L5,
               .subject = "cash flow: inflows, outflows, improving them and forecasting them",
               .notes = "description right of the diagram; the picture box is 45 twips taller "
                        "than the window"}),
    frameless({.name = "ActivityBasedCosting", .clientWidth = 8520, .clientHeight = 10170,
               .diagramWidth = 568, .diagramHeight = 390,
               .picture1 = diagramBox({0, 0, 8520, 5850}),
               .text1 = descriptionBox({120, 6000, 8175, 3975}),
               .descriptionLength = 3833, .lineBreaks = 23, .loadCode = LoadCode::L5,
               .subject = "activity-based costing: costs to activities, then to products, "
                          "services and customers",
               .notes = "description below the diagram; the text holds six TAB characters"}),
    frameless({.name = "IRR", .clientWidth = 10890, .clientHeight = 3825, .diagramWidth = 318,
               .diagramHeight = 256, .picture1 = diagramBox({0, 0, 4770, 3840}),
               .text1 = descriptionBox({4800, 120, 6015, 3495}),
               .descriptionLength = 1186, .lineBreaks = 7, .loadCode = LoadCode::L5,
               .subject = "the internal rate of return: the discount rate at which net present "
                          "value is zero",
               .notes = "description right of the diagram; the picture box is 15 twips taller "
                        "than the window"}),
    frameless({.name = "NPV", .clientWidth = 10260, .clientHeight = 3330, .diagramWidth = 160,
               .diagramHeight = 46,
               .picture1 = diagramBox({360, 120, 2400, 690}, kWindowColours),
               .text1 = descriptionBox({3000, 240, 7095, 2775}),
               .descriptionLength = 1281, .lineBreaks = 7, .loadCode = LoadCode::L5,
               .subject = "net present value: discounted inflows less outflows, and the decision "
                          "rule",
               .backColor = kWhite,
               .notes = "description right of the diagram; the picture box sits 360 twips from "
                        "the left and 120 from the top"}),
    frameless({.name = "WebEquity", .clientWidth = 8820, .clientHeight = 4185,
               .diagramWidth = 589, .diagramHeight = 54,
               .picture1 = diagramBox({0, 0, 8835, 810}),
               .text1 = descriptionBox({120, 960, 8535, 2895}),
               .descriptionLength = 1655, .lineBreaks = 11, .loadCode = LoadCode::L5,
               .subject = "earning money from a web concept sold on to investors and a larger "
                          "web business",
               .notes = "description below the diagram; the picture box is 15 twips wider than "
                        "the window"}),
    frameless({.name = "ProfitMarginAnalysis", .clientWidth = 12150, .clientHeight = 3555,
               .diagramWidth = 293, .diagramHeight = 237,
               .picture1 = diagramBox({0, 0, 4395, 3555}),
               .text1 = descriptionBox({4440, 120, 7575, 3255}),
               .descriptionLength = 2006, .lineBreaks = 16, .loadCode = LoadCode::L5,
               .subject = "profit margin ratios: gross, operating, pretax and net margin",
               .notes = "description right of the diagram"}),
    frameless({.name = "SupplyDemand", .clientWidth = 12750, .clientHeight = 3945,
               .diagramWidth = 302, .diagramHeight = 223,
               .picture1 = diagramBox({0, 360, 4530, 3345}, {.back = kWhite, .autoSize = false}),
               .text1 = descriptionBox({4680, 120, 7935, 3735}),
               .descriptionLength = 3181, .lineBreaks = 25, .loadCode = LoadCode::L5,
               .subject = "supply and demand: the two laws and market equilibrium",
               .backColor = kWhite,
               .notes = "description right of the diagram; the picture box sits 360 twips down "
                        "and keeps its design size"}),
};

} // namespace

// Returns a view of the 24 rows above, in the order they are written. The span's length is taken
// from the array, so adding or removing a row needs no other change here. The array has static
// storage, so the span stays valid for the life of the program. Callers read the rows in place
// rather than through copies made by this function.
std::span<const CatalogueRow> rowsUnopenedDescriptionsA() { return kRows; }

} // namespace catalogue
