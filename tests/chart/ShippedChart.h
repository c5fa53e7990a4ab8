#pragma once
// The charts that ship in the program folder are defined in the tests as tables of nodes and
// checked byte for byte against the committed files. To write a file again after changing its
// table, run its test with the output path in the variable the test names (one command line,
// from the source folder), for example:
//   BRENLOW_WRITE_PROGRAM_EXAMPLE=$PWD/assets/ProgramExample.flc build/tests/test-chart --gtest_filter='ProgramExample*'
#include "chart/ChartFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <span>

namespace shippedchart {

struct Row
{
    int left, top, width, height, kind;
    const char* title;
    const char* caption;
    const char* controlData;
    VbColor fill;
    int next1;
    int next2 = 0;   // an IF node's "yes" way
};

inline QList<chartfile::ShapeRecord> recordsOf(std::span<const Row> rows)
{
    QList<chartfile::ShapeRecord> records;
    for (const Row& row : rows) {
        chartfile::ShapeRecord r;
        r.left = row.left;
        r.top = row.top;
        r.width = row.width;
        r.height = row.height;
        r.kind = row.kind;
        r.title = QString::fromLatin1(row.title);
        r.caption = QString::fromLatin1(row.caption);
        r.controlData = QString::fromLatin1(row.controlData);
        r.fillColor = chartfile::colorText(row.fill);
        r.foreColor = chartfile::colorText(0);
        r.fontName = QStringLiteral("arial");
        r.next1 = row.next1;
        r.next2 = row.next2;
        records << r;
    }
    return records;
}

// The committed file assets/<name>, read back; it must hold exactly the table's records. The
// file is written first when the environment variable `writeVariable` names a path.
inline chartfile::ReadResult checkShipped(const char* name, const char* writeVariable,
                                          std::span<const Row> rows)
{
    const QList<chartfile::ShapeRecord> records = recordsOf(rows);
    const QByteArray outPath = qgetenv(writeVariable);
    if (!outPath.isEmpty()) {
        EXPECT_EQ(chartfile::writeChartFile(QString::fromLocal8Bit(outPath), records), QString());
    }
    const chartfile::ReadResult shipped = chartfile::readChartFile(
        testsupport::sourcePath(QStringLiteral("assets/") + QString::fromLatin1(name)));
    EXPECT_TRUE(shipped.ok()) << shipped.error.toStdString();
    EXPECT_EQ(chartfile::encodeChart(shipped.records), chartfile::encodeChart(records));
    return shipped;
}

} // namespace shippedchart
