// The pictures of the nodes painted lately: each the node's own painting, kept within the bound
// in bytes, small nodes however little of them shows and big ones when most of them does or two
// repaints in a row paint them (within a budget per repaint),
// none given up for another in the repaint that used it, and none read at a size the node no
// longer has.
#include "workspace/NodePictures.h"

#include "controls/FlowShape.h"

#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

QFont ambient()
{
    QFont font(QStringLiteral("arial"));
    font.setPointSize(8);
    return font;
}

class NodePicturesTest : public ::testing::Test
{
protected:
    // A drawn node of `size`, its captions printed, in the host.
    FlowShape* node(QSize size, const QString& caption)
    {
        auto* n = new FlowShape(&host);
        n->ReadProperties(FlowShape::templateProperties(ambient()), ambient());
        n->Move(0, 0, static_cast<float>(size.width()), static_cast<float>(size.height()));
        n->setShape(3);
        n->setCaption(caption);
        return n;
    }

    // What the node paints of itself, the whole of it.
    static QImage painting(const FlowShape& n)
    {
        QImage image(n.size(), QImage::Format_RGB32);
        QPainter p(&image);
        n.paintOn(p, n.rect());
        return image;
    }

    QWidget host;
};

TEST_F(NodePicturesTest, APictureIsTheNodesOwnPaintingAndIsKeptUntilForgotten)
{
    FlowShape* n = node({71, 34}, QStringLiteral("Caption"));
    NodePictures pictures;
    pictures.beginPaint();
    const QImage* picture = pictures.pictureOf(*n, QRect(0, 0, 3, 3));  // a small node: a sliver will do
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(*picture, painting(*n));
    pictures.beginPaint();
    EXPECT_EQ(pictures.pictureOf(*n, n->rect()), picture) << "kept";
    pictures.forget(n);
    EXPECT_EQ(pictures.bytes(), 0);
    n->setCaption(QStringLiteral("Another caption"));
    picture = pictures.pictureOf(*n, n->rect());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(*picture, painting(*n)) << "painted anew after it was forgotten";
}

TEST_F(NodePicturesTest, ABigNodeIsKeptWhenMostOfItShowsOrTwoRepaintsInARowPaintIt)
{
    const QRect sliver(0, 0, 200, 20);
    FlowShape* n = node({200, 150}, QStringLiteral("Big"));
    NodePictures pictures;
    pictures.beginPaint();
    EXPECT_EQ(pictures.pictureOf(*n, sliver), nullptr);
    pictures.beginPaint();
    pictures.beginPaint();
    EXPECT_EQ(pictures.pictureOf(*n, sliver), nullptr) << "a repaint passed it by in between";
    pictures.beginPaint();
    const QImage* picture = pictures.pictureOf(*n, sliver);
    ASSERT_NE(picture, nullptr) << "painted in the repaint before too";
    EXPECT_EQ(*picture, painting(*n));

    FlowShape* shown = node({200, 150}, QStringLiteral("Shown"));
    EXPECT_NE(pictures.pictureOf(*shown, QRect(0, 0, 200, 100)), nullptr) << "most of it shows";
}

TEST_F(NodePicturesTest, ARepaintKeepsBigNodesOnlyWithinItsBudget)
{
    // 255 x 255 nodes, all of each showing: a repaint keeps as many as its budget holds, the
    // next repaint as many again.
    const qsizetype each = qsizetype(255) * 255 * 4;
    const int perPaint = static_cast<int>(NodePictures::kBigBytesPerPaint / each);
    std::vector<FlowShape*> nodes;
    for (int i = 0; i < 2 * perPaint + 2; ++i)
        nodes.push_back(node({255, 255}, QString::number(i)));
    NodePictures pictures;
    const auto keptInARepaint = [&] {
        pictures.beginPaint();
        int kept = 0;
        for (FlowShape* n : nodes)
            kept += pictures.pictureOf(*n, n->rect()) != nullptr;
        return kept;
    };
    EXPECT_EQ(keptInARepaint(), perPaint);
    EXPECT_EQ(keptInARepaint(), 2 * perPaint) << "those kept before, and as many more";
    // Small nodes are not held back by it.
    FlowShape* small = node({71, 34}, QStringLiteral("small"));
    EXPECT_NE(pictures.pictureOf(*small, small->rect()), nullptr);
}

TEST_F(NodePicturesTest, ANodeResizedWithoutAWordIsPaintedAtItsNewSize)
{
    FlowShape* n = node({71, 34}, QStringLiteral("Caption"));
    NodePictures pictures;
    pictures.beginPaint();
    ASSERT_NE(pictures.pictureOf(*n, n->rect()), nullptr);
    n->setWidth(90);  // the host is told nothing here
    const QImage* picture = pictures.pictureOf(*n, n->rect());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), n->size());
    EXPECT_EQ(*picture, painting(*n));
}

TEST_F(NodePicturesTest, TheBoundHoldsAndARepaintKeepsThePicturesItUsed)
{
    std::vector<FlowShape*> nodes;
    for (int i = 0; i < 12; ++i)
        nodes.push_back(node({40, 30}, QString::number(i)));
    const qsizetype each = 40 * 30 * 4;
    NodePictures pictures(each * 16 + each / 2);  // room for 16 (and one may take a sixteenth)
    pictures.beginPaint();
    std::vector<const QImage*> first;
    for (int i = 0; i < 12; ++i)
        first.push_back(pictures.pictureOf(*nodes[static_cast<size_t>(i)], QRect(0, 0, 40, 30)));
    for (const QImage* p : first)
        EXPECT_NE(p, nullptr);
    EXPECT_EQ(pictures.bytes(), 12 * each);
    // Twelve more in the same repaint: four find room, the others are painted by the caller,
    // and none of the first twelve is given up.
    std::vector<FlowShape*> more;
    for (int i = 0; i < 12; ++i)
        more.push_back(node({40, 30}, QStringLiteral("more %1").arg(i)));
    int kept = 0;
    for (FlowShape* m : more)
        kept += pictures.pictureOf(*m, m->rect()) != nullptr;
    EXPECT_EQ(kept, 4);
    EXPECT_LE(pictures.bytes(), each * 16 + each / 2);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(pictures.pictureOf(*nodes[static_cast<size_t>(i)], QRect(0, 0, 40, 30)), first[static_cast<size_t>(i)]);
    // In the next repaint the pictures used longest ago make room.
    pictures.beginPaint();
    for (int i = 4; i < 12; ++i)
        EXPECT_NE(pictures.pictureOf(*more[static_cast<size_t>(i)], more[static_cast<size_t>(i)]->rect()), nullptr);
    EXPECT_LE(pictures.bytes(), each * 16 + each / 2);
}

} // namespace
