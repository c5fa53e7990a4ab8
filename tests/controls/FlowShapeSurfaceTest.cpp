// A node's surface holds no pixels of its own while it holds only what the node draws itself:
// it shows its outline's picture from the shared cache with its captions painted over it, and
// takes pixels of its own only when drawn on or read.
#include "controls/FlowShape.h"
#include "controls/FlowShapeOutlines.h"
#include "platform/Canvas.h"
#include "platform/FontFamilies.h"
#include "support/TestSupport.h"

#include <QFontInfo>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

QFont ambient() { return Canvas::makeFont(QStringLiteral("Arial"), 8.25); }

// Nodes made as a chart makes them: copies of the template under one workspace, each drawn
// once its hold ends.
class NodeSurfaces : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_workspace.resize(600, 400);
        m_template = FlowShape::createTemplate(&m_workspace, ambient());
    }
    void TearDown() override { flowshape::outlinePictures().setBound(m_bound); }

    FlowShape* node(int shape, QSizeF size, VbColor fill, const QString& caption = QStringLiteral("x > 3"))
    {
        FlowShape* n = FlowShape::loadElement(*m_template, ++m_made, ambient(), true);
        FlowShape::DrawingHold hold(n, true);
        n->Move(10, 10, static_cast<float>(size.width()), static_cast<float>(size.height()));
        n->setShape(shape);
        n->setTitle(QStringLiteral("IF"));
        n->setCaption(caption);
        n->setFillColor(fill);
        n->setForeColor(0x800000);
        return n;
    }

    QWidget m_workspace;
    FlowShape* m_template = nullptr;
    int m_made = 0;
    const qsizetype m_bound = flowshape::outlinePictures().bound();
};

} // namespace

TEST_F(NodeSurfaces, PaintedFromTheSharedPictureOrFromItsOwnPixelsANodeShowsTheSame)
{
    const struct {
        int shape;
        QSizeF size;
    } kinds[] = {{0, {71, 34}}, {1, {90, 34}}, {2, {110.05, 34}}, {3, {149.1, 51}}, {4, {120, 40}},
                 {5, {130, 40}}, {3, {1, 1}}, {0, {255, 255}}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.shape);
        FlowShape* shared = node(k.shape, k.size, 0xC0FFFF);
        FlowShape* own = node(k.shape, k.size, 0xC0FFFF);
        const QImage read = own->surface().image();  // takes pixels of its own
        ASSERT_TRUE(own->surface().holdsImage());
        const QImage painted = shared->grab().toImage();
        EXPECT_FALSE(shared->surface().holdsImage()) << "painting takes no pixels of the node's";
        EXPECT_EQ(own->grab().toImage(), painted);
        // Drawn again after the cache let its picture go: the same pixels.
        flowshape::outlinePictures().clear();
        EXPECT_EQ(shared->grab().toImage(), painted);
        // And the same as the node's own pixels once it reads them.
        EXPECT_EQ(shared->surface().image(), read);
    }
}

TEST_F(NodeSurfaces, WhatDrawsOnOrReadsTheSurfaceGivesTheNodePixelsOfItsOwn)
{
    const std::pair<const char*, std::function<void(FlowShape&)>> uses[] = {
        {"hdc", [](FlowShape& n) { (void)n.hdc(); }},
        {"Point", [](FlowShape& n) { (void)n.Point(20, 20); }},
        {"PSet", [](FlowShape& n) { n.PSet_(1, 1, 0xFF); }},
        {"Circle", [](FlowShape& n) { n.Circle_(20, 20, 5, 0xFF, 0, 0, 1); }},
        {"Cls", [](FlowShape& n) { n.Cls(); }},
        {"PaintPicture", [](FlowShape& n) {
             QImage dot(2, 2, QImage::Format_RGB32);
             dot.fill(Qt::red);
             n.PaintPicture(dot, 3, 3);
         }},
    };
    for (const auto& [name, use] : uses) {
        SCOPED_TRACE(name);
        FlowShape* n = node(3, {149.1, 51}, 0xC0FFFF);
        (void)n->grab();
        ASSERT_FALSE(n->surface().holdsImage());
        use(*n);
        EXPECT_TRUE(n->surface().holdsImage());
    }
    // A drawing stays the node's own: a node alike still shows the shared picture.
    FlowShape* drawn = node(1, {90, 34}, 0xFFFFFF);
    FlowShape* alike = node(1, {90, 34}, 0xFFFFFF);
    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    drawn->PaintPicture(red, 5, 5);
    EXPECT_EQ(drawn->Point(5, 5), 0x0000FF);
    EXPECT_EQ(alike->Point(5, 5), 0xFFFFFF);
}

