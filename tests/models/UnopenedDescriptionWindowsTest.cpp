// The 41 description windows that nothing opens: each loads by name with its design geometry,
// and the behaviour that sets them apart (shrink and F2, the saved size in Tag, focus order,
// key preview, stacking, presses on the diagram and the minimum size) holds window by window.
#include "ModelWindowTestSupport.h"

#include "models/catalogue/Catalogue.h"
#include "platform/WindowGeometry.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <set>
#include <string_view>

using namespace catalogue;
using modeltest::sendKey;
using modeltest::sendMouse;

namespace {

// The design geometry, in twips, as the layout tables give it.
struct Design
{
    // Form name passed to Forms::load and catalogue::find, so it must match the form's registered
    // name exactly, including case such as "defcon" and "TQM".
    const char* name;
    // The outer window size in twips; px turns it into the pixel size outerPixels reports, e.g.
    // EurekaProcess 11700 x 3630 is 780 x 242.
    int width, height;                           // the window
    // Picture1's box; left and top are zero except for NPV (360, 120) and SupplyDemand (top 360),
    // which the shrink cases treat apart.
    int pictureLeft, pictureTop, pictureWidth, pictureHeight;
    // Text1's box; where textTop lies below pictureHeight the description drops out of view after
    // a shrink to the picture.
    int textLeft, textTop, textWidth, textHeight;
};

// One row per description window, 41 in all, and the loops in the tests below run over every row.
constexpr Design kDesigns[] = {
    {"EurekaProcess", 11700, 3630, 0, 0, 8520, 3600, 8520, 120, 2895, 3255},
    {"TheoryBusiness", 12855, 6165, 0, 0, 9960, 6120, 9960, 240, 2775, 5775},
    {"ValueChain", 13485, 11745, 0, 0, 13500, 10590, 840, 9720, 12015, 1455},
    {"CoreCompetencies", 9705, 7425, 0, 0, 6195, 7350, 6360, 1560, 3135, 4575},
    {"ChangeQuadrants", 7335, 7920, 0, 0, 7335, 5250, 120, 5280, 7095, 2535},
    {"JIT", 5970, 8190, 0, 0, 6000, 5745, 120, 5880, 5535, 2175},
    {"Jidoka", 6120, 6105, 0, 0, 6075, 3690, 120, 3840, 5775, 2055},
    {"DistinctCapabilities", 8550, 7260, 0, 0, 8610, 5355, 120, 5520, 8295, 1575},
    {"MarketDriven", 10215, 8595, 0, 0, 10290, 6375, 120, 6600, 9975, 1815},
    {"CompetitiveStrategies", 5550, 6705, 0, 0, 5550, 3540, 120, 3840, 5175, 2655},
    {"HorizontalIntegration", 5535, 5520, 0, 0, 5535, 2415, 120, 2520, 5175, 2655},
    {"GameTheory", 8100, 7155, 0, 0, 8115, 4665, 240, 4800, 7575, 2055},
    {"GapAnalysis", 10635, 8865, 0, 0, 10650, 6105, 360, 6240, 9855, 2415},
    {"DrivingForces", 12285, 3360, 0, 0, 4260, 3360, 4320, 120, 7815, 3015},
    {"SignallingTheory", 11415, 5055, 0, 0, 5475, 5055, 5520, 120, 5775, 4815},
    {"BalanceSheet", 11970, 7290, 0, 0, 6390, 8400, 6600, 120, 5175, 6975},
    {"PL", 11265, 5400, 0, 0, 6330, 5400, 6480, 120, 4575, 5055},
    {"CashFlow", 12855, 4485, 0, 0, 5100, 4530, 5160, 120, 7575, 4215},
    {"ActivityBasedCosting", 8520, 10170, 0, 0, 8520, 5850, 120, 6000, 8175, 3975},
    {"IRR", 10890, 3825, 0, 0, 4770, 3840, 4800, 120, 6015, 3495},
    {"NPV", 10260, 3330, 360, 120, 2400, 690, 3000, 240, 7095, 2775},
    {"WebEquity", 8820, 4185, 0, 0, 8835, 810, 120, 960, 8535, 2895},
    {"ProfitMarginAnalysis", 12150, 3555, 0, 0, 4395, 3555, 4440, 120, 7575, 3255},
    {"SupplyDemand", 12750, 3945, 0, 360, 4530, 3345, 4680, 120, 7935, 3735},
    {"LafferCurve", 10140, 2760, 0, 0, 3960, 2760, 4080, 120, 5895, 2535},
    {"CostBenefitAnalysis", 12315, 4110, 0, 0, 6315, 4110, 6360, 120, 5775, 3735},
    {"BigMacIndex", 10800, 8355, 0, 0, 5595, 8370, 5760, 1080, 4935, 6495},
    {"TPB", 7890, 7530, 0, 0, 7920, 3405, 120, 3480, 7575, 3855},
    {"SEVENLATERALRELATIONSHIPS", 7305, 10530, 0, 0, 7305, 6465, 240, 6600, 6615, 3855},
    {"FiveConfigurations", 14160, 5535, 0, 0, 7245, 5550, 7320, 120, 6735, 5295},
    {"ExtTARGETING", 11235, 6945, 0, 0, 7425, 6960, 7560, 960, 3495, 5295},
    {"TechTopology", 13815, 6150, 0, 0, 7320, 6195, 7440, 120, 6255, 5895},
    {"TRANSILIENCEMAPS", 10965, 11385, 0, 0, 6540, 4290, 120, 4440, 10695, 6735},
    {"IncrementalToRadical", 9435, 8835, 0, 0, 9465, 4515, 120, 4560, 9255, 3855},
    {"COOPETITION", 13455, 11400, 0, 0, 7515, 7005, 120, 7080, 13215, 4215},
    {"SignalStrength", 12105, 6075, 0, 0, 12120, 3720, 120, 3960, 11775, 1935},
    {"RiskDimensionsGeneric", 10125, 5535, 0, 0, 10125, 3075, 120, 3120, 9855, 2295},
    {"RiskManagementBenefits", 9870, 5565, 0, 0, 9870, 3075, 120, 3120, 9615, 2415},
    {"RiskManagementResponsibilities", 12120, 6795, 0, 0, 12150, 4035, 120, 4200, 11775, 2295},
    {"defcon", 11700, 4200, 0, 0, 11745, 690, 120, 840, 11415, 3135},
    {"TQM", 12090, 5250, 0, 0, 5085, 2385, 120, 2520, 11895, 2175},
};

// Pixels of a twips value at the test screen's 15 twips per pixel.
constexpr int px(int twipsValue) { return twipsValue / 15; }

// Each value is divided separately with integer division, which drops any remainder, e.g. NPV's
// picture 360, 120, 2400, 690 becomes 24, 8, 160, 46.
QRect pixelRect(int left, int top, int width, int height)
{
    return {px(left), px(top), px(width), px(height)};
}

// Height comes first, then width, the order Tag holds: EurekaProcess gives "3630,11700", and
// ValueChain's design gives the "11745,13485" checked later.
QString tagOf(int width, int height)
{
    return QString::number(height) + QLatin1Char(',') + QString::number(width);
}

// The size is compared in pixels against px of the twips tables, so a mismatch of under 15 twips
// cannot show here.
QSize outerPixels(const ModelWindow* w) { return geometry::outerRect(w).size(); }

// Loaded by its form name alone, as any layer of the program can, and shown without any
// opener's extras (nothing in the program opens these windows).
ModelWindow* open(const char* name)
{
    // qobject_cast yields null both when no form has that name and when the form is not a
    // ModelWindow, so the callers' single ASSERT_NE covers both.
    auto* w = qobject_cast<ModelWindow*>(Forms::load(QString::fromLatin1(name)));
    if (w)
        w->show();
    return w;
}

// The next control that Tab would reach after `from` (the window itself is a stop too).
QWidget* nextTabStop(QWidget* from)
{
    // Walks the focus chain until it wraps back to `from`, skipping widgets without the Tab bit
    // and the top-level window; null when no other stop exists.
    for (QWidget* n = from->nextInFocusChain(); n != from; n = n->nextInFocusChain()) {
        if ((n->focusPolicy() & Qt::TabFocus) && n != from->window())
            return n;
    }
    return nullptr;
}

void doubleClickDescription(ModelWindow* w)
{
    // The double-click goes to the viewport, because a scroll area receives its mouse input there
    // rather than on Text1 itself.
    sendMouse(w->Text1()->viewport(), QEvent::MouseButtonDblClick, {5, 5}, {0, 0},
              Qt::LeftButton, Qt::LeftButton);
}

class UnopenedDescriptionWindows : public modeltest::WindowTest
{
protected:
    // The cursor override's lambdas capture `this`, so it is cleared before the fixture goes away;
    // otherwise a later read or placement would reach a destroyed fixture.
    void TearDown() override
    {
        geometry::setCursorOverride({});
        WindowTest::TearDown();
    }

