/*
 * Checks how a FlowShape node draws, stores and reports itself: the pen width each kind leaves,
 * the range Shape accepts, the cut (mask) kept by kinds that draw no outline, text printed over
 * old text until a redraw, the order of change signals, which properties are written, copies made
 * from the template, the Resize signal, mouse routing through the cut, drawing on hold, and font
 * changes. Most tests build a node with templateNode() and then compare its pixels through
 * surface().image() and its cut through mask(). The mouse tests share one log: the host's event
 * filter and the node's signals both append to it, so the order of events across node and host can
 * be checked as one list.
 */
#include "platform/Canvas.h"
#include "support/TestSupport.h"
#include "controls/FlowShape.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every node here reads and writes its properties against this same ambient font, so values
// compared across nodes start from one base.
QFont ambient() { return Canvas::makeFont(QStringLiteral("Arial"), 8.25); }

// A node made like the workspace's nodes: from the template's stored properties.
std::unique_ptr<FlowShape> templateNode()
{
    std::unique_ptr<FlowShape> node(new FlowShape);
    node->ReadProperties(FlowShape::templateProperties(ambient()), ambient());
    // 71 x 34 is the template's own size (checked in
    // NewNodeFromTheTemplateCarriesItsStoredProperties), so points such as (35, 17) or (36, 1)
    // used below fall inside the node.
    node->Move(0, 0, 71, 34);
    return node;
}

// Counts pixels whose grey level is below 100 in an inclusive rectangle, which must lie inside the
// image; QRect(20, 5, 30, 24) covers x 20..49 and y 5..28, 720 pixels in all.
int darkPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=
    // rather than <.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    return count;
}

} // namespace

TEST(FlowShape, DrawWidthIsOneAfterKindFiveAndTwoOtherwise)
{
    auto node = templateNode();
    // Kinds 6 and -1 draw no outline, yet they still leave a width of 2: only kind 5 gives 1.
    for (int shape : {0, 1, 2, 3, 4, 5, 6, -1}) {
        node->setShape(shape);
        EXPECT_EQ(node->DrawWidth(), shape == 5 ? 1 : 2) << "kind " << shape;
    }
}

TEST(FlowShape, ShapeOutOfTheSixteenBitRangeIsRefused)
{
    auto node = templateNode();
    node->setShape(3);
    // Snapshots taken before the refused calls, so the checks after them show that nothing was
    // redrawn or recut.
    const QImage before = node->surface().image();
    const QRegion maskBefore = node->mask();
    QSignalSpy changed(node.get(), &FlowShape::propertyChanged);
    // 32768 is one past the top of the 16-bit range, -32769 one below its foot, and 70000 far
    // above it; each must return false and leave Shape at 3.
    for (qint64 bad : {qint64(70000), qint64(32768), qint64(-32769)}) {
        EXPECT_FALSE(node->setShape(bad)) << bad;
        EXPECT_EQ(node->Shape(), 3);
    }
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(node->surface().image(), before);
    EXPECT_EQ(node->mask(), maskBefore);
    // -32768, the lowest 16-bit value, is still accepted.
    EXPECT_TRUE(node->setShape(-32768));
}

TEST(FlowShape, KindsWithoutAnOutlineKeepThePreviousCut)
{
    auto node = templateNode();
    node->setShape(3);
    const QRegion diamond = node->mask();
    // A title gives text to find in the middle of the node, so each kind without an outline is
    // shown to print its texts.
    node->setTitle(QStringLiteral("X"));
    for (int shape : {6, 255, -1}) {
        node->setShape(shape);
        EXPECT_EQ(node->mask(), diamond) << shape;
        // Cleared to the back colour, with only the caption text drawn: no outline at the edge.
        const QImage img = node->surface().image();
        // (36, 1) is the middle of the top edge, where an outline would run; it must hold the
        // template's back colour.
        EXPECT_EQ(img.pixel(36, 1), vb::toQColor(0xE0E0E0).rgb()) << shape;
        EXPECT_GT(darkPixels(img, QRect(20, 5, 30, 24)), 0) << "caption printed for " << shape;
    }
}

