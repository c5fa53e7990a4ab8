// The workspace's dot grid: painted per exposed area, pixel for pixel as a grid drawn once into
// a white picture would show.
#include "workspace/WorkSpace.h"

#include "support/TestSupport.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Grid
{
    int spacing, width, height;
};

// The grid as a picture: white, with &H707070 dots at every multiple of the spacing up to the
// width and height inclusive.
QImage expectedPicture(QSize size, const std::vector<Grid>& grids)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (const Grid& g : grids) {
        if (g.spacing <= 1)
            continue;
        for (int x = 0; x <= g.width; x += g.spacing) {
            for (int y = 0; y <= g.height; y += g.spacing) {
                if (picture.rect().contains(x, y))
                    picture.setPixel(x, y, qRgb(0x70, 0x70, 0x70));
            }
        }
    }
    return picture;
}

// What the workspace paints in `area` (the rest of the picture stays red).
QImage painted(WorkSpace& workSpace, const QRect& area)
{
    QImage picture(workSpace.size(), QImage::Format_RGB32);
    picture.fill(Qt::red);
    workSpace.render(&picture, area.topLeft(), QRegion(area));
    return picture;
}

} // namespace

TEST(WorkSpace, DotGridPaintsTheSamePixelsInEveryExposedArea)
{
    const struct {
        const char* name;
        std::vector<Grid> grids;
    } cases[] = {
        {"one grid inside the box", {{10, 150, 90}}},
        {"a grid larger than the box", {{10, 1920, 1200}}},
        {"an uneven spacing ending off the spacing", {{7, 101, 55}}},
        {"two grids add up", {{10, 100, 60}, {15, 190, 110}}},
        {"spacing 1 draws nothing", {{1, 100, 100}}},
    };
    const QRect areas[] = {
        QRect(0, 0, 200, 120),   // everything
        QRect(3, 4, 37, 29),     // a part starting between dots
        QRect(97, 47, 11, 13),   // across the end of a grid
        QRect(150, 90, 1, 1),    // one pixel on a dot of the first grid's corner
    };
    for (const auto& row : cases) {
        WorkSpace workSpace;
        workSpace.resize(200, 120);
        for (const Grid& g : row.grids)
            workSpace.drawDotGrid(g.spacing, g.width, g.height);
        const QImage expected = expectedPicture(workSpace.size(), row.grids);
        for (const QRect& area : areas) {
            const QImage shown = painted(workSpace, area);
            EXPECT_EQ(shown.copy(area), expected.copy(area)) << row.name << " in " << area.x()
                                                             << "," << area.y();
            const QPoint outside = area.bottomRight() + QPoint(1, 1);
            if (shown.rect().contains(outside)) {
                EXPECT_EQ(shown.pixel(outside), qRgb(255, 0, 0)) << row.name << ": painted outside the area";
            }
        }
    }
}
