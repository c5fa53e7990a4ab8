// The diagram windows that nothing in the program opens: each loads by its form name at its
// design size (borderless, so the outer size is the client size), shows its diagram unscaled
// from the top-left corner with the background in any bare strip, closes with F1 and ignores F2.
#include "ModelWindowTestSupport.h"

#include "models/catalogue/Catalogue.h"
#include "models/catalogue/Tables.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"
#include "platform/WindowGeometry.h"

#include <set>
#include <string>

using namespace catalogue;
using modeltest::sendKey;
using modeltest::sendMouse;

namespace {

// Window and diagram in pixels at 15 twips per pixel, as the design tables give them.
struct Case
{
    // Form name as passed to Forms::load and Forms::find; the parameterised suite also uses it as
    // each test's name suffix.
    const char* name;
    // Expected client size after show(), which also equals the outer size because the window has
    // no frame.
    QSize window;
    // Size of the diagram image, which can exceed the window (KM: 296x214 in a 274x210 window) or
    // fall short of it (Benchmarking: 411x499 in 415x504), leaving a bare strip.
    QSize diagram;
};

// Fifty-four cases; HoldEveryWindowOnceAndNoOther requires the two catalogue tables' names to
// match exactly these, 22 in one table and 32 in the other.
const Case kCases[] = {
    {"Benchmarking", {415, 504}, {411, 499}},
    {"InnovationCircle", {549, 486}, {550, 487}},
    {"ComfortStretchStress", {476, 301}, {476, 303}},
    {"TransformationalChangeCycle", {388, 407}, {395, 409}},
    {"BrandingPentagram", {364, 292}, {365, 293}},
    {"FirstMoverAdvantage", {311, 362}, {312, 362}},
    {"RiskQuadrant", {616, 360}, {616, 361}},
    {"ChallengeApproaches", {481, 481}, {486, 485}},
    {"BusinessUnitStrength", {410, 336}, {411, 336}},
    {"TimeManagementCircle", {545, 249}, {547, 249}},
    {"InnovationTypes", {520, 349}, {530, 347}},
    {"JobDesign", {500, 295}, {495, 289}},
    {"BrandPyramid", {314, 244}, {314, 244}},
    {"ProductionMethods", {784, 441}, {785, 441}},
    {"SupplyChainElements", {416, 256}, {417, 259}},
    {"InventoryManagement", {403, 273}, {405, 273}},
    {"PersonalCoreCompetencies", {498, 482}, {498, 482}},
    {"HumanCapital", {352, 407}, {352, 408}},
    {"GoalAchievement", {501, 188}, {505, 189}},
    {"ChangeAnchor", {481, 382}, {481, 385}},
    {"SWOTdetailed", {378, 162}, {381, 166}},
    {"MAintegration", {760, 434}, {772, 434}},
    {"KM", {274, 210}, {296, 214}},
    {"CompetitiveMarketStructures", {609, 486}, {609, 485}},
    {"LearningTypes", {548, 321}, {550, 321}},
    {"ChangeWheel", {350, 335}, {351, 335}},
    {"CreativeChangeWheel", {476, 464}, {476, 467}},
    {"ChangeSubSystems", {429, 384}, {432, 384}},
    {"ChangeStages", {547, 360}, {548, 360}},
    {"ChangePyramid", {520, 353}, {522, 354}},
    {"ChangeChecklist", {540, 528}, {541, 528}},
    {"ChangeSteps", {192, 594}, {193, 593}},
    {"IcebergPrinciple", {468, 305}, {479, 305}},
    {"ChangeImpactAssessment", {449, 346}, {449, 347}},
    {"ThreeMChange", {440, 289}, {441, 293}},
    {"WorkforceTransition", {412, 226}, {412, 227}},
    {"GrowthPlatforms", {774, 230}, {775, 230}},
    {"PESTO", {787, 391}, {798, 395}},
    {"ExtPOSITIONING", {544, 469}, {545, 470}},
    {"MeasuringCreativity", {313, 96}, {314, 97}},
    {"ScenarioPlanningRelevance", {463, 310}, {465, 311}},
    {"ReverseEngineering", {686, 416}, {690, 419}},
    {"Preferences", {678, 345}, {679, 346}},
    {"RobustRedundant", {846, 371}, {858, 376}},
    {"StakeholdersGeneric", {523, 328}, {524, 330}},
    {"RiskManagementPowerInterest", {810, 380}, {812, 381}},
    {"RiskFeedback", {343, 260}, {345, 262}},
    {"RiskManagementUnexpected", {504, 147}, {508, 150}},
    {"WorkflowSMALL", {315, 480}, {315, 479}},
    {"StakeholderZones", {524, 378}, {527, 382}},
    {"StrategicErrors", {388, 315}, {389, 315}},
    {"SCORMetrics", {775, 500}, {776, 501}},
    {"PowerPlay", {480, 359}, {480, 361}},
    {"PerceptualMapping", {629, 554}, {648, 560}},
};

// Opens the window by its form name, as anything outside the catalogue would.
ModelWindow* load(const char* name)
{
    // qobject_cast gives nullptr when the loaded form is not a ModelWindow, so every caller
    // asserts the result before use.
    return qobject_cast<ModelWindow*>(Forms::load(QString::fromLatin1(name)));
}

// Masks off the alpha byte so the pixel compares equal to plain RGB constants such as 0xFFFFFF.
QRgb pixelAt(QWidget* w, QPoint p) { return w->grab().toImage().pixel(p) & 0xFFFFFF; }

// Empty on purpose: each kCases entry gets WindowTest's setup and teardown, with the case reached
// through GetParam().
class UnopenedDiagramWindow : public modeltest::WindowTest,
                              public ::testing::WithParamInterface<Case>
{
};

class UnopenedDiagramWindows : public modeltest::WindowTest
{
protected:
    // Clears the cursor override and the screen scale that the drag and twelve-twip tests install,
    // before the base teardown, so neither reaches a later test.
    void TearDown() override
    {
        geometry::setCursorOverride({});
        twips::setScreenPerPixel(0, 0);
        WindowTest::TearDown();
    }
};

} // namespace