TEST(FlowShape, EmptyOutlineNeverShowsAsABareRectangle)
{
    QWidget host;
    host.resize(100, 100);
    // The host owns the node and deletes it with itself.
    auto* node = new FlowShape(&host);
    node->ReadProperties(FlowShape::templateProperties(ambient()), ambient());
    node->Move(10, 10, 1, 1);
    node->setShape(3);  // a 1 x 1 diamond covers no pixel
    // An empty QRegion given to QWidget::setMask removes the mask and shows the whole rectangle,
    // so the cut must be non-empty yet lie wholly outside rect().
    ASSERT_FALSE(node->mask().isEmpty());
    EXPECT_FALSE(node->mask().intersects(node->rect()));
}

TEST(FlowShape, TitlePrintsOverTheOldOneUntilTheNextRedraw)
{
    auto node = templateNode();
    node->setShape(1);
    // x 5..65 and y 5..28 of the 71 x 34 node, clear of its outline.
    const QRect textArea(5, 5, 61, 24);
    const int blank = darkPixels(node->surface().image(), textArea);
    node->setTitle(QStringLiteral("Wide title"));
    const int first = darkPixels(node->surface().image(), textArea);
    EXPECT_GT(first, blank);
    node->setTitle(QStringLiteral("i"));
    // setTitle prints the new text over the old without clearing, so the short "i" cannot lower
    // the count of dark pixels.
    EXPECT_GE(darkPixels(node->surface().image(), textArea), first) << "the old title stays";
    node->ShapeControl();
    EXPECT_LT(darkPixels(node->surface().image(), textArea), first) << "cleared by the redraw";
}

TEST(FlowShape, SettersReportAndDrawAsTheirMemberSays)
{
    auto node = templateNode();
    node->setShape(1);
    QSignalSpy changed(node.get(), &FlowShape::propertyChanged);
    const QImage before = node->surface().image();
    node->setControlData(QStringLiteral("payload"));
    EXPECT_EQ(node->surface().image(), before) << "ControlData draws nothing";
    EXPECT_EQ(node->ControlData(), QStringLiteral("payload"));
    node->setCaption(QStringLiteral("Caption"));
    node->setTitle(QStringLiteral("Title"));
    node->setFillColor(0x00FF00);
    // Each recorded signal's first argument is the name of the property that changed, gathered in
    // the order the setters ran.
    const QStringList names = [&] {
        QStringList out;
        for (const auto& args : changed)
            out << args.at(0).toString();
        return out;
    }();
    EXPECT_EQ(names, QStringList({"ControlData", "Caption", "Title", "FillColor"}));
    // A new FillColor shows only at the next redraw of the outline.
    EXPECT_EQ(node->surface().image().pixel(3, 30), qRgb(255, 255, 255));
    node->ShapeControl();
    EXPECT_EQ(node->surface().image().pixel(3, 30), qRgb(0, 255, 0));
}

TEST(FlowShape, PSetIsRelativeToTheDrawingPosition)
{
    auto node = templateNode();
    node->setDrawWidth(1);
    node->setCurrentX(10);
    node->setCurrentY(20);
    // PSet_ adds CurrentX and CurrentY to its point: (0, 0) lands on (10, 20) and (5, 1) on (15,
    // 21).
    node->PSet_(0, 0, 0x0000FF);
    EXPECT_EQ(node->Point(10, 20), 0x0000FF);
    node->PSet_(5, 1, 0xFF0000);
    EXPECT_EQ(node->Point(15, 21), 0xFF0000);
    // A point outside the surface reads as -1.
    EXPECT_EQ(node->Point(-1, 0), -1);
}

TEST(FlowShape, AStoreWithoutKeysGivesTheDefaults)
{
    FlowShape node;
    node.ReadProperties(PropertyBag(), ambient());
    EXPECT_EQ(node.Shape(), 0);
    EXPECT_TRUE(node.Title().isEmpty());
    EXPECT_TRUE(node.Caption().isEmpty());
    EXPECT_EQ(node.FontName(), QStringLiteral("MS Sans Serif"));
    EXPECT_FLOAT_EQ(node.FontSize(), 8.0f);
    EXPECT_EQ(node.BackColor(), 0x8000000Fu);
    EXPECT_EQ(node.ForeColor(), 0x80000012u);
    EXPECT_EQ(node.FillStyle(), Canvas::kFillTransparent);
    EXPECT_TRUE(node.FontTransparent());
    EXPECT_EQ(node.DrawWidth(), 2) << "the closing redraw uses a 2-pixel pen";
}