    // The cursor the drag reads and places, in screen pixels.
    void trackCursor()
    {
        // Reads return the member and placements overwrite it, so a cursor the drag code moves is
        // what the next read sees.
        geometry::setCursorOverride([this] { return cursor; }, [this](QPoint p) { cursor = p; });
    }

    // Opens `name` at 100, 100 and presses the left button at `local` of the window or of one
    // of its controls (`part`), with the cursor there.
    ModelWindow* openAndPress(const char* name, QWidget* (*part)(ModelWindow*), QPoint local)
    {
        // The window must be shown and placed before the cursor is worked out, since mapTo and the
        // 100, 100 origin depend on where it sits.
        ModelWindow* w = open(name);
        if (!w)
            return nullptr;  // the caller asserts
        // A fixed origin makes the expected rectangles in the drag tests absolute, e.g. NPV moved
        // by 30, 40 lands at 130, 140.
        w->move(100, 100);
        QWidget* target = part(w);
        // Window-relative point plus the window's origin: a press at 2, 2 in NPV's picture, which
        // sits at 24, 8, puts the cursor at 126, 110.
        cursor = target->mapTo(w, local) + QPoint(100, 100);
        // The press carries the same global point that the override reports, so the drag starts
        // from a consistent cursor.
        sendMouse(target, QEvent::MouseButtonPress, local, cursor, Qt::LeftButton, Qt::LeftButton);
        return w;
    }