TEST(UnopenedDiagramTables, HoldEveryWindowOnceAndNoOther)
{
    // Each name must appear in the tables; the size checks below catch repeats, which the sets
    // alone would collapse: 22 + 32 equals the 54 distinct names only when no name repeats.
    std::set<std::string> expected;
    for (const Case& c : kCases)
        expected.insert(c.name);
    std::set<std::string> rows;
    for (const auto& table : {rowsUnopenedDiagramsA(), rowsUnopenedDiagramsB()}) {
        for (const CatalogueRow& row : table)
            rows.insert(row.name);
    }
    EXPECT_EQ(rowsUnopenedDiagramsA().size(), 22u);
    EXPECT_EQ(rowsUnopenedDiagramsB().size(), 32u);
    EXPECT_EQ(rows, expected);
}

TEST_P(UnopenedDiagramWindow, OpensByNameAtItsSizeAndClosesWithF1)
{
    const Case& c = GetParam();
    // The rows' shared design values are checked table by table in the catalogue tests.
    ASSERT_NE(find(c.name), nullptr);
    // Loads by form name through Forms, not through the catalogue lookup checked just above.
    ModelWindow* w = load(c.name);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible()) << "loading by name does not show the window";
    w->show();
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w->size(), c.window);
    // outerRect equal to the client size shows that no frame was added around the client area.
    EXPECT_EQ(geometry::outerRect(w).size(), c.window) << "no frame around the client area";
    EXPECT_EQ(w->diagram().size(), c.diagram);
    EXPECT_EQ(w->windowTitle(), "Form1");
    EXPECT_TRUE(w->KeyPreview());
    EXPECT_TRUE(w->Tag().isEmpty());

    // Shift+F2 would restore a stored size; with none stored, the size must stay at the design
    // size.
    sendKey(w, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(w->size(), c.window) << "F2 finds no stored size";
    sendKey(w, Qt::Key_F1);
    // F1 unloads the form, so Forms no longer finds it by name.
    EXPECT_EQ(Forms::find(QString::fromLatin1(c.name)), nullptr);
    // Runs the pending deferred deletions so the closed window is actually destroyed before the
    // next case loads.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Test names come from the form names, all of which are letters only, as gtest's name rules
// require.
INSTANTIATE_TEST_SUITE_P(AllFiftyFour, UnopenedDiagramWindow, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(UnopenedDiagramWindows, BareStripsShowTheBackgroundAndTheDiagramIsNeverScaled)
{
    const QRgb white = 0xFFFFFF;
    // Alpha masked as in pixelAt, so both sides compare as plain RGB.
    const QRgb windowColour = vb::toQColor(kWindowColour).rgb() & 0xFFFFFF;
    struct Strip { const char* name; QPoint bare; QRgb colour; };
    // Only Benchmarking keeps its design background (L0); JobDesign's design colour is the
    // window colour too, but its L1 turns it white.
    const Strip strips[] = {
        {"Benchmarking", {413, 100}, windowColour}, {"Benchmarking", {100, 502}, windowColour},
        {"JobDesign", {498, 100}, white},           {"JobDesign", {100, 293}, white},
        {"InnovationTypes", {100, 348}, white},     {"WorkflowSMALL", {100, 479}, white},
        {"CompetitiveMarketStructures", {300, 485}, white},
        {"ChangeSteps", {100, 593}, white},
    };
    // The windows are not shown; grab() still renders them, so each bare point reads the
    // background. Benchmarking's x = 413 lies between diagram width 411 and window width 415, and
    // its y = 502 between 499 and 504.
    for (const Strip& s : strips) {
        ModelWindow* w = load(s.name);
        ASSERT_NE(w, nullptr) << s.name;
        EXPECT_EQ(pixelAt(w, s.bare), s.colour) << s.name;
        const QImage shown = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage diagram = w->diagram().convertToFormat(QImage::Format_RGB32);
        // The centre pixel must match the diagram's centre pixel exactly, which holds when the
        // diagram is drawn unscaled from the top-left corner.
        const QPoint inside(diagram.width() / 2, diagram.height() / 2);
        EXPECT_EQ(shown.pixel(inside), diagram.pixel(inside)) << s.name << ": drawn 1:1";
    }
    // The design background survives in Benchmarking, while JobDesign reports white, matching the
    // strips sampled above.
    EXPECT_EQ(load("Benchmarking")->BackColor(), kWindowColour);
    EXPECT_EQ(load("JobDesign")->BackColor(), kWhite);
}

TEST_F(UnopenedDiagramWindows, WhatTheDesignSizeHidesIsWhiteMargin)
{
    // In these windows the columns and rows of the diagram beyond the window's design size
    // hold no drawing, only the diagram's white ground. (In the others the hidden strip
    // holds an edge line or a coloured ground.)
    const std::set<std::string> drawnToTheEdge = {
        "LearningTypes",          "ChangeWheel",  "ChangeSubSystems", "ChangePyramid",
        "ChangeChecklist",        "ChangeSteps",  "IcebergPrinciple",
        "ChangeImpactAssessment", "ThreeMChange"};
    // Checks only the part of each diagram that the design size cuts off; diagrams no larger than
    // their window have nothing to check.
    for (const Case& c : kCases) {
        if (drawnToTheEdge.count(c.name))
            continue;
        ModelWindow* w = load(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        const QImage diagram = w->diagram().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(diagram.size(), c.diagram) << c.name;
        int drawn = 0;
        for (int y = 0; y < diagram.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(diagram.constScanLine(y));
            // Rows within the window height are hidden only from the window width onward; rows
            // below it are hidden whole. KM checks x 274..295 on rows 0..209, then every column on
            // rows 210..213.
            const int firstHidden = y >= c.window.height() ? 0 : c.window.width();
            for (int x = firstHidden; x < diagram.width(); ++x)
                drawn += (line[x] & 0xFFFFFF) != 0xFFFFFF;
        }
        EXPECT_EQ(drawn, 0) << c.name << ": drawn pixels beyond the design size";
        // Unloads each window before the next is loaded, so the loop does not keep all 54 alive at
        // once.
        testsupport::unloadAllWindows();
    }
}

TEST_F(UnopenedDiagramWindows, EdgeDragsUncoverTheWholeDiagramThenWhite)
{
    QPoint cursor;
    // The getter and setter read and write the local cursor, so the window's snapping of the
    // pointer onto the edge can be checked.
    geometry::setCursorOverride([&] { return cursor; }, [&](QPoint p) { cursor = p; });
    ModelWindow* w = load("PerceptualMapping");
    ASSERT_NE(w, nullptr);
    w->show();
    // At 100,100 each global coordinate is the local one plus 100.
    w->move(100, 100);
    ASSERT_EQ(w->size(), QSize(629, 554));
    // Right edge: a press in the 4-pixel right zone snaps onto the edge, then 19 pixels out.
    cursor = {100 + 627, 300};
    sendMouse(w, QEvent::MouseButtonPress, {627, 200}, cursor, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(cursor, QPoint(729, 300));
    sendMouse(w, QEvent::MouseMove, {627, 200}, {748, 300}, Qt::NoButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, {646, 200}, {748, 300}, Qt::LeftButton,
              Qt::NoButton);
    // Bottom edge: 6 pixels down.
    cursor = {300, 100 + 552};
    sendMouse(w, QEvent::MouseButtonPress, {200, 552}, cursor, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(cursor, QPoint(300, 654));
    sendMouse(w, QEvent::MouseMove, {200, 552}, {300, 660}, Qt::NoButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, {200, 558}, {300, 660}, Qt::LeftButton,
              Qt::NoButton);
    ASSERT_EQ(w->size(), QSize(648, 560));
    const QImage diagram = w->diagram().convertToFormat(QImage::Format_RGB32);
    // At exactly the diagram's size, the whole window shows the whole diagram with no bare pixel.
    EXPECT_EQ(w->grab().toImage().convertToFormat(QImage::Format_RGB32), diagram);

    // Further out, white shows beyond the diagram.
    cursor = {100 + 646, 300};
    sendMouse(w, QEvent::MouseButtonPress, {646, 200}, cursor, Qt::LeftButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseMove, {646, 200}, {768, 300}, Qt::NoButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, {666, 200}, {768, 300}, Qt::LeftButton,
              Qt::NoButton);
    ASSERT_EQ(w->width(), 668);
    EXPECT_EQ(pixelAt(w, {660, 280}), 0xFFFFFFu);
}

TEST_F(UnopenedDiagramWindows, TheSmallestWindowStopsShrinkingAtTwoZones)
{
    QPoint cursor;
    geometry::setCursorOverride([&] { return cursor; }, [&](QPoint p) { cursor = p; });
    ModelWindow* w = load("MeasuringCreativity");
    ASSERT_NE(w, nullptr);
    w->show();
    w->move(100, 100);
    ASSERT_EQ(w->size(), QSize(313, 96));
    // Local y 94 is in the bottom zone of the 96-high window; the moves below drag the bottom edge
    // up toward the top.
    cursor = {300, 100 + 94};  // bottom zone
    sendMouse(w, QEvent::MouseButtonPress, {200, 94}, cursor, Qt::LeftButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseMove, {200, 94}, {300, 111}, Qt::NoButton, Qt::LeftButton);
    // Global 111 is 11 pixels below the top at 100, and 11 x 15 = 165 twips.
    EXPECT_EQ(w->height(), 11);  // 165 twips > 150: taken
    sendMouse(w, QEvent::MouseMove, {200, 10}, {300, 110}, Qt::NoButton, Qt::LeftButton);
    // A height of 10 pixels would be two zones, so the move is refused and the edge keeps its last
    // height.
    EXPECT_EQ(w->height(), 11) << "10 pixels is two zones: the edge stays";
    sendMouse(w, QEvent::MouseMove, {200, 10}, {300, 60}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(w->height(), 11);
    sendMouse(w, QEvent::MouseButtonRelease, {200, 10}, {300, 60}, Qt::LeftButton, Qt::NoButton);
}

TEST_F(UnopenedDiagramWindows, AtTwelveTwipsPerPixelEveryWindowIsLargerThanItsDiagram)
{
    // At 12 instead of 15 twips per pixel, the twip design sizes come to about 1.25 times as many
    // pixels (KM: 274 becomes about 342), while each diagram keeps its pixel size, so every window
    // outgrows its diagram.
    twips::setScreenPerPixel(12, 12);
    for (const Case& c : kCases) {
        ModelWindow* w = load(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_GT(w->width(), c.diagram.width()) << c.name;
        EXPECT_GT(w->height(), c.diagram.height()) << c.name;
        EXPECT_EQ(w->diagram().size(), c.diagram) << c.name << ": the diagram keeps its pixels";
        testsupport::unloadAllWindows();
    }
}