TEST(FlowShape, WritingStoresOnlyWhatDiffersFromTheDefaults)
{
    FlowShape node;
    node.ReadProperties(PropertyBag(), ambient());
    PropertyBag bag;
    node.WriteProperties(bag, ambient());
    EXPECT_FALSE(bag.contains(QStringLiteral("FontName")));
    EXPECT_FALSE(bag.contains(QStringLiteral("FontSize")));
    EXPECT_FALSE(bag.contains(QStringLiteral("Shape")));
    // DrawWidth 2 is left by the redraw and differs from its default of 1.
    EXPECT_EQ(bag.read(QStringLiteral("drawwidth"), 1).toInt(), 2);

    // Keys left out of the bag fall back to their defaults when read, so the copy ends with the
    // same font as the original.
    FlowShape copy;
    copy.ReadProperties(bag, ambient());
    EXPECT_EQ(copy.FontName(), QStringLiteral("MS Sans Serif"));
    EXPECT_FLOAT_EQ(copy.FontSize(), 8.0f);
}

TEST(FlowShape, NewNodeFromTheTemplateCarriesItsStoredProperties)
{
    QWidget workspace;
    workspace.resize(400, 300);
    FlowShape* tmpl = FlowShape::createTemplate(&workspace, ambient());
    EXPECT_TRUE(tmpl->isHidden());
    // The template is built hidden, at (219, 6) with the 71 x 34 size, as element 0 of its array.
    EXPECT_EQ(tmpl->geometry(), QRect(219, 6, 71, 34));
    EXPECT_EQ(tmpl->objectName(), QStringLiteral("FlowShape1"));
    EXPECT_EQ(tmpl->Index(), 0);

    // The copy gets the template's parent and the index passed in, while its geometry and stored
    // properties come from the template.
    FlowShape* node = FlowShape::loadElement(*tmpl, 1, ambient());
    EXPECT_EQ(node->parentWidget(), &workspace);
    EXPECT_EQ(node->Index(), 1);
    EXPECT_TRUE(node->isHidden());
    EXPECT_EQ(node->geometry(), tmpl->geometry());
    EXPECT_EQ(node->BackColor(), 0xE0E0E0u);
    EXPECT_EQ(node->ForeColor(), 0u);
    EXPECT_EQ(node->FillColor(), 0xFFFFFFu);
    EXPECT_EQ(node->FillStyle(), Canvas::kFillSolid);
    EXPECT_EQ(node->FontName(), QStringLiteral("MS Sans Serif"));
    EXPECT_FLOAT_EQ(node->FontSize(), 8.25f);
    EXPECT_EQ(node->Shape(), 0);
    EXPECT_TRUE(node->FontTransparent());

    PropertyBag fromTemplate, fromNode;
    tmpl->WriteProperties(fromTemplate, ambient());
    node->WriteProperties(fromNode, ambient());
    // Key lists are compared first, so a key written by only one side fails even where every
    // shared value matches.
    EXPECT_EQ(fromNode.keys(), fromTemplate.keys());
    for (const QString& key : fromTemplate.keys())
        EXPECT_EQ(fromNode.read(key, {}), fromTemplate.read(key, {})) << key.toStdString();
    // Drawn as a white ellipse with a dark outline on the template's grey.
    EXPECT_EQ(node->surface().image().pixel(35, 17), qRgb(255, 255, 255));
    // (35, 0), the top edge's middle, carries the dark outline.
    EXPECT_LT(qGray(node->surface().image().pixel(35, 0)), 100);
}

TEST(FlowShape, ResizingRedrawsAndThenTellsTheHost)
{
    auto node = templateNode();
    node->setShape(3);
    QSignalSpy resized(node.get(), &FlowShape::Resize);
    node->setIndex(4);
    // The widget's integer width truncates 110.05 to 110, while Width() keeps the float; the
    // Resize signal carries the node's Index, 4.
    node->setWidth(110.05f);
    ASSERT_EQ(resized.count(), 1);
    EXPECT_EQ(resized.at(0).at(0).toInt(), 4);
    EXPECT_EQ(node->width(), 110);
    EXPECT_FLOAT_EQ(node->Width(), 110.05f);
    // The diamond is recut for the new width: (55, 17), its centre, is in, and the corner (2, 2)
    // is out.
    EXPECT_TRUE(node->mask().contains(QPoint(55, 17)));
    EXPECT_FALSE(node->mask().contains(QPoint(2, 2)));
    node->Move(3, 6, 110.05f, 34);
    EXPECT_EQ(resized.count(), 1) << "moving without a new size does not resize";
    // A negative height is refused and Height() keeps 34.
    EXPECT_FALSE(node->setHeight(-1));
    EXPECT_FLOAT_EQ(node->Height(), 34);
}