    // These three selectors pick the widget that openAndPress presses on; description uses the
    // viewport for the same reason doubleClickDescription does.
    static QWidget* window(ModelWindow* w) { return w; }
    static QWidget* picture(ModelWindow* w) { return w->Picture1(); }
    static QWidget* description(ModelWindow* w) { return w->Text1()->viewport(); }

    // Screen-pixel cursor, set by openAndPress and then moved by the drag code through the
    // override's setter.
    QPoint cursor;
};

} // namespace

TEST_F(UnopenedDescriptionWindows, EachOpensByNameWithItsDesignGeometry)
{
    for (const Design& d : kDesigns) {
        // The catalogue row must exist, and an opener kind of None is what marks the window as one
        // nothing opens.
        const CatalogueRow* row = find(d.name);
        ASSERT_NE(row, nullptr) << d.name;
        EXPECT_EQ(row->opener.kind, OpenerKind::None) << d.name;
        ModelWindow* w = open(d.name);
        ASSERT_NE(w, nullptr) << d.name;
        // The whole outer size is checked against the design, e.g. 11700 x 3630 twips gives 780 x
        // 242 pixels.
        EXPECT_EQ(outerPixels(w), QSize(px(d.width), px(d.height))) << d.name;
        EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint) << d.name;
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(row->caption)) << d.name;
        EXPECT_EQ(w->Picture1()->geometry(),
                  pixelRect(d.pictureLeft, d.pictureTop, d.pictureWidth, d.pictureHeight))
            << d.name;
        EXPECT_EQ(w->Text1()->geometry(), pixelRect(d.textLeft, d.textTop, d.textWidth,
                                                    d.textHeight))
            << d.name;
        // The diagram's size is checked against the catalogue row, not against the picture box in
        // kDesigns, since the two can differ.
        EXPECT_EQ(w->diagram().size(), QSize(row->diagramWidth, row->diagramHeight)) << d.name;
        EXPECT_TRUE(w->Tag().isEmpty()) << d.name;
        EXPECT_TRUE(w->KeyPreview()) << d.name << ": every window sees the keys first";
        EXPECT_EQ(w->Text1()->font().family().toLower(), "arial") << d.name;
        EXPECT_FALSE(w->Text1()->isReadOnly()) << d.name;
        // Unloading inside the loop keeps each iteration's load independent of the previous
        // window.
        testsupport::unloadAllWindows();
    }
}

