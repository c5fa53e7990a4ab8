// The shipped starting chart assets/PerceptionMap.flc, made by our own chart writer.
//
// The chart is defined here and checked against the committed file. To write the file again
// after changing the table, run the test with the output path in BRENLOW_WRITE_PERCEPTION_MAP:
// (one command line, from the source folder):
//   BRENLOW_WRITE_PERCEPTION_MAP=$PWD/assets/PerceptionMap.flc build-x/tests/test-workspace-core --gtest_filter='PerceptionMap*'
#include "chart/ChartFile.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace chartfile;

namespace {

constexpr VbColor kWhite = 0xFFFFFF;
constexpr VbColor kNoteYellow = 0xC0FFFF;
constexpr VbColor kOurBlue = 0xFFE0C0;
constexpr VbColor kIdealGreen = 0xC0FFC0;

struct Row
{
    int left, top, width, height, kind;
    const char* title;
    const char* caption;
    const char* controlData;
    VbColor fill;
    int next1;
};

// Two axes (quality up, price right) with the customers' ideal point and three brands placed
// where buyers see them; our brand points at the ideal it should move towards.
const Row kRows[] = {
    {8, 8, 130, 40, 1, "Perception Map", "quality against price",
     "Place each brand where customers see it, not where you would like it to be.", kWhite, 0},
    {265, 8, 110, 34, 0, "High Quality", "", "", kWhite, 3},            // 2: top of the axis
    {265, 378, 110, 34, 0, "Low Quality", "", "", kWhite, 0},           // 3
    {8, 193, 100, 34, 0, "Low Price", "", "", kWhite, 5},               // 4: left of the axis
    {532, 193, 100, 34, 0, "High Price", "", "", kWhite, 0},            // 5
    {120, 70, 110, 40, 4, "Ideal Point", "what buyers want", "", kIdealGreen, 0},   // 6
    {420, 70, 110, 40, 1, "Our Brand", "where we stand", "", kOurBlue, 6},         // 7
    {120, 290, 110, 40, 1, "Rival A", "cheap and basic", "", kNoteYellow, 0},      // 8
    {420, 290, 110, 40, 1, "Rival B", "dear, patchy service", "", kNoteYellow, 0}, // 9
};

QList<ShapeRecord> perceptionMap()
{
    QList<ShapeRecord> records;
    for (const Row& row : kRows) {
        ShapeRecord r;
        r.left = row.left;
        r.top = row.top;
        r.width = row.width;
        r.height = row.height;
        r.kind = row.kind;
        r.title = QString::fromLatin1(row.title);
        r.caption = QString::fromLatin1(row.caption);
        r.controlData = QString::fromLatin1(row.controlData);
        r.fillColor = colorText(row.fill);
        r.foreColor = colorText(0);
        r.fontName = QStringLiteral("arial");
        r.next1 = row.next1;
        records << r;
    }
    return records;
}

} // namespace

TEST(PerceptionMapAsset, ShippedChartIsTheOneDefinedHere)
{
    const QByteArray bytes = encodeChart(perceptionMap());
    const QByteArray outPath = qgetenv("BRENLOW_WRITE_PERCEPTION_MAP");
    if (!outPath.isEmpty()) {
        ASSERT_EQ(writeChartFile(QString::fromLocal8Bit(outPath), perceptionMap()), QString());
    }
    const ReadResult shipped =
        readChartFile(testsupport::sourcePath(QStringLiteral("assets/PerceptionMap.flc")));
    ASSERT_TRUE(shipped.ok()) << shipped.error.toStdString();
    EXPECT_EQ(encodeChart(shipped.records), bytes);
    EXPECT_EQ(shipped.records.size(), 9);
    const QList<Link> want = {{2, 3, 1}, {4, 5, 1}, {7, 6, 1}};
    EXPECT_EQ(linksOf(shipped.records), want);
}