class FlowShapeMouse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(200, 100);
        // Installed on the host, so any press the node lets through reaches the log as "host
        // press".
        host.installEventFilter(&filter);
        node = new FlowShape(&host);
        node->ReadProperties(FlowShape::templateProperties(ambient()), ambient());
        node->setIndex(7);
        node->Move(10, 10, 71, 34);
        node->setShape(3);
        node->show();
        // Each signal appends its name and the node's index to the log the filter also writes, so
        // one list shows the order across node and host.
        QObject::connect(node, &FlowShape::MouseDown, [this](int i, int, int, float, float) { log << QStringLiteral("MouseDown %1").arg(i); });
        QObject::connect(node, &FlowShape::MouseUp, [this](int i, int, int, float, float) { log << QStringLiteral("MouseUp %1").arg(i); });
        QObject::connect(node, &FlowShape::Click, [this](int i) { log << QStringLiteral("Click %1").arg(i); });
        QObject::connect(node, &FlowShape::DblClick, [this](int i) { log << QStringLiteral("DblClick %1").arg(i); });
        host.show();
        // QTest mouse events go to a window that is mapped; without the wait they could be lost.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    struct PressRecorder : QObject
    {
        QStringList* log = nullptr;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonPress)
                log->append(QStringLiteral("host press"));
            // Returning false lets the host go on handling the press.
            return false;
        }
    };

    QWidget host;
    PressRecorder filter;
    FlowShape* node = nullptr;
    QStringList log;

public:
    // The body runs after every member is built, so the address of log is valid here, before SetUp
    // installs the filter.
    FlowShapeMouse() { filter.log = &log; }
};

TEST_F(FlowShapeMouse, ClickOutsideTheDiamondReachesTheWorkspace)
{
    // (12, 12) in the host is (2, 2) in the node at (10, 10), outside the diamond; (46, 27) below
    // is (36, 17), near its centre.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(12, 12));  // node's corner
    EXPECT_EQ(log, QStringList({"host press"}));
    log.clear();
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(46, 27));  // node's centre
    EXPECT_EQ(log, QStringList({"MouseDown 7", "MouseUp 7", "Click 7"}));
}

TEST_F(FlowShapeMouse, DoubleClickFollowsTheClick)
{
    QTest::mouseDClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(46, 27));
    // The second press gives DblClick in place of a second MouseDown, and its release gives a
    // second MouseUp.
    EXPECT_EQ(log, QStringList({"MouseDown 7", "MouseUp 7", "Click 7", "DblClick 7", "MouseUp 7"}));
}

TEST(FlowShape, HeldDrawingEndsInThePictureAndCutOfTheFullSeries)
{
    // The same series of changes, drawn step by step and on hold: one picture, one cut, one
    // print position. Kind 7 draws no outline and keeps the cut of the last kind that did.
    for (int shape : {1, 3, 5, 7}) {
        // The series ends with ShapeControl, so both nodes finish with a full redraw whether or
        // not they were held.
        auto series = [shape](FlowShape& node) {
            node.Move(5, 5, 90.5f, 51);
            node.setShape(shape);
            node.setTitle(QStringLiteral("IF"));
            node.setCaption(QStringLiteral("step 5"));
            node.Font().setFamily(QStringLiteral("Arial"));
            node.setFillColor(0xC0FFFF);
            node.setForeColor(0x800000);
            node.ShapeControl();
        };
        auto stepped = templateNode();
        series(*stepped);
        auto held = templateNode();
        {
            // The hold lasts until the closing brace; what the node shows after that is compared
            // with the stepped node.
            FlowShape::DrawingHold hold(held.get());
            series(*held);
        }
        EXPECT_EQ(held->surface().image(), stepped->surface().image()) << "kind " << shape;
        EXPECT_EQ(held->mask(), stepped->mask()) << "kind " << shape;
        EXPECT_EQ(held->CurrentX(), stepped->CurrentX()) << "kind " << shape;
        EXPECT_EQ(held->CurrentY(), stepped->CurrentY()) << "kind " << shape;
        EXPECT_EQ(held->DrawWidth(), stepped->DrawWidth()) << "kind " << shape;
    }
}

