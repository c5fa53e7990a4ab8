// The icon of framed model windows: a yellow smiling face in both sizes.
#include "models/ModelWindows.h"
#include "models/template/ModelWindow.h"
#include "support/TestSupport.h"

#include <QIcon>
#include <gtest/gtest.h>

TEST(ModelWindowIcon, FramedWindowsShowAYellowFaceInBothSizes)
{
    ModelWindow* window = models::loadModelWindow(QStringLiteral("SWOT"));  // a sizable frame
    ASSERT_NE(window, nullptr);
    const QIcon icon = window->windowIcon();
    for (int size : {16, 32}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        // Yellow between the eyes and the mouth, transparent in the corners.
        const QColor face = image.pixelColor(size / 2, size * 5 / 16);
        EXPECT_GT(face.red(), 200);
        EXPECT_GT(face.green(), 160);
        EXPECT_LT(face.blue(), 120);
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    }
    testsupport::unloadAllWindows();
}
