// The six node kinds with titles and captions, as the workspace shows them, grabbed to a PNG
// (in $BRENLOW_GALLERY_DIR when set, else the scratch folder) so that they can be looked at.
#include "platform/Canvas.h"
#include "support/TestSupport.h"
#include "controls/FlowShape.h"

#include <QDir>
#include <QPalette>
#include <QTest>
#include <gtest/gtest.h>

TEST(FlowShapeGallery, SixKindsAreCutToTheirOutlinesOnTheWorkspace)
{
    // The ambient font handed to the template and to every node loaded from it.
    const QFont ambient = Canvas::makeFont(QStringLiteral("Arial"), 8.25);
    QWidget workspace;
    // A white workspace, so any pixel outside a node's outline reads as white in the grab.
    workspace.setAutoFillBackground(true);
    QPalette pal = workspace.palette();
    pal.setColor(QPalette::Window, Qt::white);
    workspace.setPalette(pal);
    workspace.resize(560, 150);
    // Each node below is loaded from this template with its own index, starting at 1.
    FlowShape* tmpl = FlowShape::createTemplate(&workspace, ambient);

    // Kind, place, title, caption and fill for each node. Fills are VbColor values whose low byte
    // is red, since the last check reads 0xC0C0FF as (255, 192, 192). The final entry is a 12 x 15
    // node of kind 0 with no text.
    const struct {
        int shape;
        QRectF place;
        const char* title;
        const char* caption;
        VbColor fill;
    } nodes[] = {
        {0, {10, 10, 71, 34}, "Start", "", 0xC0FFFF},
        {1, {100, 10, 90, 34}, "Process", "y = x * 2", 0xFFFFFF},
        {2, {210, 10, 110.05, 34}, "Input", "x", 0xFFE0C0},
        {3, {340, 10, 149.1, 51}, "IF", "x > 3", 0xC0C0FF},
        {4, {10, 80, 120, 40}, "Call", "Report", 0xE0FFE0},
        {5, {150, 80, 130, 40}, "Start Function", "", 0xFFFFFF},
        {0, {300, 80, 12, 15}, "", "", 0xFFFFFF},
    };
    int index = 1;
    std::vector<FlowShape*> made;
    for (const auto& n : nodes) {
        FlowShape* node = FlowShape::loadElement(*tmpl, index++, ambient);
        node->setTitle(QString::fromLatin1(n.title));
        node->setCaption(QString::fromLatin1(n.caption));
        node->Move(static_cast<float>(n.place.x()), static_cast<float>(n.place.y()),
                   static_cast<float>(n.place.width()), static_cast<float>(n.place.height()));
        node->setShape(n.shape);
        node->setFillColor(n.fill);
        node->setFontName(QStringLiteral("arial"));
        // Runs after the place, kind and fill are set, so the node's window follows its final
        // outline.
        node->ShapeControl();
        node->show();
        made.push_back(node);
    }
    workspace.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&workspace));
    const QImage shot = workspace.grab().toImage();

    const QString folder = qEnvironmentVariableIsSet("BRENLOW_GALLERY_DIR")
                               ? qEnvironmentVariable("BRENLOW_GALLERY_DIR")
                               : testsupport::freshFolder(QStringLiteral("gallery"));
    // mkpath creates the folder and any missing parents when they do not exist yet.
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(folder + QStringLiteral("/node-gallery.png")));

    // Outside each outline the workspace shows through; inside, the fill.
    EXPECT_EQ(shot.pixel(341, 11), qRgb(255, 255, 255)) << "diamond's corner";
    EXPECT_EQ(shot.pixel(11, 11), qRgb(255, 255, 255)) << "ellipse's corner";
    EXPECT_EQ(shot.pixel(212, 12), qRgb(255, 255, 255)) << "left of the parallelogram's top edge";
    EXPECT_EQ(shot.pixel(414, 20), qRgb(255, 192, 192)) << "inside the diamond (fill &HC0C0FF)";
}
