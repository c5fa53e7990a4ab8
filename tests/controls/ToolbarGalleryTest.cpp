// The main window's two toolbars at rest, hovered and pressed, grabbed to a PNG (in
// $BRENLOW_GALLERY_DIR when set, else the scratch folder) so that they can be looked at.
#include "controls/MainToolbars.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

TEST(ToolbarGallery, BarsAtRestHoveredAndPressed)
{
    const QString folder = qEnvironmentVariableIsSet("BRENLOW_GALLERY_DIR")
                               ? qEnvironmentVariable("BRENLOW_GALLERY_DIR")
                               : testsupport::freshFolder(QStringLiteral("toolbars"));
    QDir().mkpath(folder);
    QImage sheet(360, 4 * 34, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter out(&sheet);
    // Rows: both bars at rest; button 2 hovered; button 3 pressed; the colour style hovered.
    for (int row = 0; row < 4; ++row) {
        QWidget window;
        window.resize(360, 34);
        CoolerBar* nodes = maintoolbars::createCoolerBar1(&window);
        CoolerBar* tools = maintoolbars::createCoolerBar2(&window);
        nodes->setMouseOverProbe([] { return true; });
        if (row == 1)
            nodes->pointerMove(0, 0, 2 * 46 + 20, 10);
        if (row == 2)
            nodes->pointerMove(1, 0, 3 * 46 + 20, 10);
        if (row == 3) {
            nodes->setStyle(0);
            tools->setStyle(0);
            nodes->pointerMove(0, 0, 5 * 46 + 20, 10);
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        out.drawImage(0, row * 34, window.grab().toImage());
        if (row == 1) {
            // Hovered: the colour image, raised frame; its neighbours stay grey.
            const QImage bar = nodes->grab().toImage();
            EXPECT_EQ(bar.pixel(2 * 46, 5), qRgb(255, 255, 255)) << "raised frame's left edge";
            EXPECT_EQ(bar.pixel(3 * 46, 5), qRgb(0x70, 0x70, 0x70)) << "right edge";
        }
    }
    out.end();
    EXPECT_TRUE(sheet.save(folder + QStringLiteral("/toolbars.png")));
}
