/*
 * Compares two images pixel by pixel into a PixelDifference, with the differing pixels gathered
 * into a QRegion. describe turns that result into a message. samePixels checks the sizes first,
 * then uses differenceOf and describe to build a gtest failure, and it writes both images as PNG
 * files when BRENLOW_SCREEN_DIFF_DIR is set.
 */
#include "support/PixelDifference.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace testsupport {

namespace {

// Alpha is masked off and the value is padded to six hex digits: 0xFF00FF00 gives "#00ff00".
QString colourText(QRgb c) { return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')); }

QString rectText(const QRect& r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

PixelDifference differenceOf(const QImage& a, const QImage& b)
{
    PixelDifference d;
    if (a.size() != b.size()) {
        // Sizes differ: the count is the larger width times the larger height (10 x 20 against 15
        // x 5 gives 15 x 20 = 300), and where is the union of both rectangles; first, a and b stay
        // zero.
        d.count = qint64(std::max(a.width(), b.width())) * std::max(a.height(), b.height());
        d.where = QRegion(QRect(QPoint(), a.size()).united(QRect(QPoint(), b.size())));
        return d;
    }
    // Both as opaque pixels: what a pixel's alpha says is not what the screen shows.
    const QImage ra = a.convertToFormat(QImage::Format_RGB32);
    const QImage rb = b.convertToFormat(QImage::Format_RGB32);
    // y-x banded, as QRegion::setRects takes them: a row whose runs span what the band above
    // spans joins that band, so a stale node shows as one rectangle.
    std::vector<QRect> runs;
    size_t band = 0;  // where the band above starts in runs
    std::vector<QRect> row;
    for (int y = 0; y < ra.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(ra.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(rb.constScanLine(y));
        row.clear();
        for (int x = 0; x < ra.width();) {
            if (pa[x] == pb[x]) {
                ++x;
                continue;
            }
            // The first differing pixel in row order is recorded only once, while the count is
            // still zero.
            if (d.count == 0) {
                d.first = QPoint(x, y);
                d.a = pa[x];
                d.b = pb[x];
            }
            // Each run of adjacent differing pixels in a row becomes a rectangle one pixel high.
            const int x0 = x;
            while (x < ra.width() && pa[x] != pb[x])
                ++x;
            row.emplace_back(x0, y, x - x0, 1);
            d.count += x - x0;
        }
        // A row joins the band above only when it has as many runs, the band ends on the previous
        // row (a clean row between them breaks it), and each run has the same left edge and width:
        // runs over x 5 to 9 on rows 3 and 4 become (5, 3) 5 x 2.
        const bool joins = !row.empty() && runs.size() - band == row.size() && runs[band].bottom() == y - 1
                           && std::equal(row.begin(), row.end(), runs.begin() + static_cast<std::ptrdiff_t>(band),
                                         [](const QRect& r, const QRect& above) {
                                             return r.left() == above.left() && r.width() == above.width();
                                         });
        if (joins) {
            for (size_t k = band; k < runs.size(); ++k)
                runs[k].setBottom(y);
        } else if (!row.empty()) {
            // A row that does not join starts a new band at the end of runs; the bands before it
            // are not changed again.
            band = runs.size();
            runs.insert(runs.end(), row.begin(), row.end());
        }
    }
    // The runs are y-x banded by construction: bands go top to bottom and the runs in each band go
    // left to right.
    d.where.setRects(runs.data(), static_cast<int>(runs.size()));
    return d;
}

QString PixelDifference::describe(const char* aName, const char* bName) const
{
    if (count == 0)
        return QStringLiteral("none");
    // Reached only with count above zero, so the region is not empty and begin() has a rectangle.
    QString text = QStringLiteral("%1 pixels differ, within %2; the first rectangle %3")
                       .arg(count)
                       .arg(rectText(where.boundingRect()))
                       .arg(rectText(*where.begin()));
    return text + QStringLiteral("; its first pixel (%1, %2): %3 %4, %5 %6")
                      .arg(first.x())
                      .arg(first.y())
                      .arg(QLatin1String(aName), colourText(a), QLatin1String(bName), colourText(b));
}

::testing::AssertionResult samePixels(const QImage& shown, const QImage& expected, const QString& what)
{
    // The sizes are checked first so that a mismatch is reported as the two sizes rather than as a
    // pixel count.
    if (shown.size() != expected.size()) {
        return ::testing::AssertionFailure()
               << what.toStdString() << ": the screen shows " << shown.width() << " x " << shown.height()
               << " pixels, the fresh render has " << expected.width() << " x " << expected.height();
    }
    const PixelDifference d = differenceOf(shown, expected);
    if (d.count == 0)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << what.toStdString() << ": " << d.describe("on screen", "fresh").toStdString();
    if (const QString dir = qEnvironmentVariable("BRENLOW_SCREEN_DIFF_DIR"); !dir.isEmpty()) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        QString label = test ? QStringLiteral("%1.%2-%3").arg(QLatin1String(test->test_suite_name()),
                                                               QLatin1String(test->name()), what)
                             : what;
        // Each run of other characters becomes a single '_', so the label stays one plain file
        // name inside the directory.
        label.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]+")), QStringLiteral("_"));
        QDir().mkpath(dir);
        const QString base = QDir(dir).filePath(label);
        shown.save(base + QStringLiteral("-shown.png"));
        expected.save(base + QStringLiteral("-expected.png"));
        failure << " (written to " << base.toStdString() << "-shown.png and -expected.png)";
    }
    return failure;
}

} // namespace testsupport