TEST_F(UnopenedDescriptionWindows, ShrinkStoresTheSizeAndF2BringsItBack)
{
    for (const Design& d : kDesigns) {
        ModelWindow* w = open(d.name);
        ASSERT_NE(w, nullptr) << d.name;
        const QSize design(px(d.width), px(d.height));
        // With Tag still empty, F2 leaves the window at its design size.
        sendKey(w->Text1(), Qt::Key_F2);  // nothing stored yet
        EXPECT_EQ(outerPixels(w), design) << d.name;

        const QPoint place = w->pos();
        // The double-click records the design size in Tag, shrinks the window to the picture's
        // size and keeps its position.
        doubleClickDescription(w);
        EXPECT_EQ(w->Tag(), tagOf(d.width, d.height)) << d.name;
        EXPECT_EQ(outerPixels(w), QSize(px(d.pictureWidth), px(d.pictureHeight))) << d.name;
        EXPECT_EQ(w->pos(), place) << d.name;
        // Only where the description reaches into the picture box does part of it stay in view.
        const bool textInView = w->rect().intersects(w->Text1()->geometry());
        // ValueChain's text starts at 9720 twips, above its picture's 10590 height, so part of it
        // stays inside the shrunk window; JIT's text starts at 5880, below its 5745 picture.
        EXPECT_EQ(textInView, std::string_view(d.name) == "ValueChain") << d.name;

        // F2 restores whether Picture1 or Text1 receives it.
        sendKey(w->Picture1(), Qt::Key_F2);
        EXPECT_EQ(outerPixels(w), design) << d.name;
        sendKey(w->Text1(), Qt::Key_F2);  // Tag stays: the same size again
        EXPECT_EQ(outerPixels(w), design) << d.name;
        EXPECT_EQ(w->Tag(), tagOf(d.width, d.height)) << d.name;
        testsupport::unloadAllWindows();
    }
}

