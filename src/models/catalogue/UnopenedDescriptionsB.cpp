// Description windows that nothing opens, second group: economics, behaviour and organisation;
// innovation, risk and quality. All are frameless mw-text windows with load code L5 and key
// code K0, designed on the default background; Picture1 sits at the top-left corner and Text1
// lies beside or below it. Geometry in twips, diagrams in pixels.
#include "models/catalogue/UnopenedDescriptions.h"

namespace catalogue {

namespace {

using namespace unopened;

// Every row here keeps the frameless() defaults: none passes true, so no window gets an icon. None
// sets a window backColor, so each window takes the CatalogueRow default. Sized picture boxes are
// again the diagram in pixels times 15. BigMacIndex's 558 px height gives 8370 twips, which is 15
// more than its 8355 client height. SEVENLATERALRELATIONSHIPS and SignalStrength use
// kPictureSecond and kTextFirst. Their Text1 therefore gets tab index 0 and takes the focus, while
// Picture1 keeps the button-face colours and its auto-sizing.
constexpr CatalogueRow kRows[] = {
    // Economics, behaviour and organisation.
    frameless({.name = "LafferCurve", .clientWidth = 10140, .clientHeight = 2760,
               .diagramWidth = 264, .diagramHeight = 184,
               .picture1 = diagramBox({0, 0, 3960, 2760}),
               .text1 = descriptionBox({4080, 120, 5895, 2535}),
               .descriptionLength = 728, .lineBreaks = 5, .loadCode = LoadCode::L5,
               .subject = "government tax income against the tax rate",
               .notes = "description right of the diagram"}),
    frameless({.name = "CostBenefitAnalysis", .clientWidth = 12315, .clientHeight = 4110,
               .diagramWidth = 421, .diagramHeight = 274,
               .picture1 = diagramBox({0, 0, 6315, 4110}),
               .text1 = descriptionBox({6360, 120, 5775, 3735}),
               .descriptionLength = 1136, .lineBreaks = 9, .loadCode = LoadCode::L5,
               .subject = "cost-benefit analysis: expected costs against expected benefits in "
                          "present money",
               .notes = "description right of the diagram"}),
    frameless({.name = "BigMacIndex", .clientWidth = 10800, .clientHeight = 8355,
               .diagramWidth = 373, .diagramHeight = 558,
               .picture1 = diagramBox({0, 0, 5595, 8370}, kWindowColours),
               .text1 = descriptionBox({5760, 1080, 4935, 6495}),
               .descriptionLength = 1399, .lineBreaks = 7, .loadCode = LoadCode::L5,
               .subject = "currency valuation by purchasing-power parity on the price of one "
                          "standard burger",
               .notes = "description right of the diagram; the picture box is 15 twips taller "
                        "than the window; the text holds one euro sign"}),
    frameless({.name = "TPB", .clientWidth = 7890, .clientHeight = 7530, .diagramWidth = 528,
               .diagramHeight = 227, .picture1 = diagramBox({0, 0, 7920, 3405}, kWindowColours),
               .text1 = descriptionBox({120, 3480, 7575, 3855}),
               .descriptionLength = 1840, .lineBreaks = 11, .loadCode = LoadCode::L5,
               .subject = "the theory of planned behaviour: attitude, subjective norm and "
                          "perceived control shape intention",
               .notes = "description below the diagram; the picture box is 30 twips wider than "
                        "the window"}),
    frameless({.name = "SEVENLATERALRELATIONSHIPS", .clientWidth = 7305, .clientHeight = 10530,
               .diagramWidth = 487, .diagramHeight = 431,
               .picture1 = diagramBox({0, 0, 7305, 6465}, kPictureSecond),
               .text1 = descriptionBox({240, 6600, 6615, 3855}, kTextFirst),
               .descriptionLength = 3340, .lineBreaks = 33, .loadCode = LoadCode::L5,
               .subject = "seven lateral relationships, from mutual adjustment to the matrix "
                          "organisation",
               .notes = "description below the diagram and first in the tab order"}),
    frameless({.name = "FiveConfigurations", .clientWidth = 14160, .clientHeight = 5535,
               .diagramWidth = 483, .diagramHeight = 370,
               .picture1 = diagramBox({0, 0, 7245, 5550}),
               .text1 = descriptionBox({7320, 120, 6735, 5295}),
               .descriptionLength = 3211, .lineBreaks = 48, .loadCode = LoadCode::L5,
               .subject = "ideal organisational configurations built from the parts of an "
                          "organisation",
               .notes = "description right of the diagram; the picture box is 15 twips taller "
                        "than the window"}),
    frameless({.name = "ExtTARGETING", .clientWidth = 11235, .clientHeight = 6945,
               .diagramWidth = 495, .diagramHeight = 464,
               .picture1 = diagramBox({0, 0, 7425, 6960}),
               .text1 = descriptionBox({7560, 960, 3495, 5295}),
               .descriptionLength = 260, .lineBreaks = 7, .loadCode = LoadCode::L5,
               .subject = "four test questions on reaching a target market",
               .notes = "description right of the diagram; the picture box is 15 twips taller "
                        "than the window"}),
    frameless({.name = "TechTopology", .clientWidth = 13815, .clientHeight = 6150,
               .diagramWidth = 488, .diagramHeight = 413,
               .picture1 = diagramBox({0, 0, 7320, 6195}),
               .text1 = descriptionBox({7440, 120, 6255, 5895}),
               .descriptionLength = 2515, .lineBreaks = 15, .loadCode = LoadCode::L5,
               .subject = "production technology from unit to continuous process, and "
                          "organisational structure",
               .notes = "description right of the diagram; the picture box is 45 twips taller "
                        "than the window"}),

    // Innovation, risk and quality: every description lies below its diagram.
    frameless({.name = "TRANSILIENCEMAPS", .clientWidth = 10965, .clientHeight = 11385,
               .diagramWidth = 436, .diagramHeight = 286,
               .picture1 = diagramBox({0, 0, 6540, 4290}),
               .text1 = descriptionBox({120, 4440, 10695, 6735}),
               .descriptionLength = 7321, .lineBreaks = 33, .loadCode = LoadCode::L5,
               .subject = "the transilience map: innovations by their effect on technical "
                          "competence and on market links",
               .notes = "two bulleted lines begin with a middle dot and a TAB"}),
    frameless({.name = "IncrementalToRadical", .clientWidth = 9435, .clientHeight = 8835,
               .diagramWidth = 631, .diagramHeight = 301,
               .picture1 = diagramBox({0, 0, 9465, 4515}),
               .text1 = descriptionBox({120, 4560, 9255, 3855}),
               .descriptionLength = 1001, .lineBreaks = 12, .loadCode = LoadCode::L5,
               .subject = "radical innovation as the sum of many incremental steps",
               .notes = "the picture box is 30 twips wider than the window"}),
    frameless({.name = "COOPETITION", .clientWidth = 13455, .clientHeight = 11400,
               .diagramWidth = 501, .diagramHeight = 467,
               .picture1 = diagramBox({0, 0, 7515, 7005}),
               .text1 = descriptionBox({120, 7080, 13215, 4215}),
               .descriptionLength = 5892, .lineBreaks = 42, .loadCode = LoadCode::L5,
               .subject = "co-operation and competition among customers, suppliers, competitors "
                          "and complementors"}),
    frameless({.name = "SignalStrength", .clientWidth = 12105, .clientHeight = 6075,
               .diagramWidth = 808, .diagramHeight = 248,
               .picture1 = diagramBox({0, 0, 12120, 3720}, kPictureSecond),
               .text1 = descriptionBox({120, 3960, 11775, 1935}, kTextFirst),
               .descriptionLength = 786, .lineBreaks = 11, .loadCode = LoadCode::L5,
               .subject = "scenarios placed by the strength of their signals against public "
                          "awareness",
               .notes = "description first in the tab order; the picture box is 15 twips wider "
                        "than the window"}),
    frameless({.name = "RiskDimensionsGeneric", .clientWidth = 10125, .clientHeight = 5535,
               .diagramWidth = 675, .diagramHeight = 205,
               .picture1 = diagramBox({0, 0, 10125, 3075}),
               .text1 = descriptionBox({120, 3120, 9855, 2295}),
               .descriptionLength = 1004, .lineBreaks = 9, .loadCode = LoadCode::L5,
               .subject = "the generic dimensions of project risk: cost, time, performance, "
                          "expectations"}),
    frameless({.name = "RiskManagementBenefits", .clientWidth = 9870, .clientHeight = 5565,
               .diagramWidth = 658, .diagramHeight = 205,
               .picture1 = diagramBox({0, 0, 9870, 3075}),
               .text1 = descriptionBox({120, 3120, 9615, 2415}),
               .descriptionLength = 630, .lineBreaks = 13, .loadCode = LoadCode::L5,
               .subject = "the benefits of project risk management"}),
    frameless({.name = "RiskManagementResponsibilities", .clientWidth = 12120,
               .clientHeight = 6795, .diagramWidth = 810, .diagramHeight = 269,
               .picture1 = diagramBox({0, 0, 12150, 4035}),
               .text1 = descriptionBox({120, 4200, 11775, 2295}),
               .descriptionLength = 711, .lineBreaks = 5, .loadCode = LoadCode::L5,
               .subject = "who in a project is responsible for risk management",
               .notes = "the picture box is 30 twips wider than the window"}),
    frameless({.name = "defcon", .clientWidth = 11700, .clientHeight = 4200,
               .diagramWidth = 783, .diagramHeight = 46,
               .picture1 = diagramBox({0, 0, 11745, 690}),
               .text1 = descriptionBox({120, 840, 11415, 3135}),
               .descriptionLength = 2486, .lineBreaks = 20, .loadCode = LoadCode::L5,
               .subject = "military readiness levels applied to project risks",
               .notes = "the picture box is 45 twips wider than the window"}),
    frameless({.name = "TQM", .clientWidth = 12090, .clientHeight = 5250, .diagramWidth = 339,
               .diagramHeight = 159, .picture1 = diagramBox({0, 0, 5085, 2385}),
               .text1 = descriptionBox({120, 2520, 11895, 2175}),
               .descriptionLength = 7681, .lineBreaks = 55, .loadCode = LoadCode::L5,
               .subject = "total quality management as a house: foundation, bricks, mortar and "
                          "roof"}),
};

} // namespace

// Returns a view of the 17 rows above, in the order they are written, with the length taken from
// the array. The array has static storage, so the span stays valid for the life of the program.
// This mirrors rowsUnopenedDescriptionsA(), which returns the first group of description windows.
std::span<const CatalogueRow> rowsUnopenedDescriptionsB() { return kRows; }

} // namespace catalogue