TEST(FlowShape, NodesAlikeButForTheirCaptionsEachShowTheirOwn)
{
    // Nodes made as a chart makes them (copies of the template, drawn once their hold ends):
    // alike but for the caption. Whether a node is first painted or first read, it shows the
    // same pixels, with its own caption.
    auto source = templateNode();
    auto make = [&source](const QString& caption, int index) {
        // Made the way NodeSurfaces makes its nodes, so the results match what a chart shows.
        std::unique_ptr<FlowShape> node(FlowShape::loadElement(*source, index, ambient(), true));
        FlowShape::DrawingHold hold(node.get(), true);
        node->Move(10, 10, 71, 51);
        node->setShape(3);
        node->setTitle(QStringLiteral("IF"));
        node->setCaption(caption);
        return node;
    };
    auto paintedFirst = make(QStringLiteral("step 1"), 1);
    auto readFirst = make(QStringLiteral("step 1"), 2);
    auto other = make(QStringLiteral("step 2"), 3);
    // One node is painted first and the other read first; each must then show the other's pixels,
    // whichever way it is reached.
    const QImage painted = paintedFirst->grab().toImage();
    const QImage read = readFirst->surface().image();
    EXPECT_EQ(paintedFirst->surface().image(), read);
    EXPECT_EQ(readFirst->grab().toImage(), painted);
    // A different caption must change both the read pixels and the painted ones.
    EXPECT_NE(other->surface().image(), read) << "each node its own caption";
    EXPECT_NE(other->grab().toImage(), painted);

    // The same node drawn step by step, with no hold.
    auto stepped = templateNode();
    stepped->Move(10, 10, 71, 51);
    stepped->setShape(3);
    stepped->setTitle(QStringLiteral("IF"));
    stepped->setCaption(QStringLiteral("step 1"));
    const QRect area(0, 0, 71, 51);
    // Only the 71 x 51 area of each surface is compared.
    EXPECT_EQ(stepped->surface().image().copy(area), read.copy(area));
}

TEST(FlowShape, AFontChangeShowsEachTextOnceInTheNewFont)
{
    // A node whose texts were drawn in one font, then given another, shows what a node that
    // had the other font from the start shows: no text of the former font beneath.
    const std::pair<const char*, std::function<void(FlowShape&)>> changes[] = {
        {"Font", [](FlowShape& n) { n.setFont(Canvas::makeFont(QStringLiteral("Courier New"), 10)); }},
        {"FontName", [](FlowShape& n) { n.setFontName(QStringLiteral("Courier New")); }},
        {"FontSize", [](FlowShape& n) { n.setFontSize(12); }},
        {"FontBold", [](FlowShape& n) { n.setFontBold(true); }},
        {"FontItalic", [](FlowShape& n) { n.setFontItalic(true); }},
        {"FontUnderline", [](FlowShape& n) { n.setFontUnderline(true); }},
        {"FontStrikethru", [](FlowShape& n) { n.setFontStrikethru(true); }},
    };
    // Sized 149 x 51 so both texts fit, and the wide "WWW" gives many pixels that a stale font
    // would change.
    const auto texts = [](FlowShape& n) {
        n.Move(0, 0, 149, 51);
        n.setTitle(QStringLiteral("Title"));
        n.setCaption(QStringLiteral("Caption WWW"));
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        auto changed = templateNode();
        texts(*changed);
        // Forces a drawing in the first font before the change, so any of its text left beneath
        // would show in the comparison.
        ASSERT_FALSE(changed->surface().image().isNull());  // drawn in the first font
        change(*changed);
        // The fresh node takes the change before its texts exist, so it never draws in the first
        // font.
        auto fresh = templateNode();
        change(*fresh);
        texts(*fresh);
        EXPECT_TRUE(changed->surface().image() == fresh->surface().image());
    }
}