// Calls ShrinkToDiagram directly and reads Width and Height in twips, so the expectations avoid
// the truncation px would add.
TEST_F(UnopenedDescriptionWindows, ShrinkChangesOnlyTheSizeTheTablesName)
{
    // Window, its size after a double-click on the description (twips, W x H).
    const struct { const char* name; int width, height; } cases[] = {
        {"BalanceSheet", 6390, 8400},   // narrower, 1110 taller: the whole diagram shows
        {"NPV", 2400, 690},             // the box's size, though it sits at 360, 120
        {"SupplyDemand", 4530, 3345},   // the box keeps its design size
        {"HorizontalIntegration", 5535, 2415},
        {"ChangeQuadrants", 7335, 5250},
        {"JIT", 6000, 5745},            // wider than designed
        {"DistinctCapabilities", 8610, 5355},
        {"defcon", 11745, 690},
        {"TQM", 5085, 2385},
        {"CashFlow", 5100, 4530},       // 45 taller than designed
    };
    for (const auto& c : cases) {
        ModelWindow* w = open(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        w->ShrinkToDiagram();
        EXPECT_FLOAT_EQ(w->Width(), c.width) << c.name;
        EXPECT_FLOAT_EQ(w->Height(), c.height) << c.name;
        testsupport::unloadAllWindows();
    }
}

TEST_F(UnopenedDescriptionWindows, ValueChainSecondShrinkStoresTheShrunkSize)
{
    ModelWindow* w = open("ValueChain");
    ASSERT_NE(w, nullptr);
    doubleClickDescription(w);
    // The first double-click stores the design size, height first.
    EXPECT_EQ(w->Tag(), "11745,13485");
    doubleClickDescription(w);  // the description's top still shows over the diagram
    // The second stores the shrunk size, which is Picture1's 13500 x 10590, because the
    // description still shows.
    EXPECT_EQ(w->Tag(), "10590,13500");
    sendKey(w->Text1(), Qt::Key_F2);
    // F2 now returns to the stored shrunk size: 13500 / 15 = 900 and 10590 / 15 = 706.
    EXPECT_EQ(outerPixels(w), QSize(900, 706));
}

TEST_F(UnopenedDescriptionWindows, ValueChainDescriptionLiesInFrontOfTheDiagram)
{
    ModelWindow* w = open("ValueChain");
    ASSERT_NE(w, nullptr);
    // A point just inside the description's top-left, which the next line confirms also lies
    // inside the picture.
    const QPoint overlap = w->Text1()->geometry().topLeft() + QPoint(20, 10);
    ASSERT_TRUE(w->Picture1()->geometry().contains(overlap));
    QWidget* top = w->childAt(overlap);
    ASSERT_NE(top, nullptr);
    // childAt returns the topmost widget, so finding Text1 or its viewport there proves the
    // description is stacked above the picture.
    EXPECT_TRUE(top == w->Text1() || w->Text1()->isAncestorOf(top));
}

TEST_F(UnopenedDescriptionWindows, FocusOrderAndColoursAfterLoad)
{
    // Windows whose description takes the first focus; in every other window Picture1 does.
    const std::set<std::string_view> textFirst = {"MarketDriven", "SEVENLATERALRELATIONSHIPS",
                                                  "SignalStrength"};
    const std::set<std::string_view> windowColour = {"EurekaProcess", "TheoryBusiness"};
    const std::set<std::string_view> verticalBar = {"JIT", "Jidoka", "DistinctCapabilities",
                                                    "MarketDriven"};
    for (const Design& d : kDesigns) {
        ModelWindow* w = open(d.name);
        ASSERT_NE(w, nullptr) << d.name;
        // The casts give both branches of the conditional one pointer type.
        QWidget* first = textFirst.count(d.name) ? static_cast<QWidget*>(w->Text1())
                                                 : w->Picture1();
        QWidget* second = first == w->Picture1() ? static_cast<QWidget*>(w->Text1())
                                                 : w->Picture1();
        EXPECT_EQ(w->focusWidget(), first) << d.name;
        EXPECT_EQ(nextTabStop(first), second) << d.name;
        // Only the two windows in windowColour use kWindowColour; every other window is expected
        // to be white.
        EXPECT_EQ(w->BackColor(), windowColour.count(d.name) ? kWindowColour : kWhite) << d.name;
        EXPECT_EQ(w->Text1()->verticalScrollBarPolicy(),
                  verticalBar.count(d.name) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff)
            << d.name;
        testsupport::unloadAllWindows();
    }
}

TEST_F(UnopenedDescriptionWindows, TypedKeysReachTheDescriptionOnlyWhereItHasTheFocus)
{
    // SignalStrength starts with focus on its description and TQM on its picture, so only the
    // first should change its text.
    for (const char* name : {"SignalStrength", "TQM"}) {
        ModelWindow* w = open(name);
        ASSERT_NE(w, nullptr) << name;
        const QString before = w->Text1()->toPlainText();
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        // The key goes to whatever holds the focus, and its text "x" is what an editable Text1
        // would insert.
        QCoreApplication::sendEvent(w->focusWidget(), &typed);
        EXPECT_EQ(w->Text1()->toPlainText() != before, std::string_view(name) == "SignalStrength")
            << name;
        testsupport::unloadAllWindows();
    }
}

TEST_F(UnopenedDescriptionWindows, F1InTheDescriptionClosesEveryWindow)
{
    for (const Design& d : kDesigns) {
        ModelWindow* w = open(d.name);
        ASSERT_NE(w, nullptr) << d.name;
        w->Text1()->setFocus();
        sendKey(w->Text1(), Qt::Key_F1);
        // The window must be gone from Forms as soon as F1 is handled, before any event
        // processing.
        EXPECT_EQ(Forms::find(QString::fromLatin1(d.name)), nullptr) << d.name;
        // Flushes the pending deferred deletions so the closed window is destroyed before the
        // reload.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelWindow* again = open(d.name);  // the next load starts from the design
        ASSERT_NE(again, nullptr) << d.name;
        EXPECT_EQ(outerPixels(again), QSize(px(d.width), px(d.height))) << d.name;
        EXPECT_TRUE(again->Tag().isEmpty()) << d.name;
        testsupport::unloadAllWindows();
    }
}

TEST_F(UnopenedDescriptionWindows, EurekaProcessOpensCentred)
{
    ModelWindow* w = open("EurekaProcess");
    ASSERT_NE(w, nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect outer = geometry::outerRect(w);
    // One pixel of slack on each axis allows for halving an odd difference between screen and
    // window sizes.
    EXPECT_LE(std::abs(outer.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(outer.center().y() - screen.center().y()), 1);
}

TEST_F(UnopenedDescriptionWindows, APressOnTheDiagramMovesOrResizesAsOnTheWindow)
{
    // The drag reads and places the cursor through the fixture, so the moves below take effect
    // only through this override.
    trackCursor();
    // Window, press offset inside Picture1 (pixels), then the cursor's move; the expected
    // outer rectangle relative to the window's start at 100, 100.
    const struct {
        const char* name;
        QPoint pressInPicture;
        QPoint moveBy;
        QRect expected;
    } cases[] = {
        {"NPV", {2, 2}, {30, 40}, {130, 140, 684, 222}},                 // clear of every zone
        {"TQM", {2, 80}, {-20, 0}, {80, 100, 826, 350}},                 // left zone: wider
        {"ChangeQuadrants", {487, 100}, {40, 0}, {100, 100, 529, 528}},  // right zone
        {"PL", {200, 1}, {0, -10}, {100, 90, 751, 370}},                 // top zone
    };
    for (const auto& c : cases) {
        ModelWindow* w = openAndPress(c.name, picture, c.pressInPicture);
        ASSERT_NE(w, nullptr) << c.name;
        // A press on the picture must start a drag as a press on the window would.
        ASSERT_TRUE(w->dragging()) << c.name;
        const QPoint to = cursor + c.moveBy;
        // The local position stays at the press point; only the global position changes, and that
        // is the one the drag is expected to follow.
        sendMouse(w->Picture1(), QEvent::MouseMove, c.pressInPicture, to, Qt::NoButton,
                  Qt::LeftButton);
        EXPECT_EQ(geometry::outerRect(w), c.expected) << c.name;
        sendMouse(w->Picture1(), QEvent::MouseButtonRelease, c.pressInPicture, to,
                  Qt::LeftButton, Qt::NoButton);
        // Releasing the button ends the drag.
        EXPECT_FALSE(w->dragging()) << c.name;
        testsupport::unloadAllWindows();
    }
}

TEST_F(UnopenedDescriptionWindows, APressOnTheDescriptionNeverDrags)
{
    trackCursor();
    ModelWindow* w = openAndPress("JIT", description, {3, 3});
    ASSERT_NE(w, nullptr);
    // The description keeps the press for itself: no drag starts and the window stays at 100, 100.
    EXPECT_FALSE(w->dragging());
    EXPECT_EQ(w->pos(), QPoint(100, 100));
}

TEST_F(UnopenedDescriptionWindows, AnEdgeDragStopsShortOfTenPixels)
{
    trackCursor();
    // Window, press point on the bare background (window pixels), the moves, the size after
    // each move.
    const struct {
        const char* name;
        QPoint press;
        std::vector<QPoint> moves;
        std::vector<QSize> sizes;
    } cases[] = {
        // NPV's left edge: 684 wide; 670 to the right leaves 14, 680 would leave 4.
        {"NPV", {1, 150}, {{770, 250}, {780, 250}, {795, 250}}, {{14, 222}, {14, 222}, {14, 222}}},
        // defcon's bottom edge: 280 high; the bottom may come up to 11 pixels, not to 10.
        {"defcon", {300, 279}, {{400, 111}, {400, 110}, {400, 50}}, {{780, 11}, {780, 11}, {780, 11}}},
    };
    for (const auto& c : cases) {
        ModelWindow* w = openAndPress(c.name, window, c.press);
        ASSERT_NE(w, nullptr) << c.name;
        ASSERT_TRUE(w->dragging()) << c.name;
        for (size_t i = 0; i < c.moves.size(); ++i) {
            // Moves are sent with global positions only and the local point held at the press, as
            // in the picture drag test.
            sendMouse(w, QEvent::MouseMove, c.press, c.moves[i], Qt::NoButton, Qt::LeftButton);
            EXPECT_EQ(outerPixels(w), c.sizes[i]) << c.name << " move " << i;
        }
        sendMouse(w, QEvent::MouseButtonRelease, c.press, c.moves.back(), Qt::LeftButton,
                  Qt::NoButton);
        testsupport::unloadAllWindows();
    }
}

TEST_F(UnopenedDescriptionWindows, AfterAShrinkAnEnlargedWindowStoresItsNewSize)
{
    ModelWindow* w = open("PL");
    ASSERT_NE(w, nullptr);
    w->ShrinkToDiagram();
    // 9000 twips is wider than PL's text left of 6480, so the description is in view again, which
    // the next line asserts.
    w->setWidth(9000);  // as an edge drag would, until the description shows again
    ASSERT_TRUE(w->rect().intersects(w->Text1()->geometry()));
    doubleClickDescription(w);
    // This time the double-click stores the current size, 5400 high and 9000 wide, not the design
    // size.
    EXPECT_EQ(w->Tag(), "5400,9000");
    w->RestoreFromTag();
    // Restoring from that Tag gives 9000 / 15 = 600 by 5400 / 15 = 360 pixels.
    EXPECT_EQ(outerPixels(w), QSize(600, 360));
}