// Nodes of colours of their own, all drawn and painted: the cache keeps at most its bound of
// pictures, and no node holds a surface of its own.
TEST_F(NodeSurfaces, NodesOfTheirOwnColoursHoldNoSurfacesOfTheirOwn)
{
    const QSize size(100, 60);
    const qsizetype picture = qsizetype(size.width()) * size.height() * 4;
    flowshape::outlinePictures().setBound(20 * picture);
    std::vector<FlowShape*> nodes;
    for (int i = 0; i < 150; ++i) {
        FlowShape* n = node(i % 6, size, vb::rgb(i, 255 - i, (7 * i) % 256));
        n->show();
        nodes.push_back(n);
    }
    m_workspace.show();
    for (FlowShape* n : nodes)
        (void)n->grab();
    EXPECT_LE(flowshape::outlinePictures().bytes(), flowshape::outlinePictures().bound());
    EXPECT_LE(flowshape::outlinePictures().count(), 20);
    int holding = 0;
    for (FlowShape* n : nodes)
        holding += n->surface().holdsImage() ? 1 : 0;
    EXPECT_EQ(holding, 0) << "nodes holding a surface of their own";
}

// Nodes named by fonts installed nowhere ("Face 1".."Face 500") all show in one family, the
// default face, and keep their names as given; a name of an installed family (or of one the
// program stands in for) shows in that family.
TEST_F(NodeSurfaces, FontNamesInstalledNowhereShareTheDefaultFaceAndKeepTheirNames)
{
    QSet<QString> shown;
    for (int k = 1; k <= 500; ++k) {
        const QString name = QStringLiteral("Face %1").arg(k);
        FlowShape n;
        n.ReadProperties(FlowShape::templateProperties(ambient()), ambient());
        n.setFontName(name);
        EXPECT_EQ(n.FontName(), name);
        shown.insert(n.Font().family());
        PropertyBag bag;
        n.WriteProperties(bag, ambient());
        EXPECT_EQ(bag.read(QStringLiteral("FontName"), QString()).toString(), name);
        FlowShape copy;
        copy.ReadProperties(bag, ambient());
        EXPECT_EQ(copy.FontName(), name);
    }
    EXPECT_EQ(shown, QSet<QString>{fontfamilies::defaultFace()});

    // A name installed nowhere shows exactly as Qt shows it when asked for it by that name.
    FlowShape* named = node(1, {149, 51}, 0xFFFFFF, QStringLiteral("Caption WWW"));
    FlowShape* asked = node(1, {149, 51}, 0xFFFFFF, QStringLiteral("Caption WWW"));
    named->setFontName(QStringLiteral("Face 7"));
    asked->setFontName(QStringLiteral("Face 7"));
    asked->Font().setFamily(QStringLiteral("Face 7"));  // in place: Qt resolves it itself
    asked->ShapeControl();
    EXPECT_EQ(named->surface().image(), asked->surface().image());

    const struct {
        const char* name;
        const char* family;  // what it shows in
    } installed[] = {{"Liberation Sans", "Liberation Sans"}, {"arial", "Liberation Sans"},
                     {"Courier New", "Liberation Mono"}, {"DejaVu Serif", "DejaVu Serif"}};
    for (const auto& f : installed) {
        SCOPED_TRACE(f.name);
        const QString name = QString::fromLatin1(f.name);
        FlowShape n;
        n.setFontName(name);
        EXPECT_EQ(n.FontName(), name);
        EXPECT_EQ(n.Font().family(), name) << "asked for by its own name";
        EXPECT_EQ(QFontInfo(n.Font()).family(), QString::fromLatin1(f.family));
    }
}
