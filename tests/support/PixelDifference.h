#pragma once
// Where two pictures of the same scene differ, pixel for pixel (alpha left out): how many
// pixels, the rectangles they make up (rows of differing pixels joined as QRegion joins them),
// and the first of them with its colours in both. For checks of what the screen shows against
// what it should show.
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QString>
#include <gtest/gtest.h>

namespace testsupport {

struct PixelDifference
{
    qint64 count = 0;    // pixels that differ (all of them when the sizes do)
    QRegion where;       // those pixels
    QPoint first;        // the first, row by row
    QRgb a = 0, b = 0;   // its colour in each picture

    // "none", or the count, the bounds, the first rectangle and the first pixel's colours.
    QString describe(const char* aName, const char* bName) const;
};

PixelDifference differenceOf(const QImage& a, const QImage& b);

// Success when `shown` and `expected` are the same pixels; else a failure that says where they
// differ. With BRENLOW_SCREEN_DIFF_DIR set, a failure writes both pictures there as
// <label>-shown.png and <label>-expected.png (label: the test's name and `what`).
::testing::AssertionResult samePixels(const QImage& shown, const QImage& expected, const QString& what);

} // namespace testsupport
