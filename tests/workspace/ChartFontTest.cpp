// A chart opened with "/o" whose nodes recorded another font: start-up gives every node the
// program's font, and each node shows its texts once, in that font, as a chart recorded in it.
#include "app/Startup.h"
#include "chart/ChartFile.h"
#include "controls/FlowShape.h"
#include "support/TestSupport.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>

using chartfile::ShapeRecord;

namespace {

// Builds four nodes in a row that differ only in place, kind and texts, all recording the same
// font; node 2 (i = 1), for example, sits at left 200 with kind 3. Two charts built here differ
// only in fontName.
QList<ShapeRecord> chartIn(const QString& fontName)
{
    QList<ShapeRecord> chart;
    const int kinds[] = {0, 3, 1, 5};
    for (int i = 0; i < 4; ++i) {
        ShapeRecord r;
        r.left = 40 + 160 * i;
        r.top = 60;
        r.width = 149;
        r.height = 51;
        r.kind = kinds[i];
        r.title = QStringLiteral("Title %1").arg(i);
        r.caption = QStringLiteral("Caption WWW %1").arg(i);
        r.fillColor = QStringLiteral("12648447");
        r.foreColor = QStringLiteral("0");
        r.fontName = fontName;
        chart << r;
    }
    return chart;
}

// The nodes' surfaces after starting with "/o chart" (the template's first).
QList<QImage> nodesAfterOpening(const QList<ShapeRecord>& chart, const QString& path)
{
    // An empty string from writeChartFile means the file was written; a failure is reported, but
    // the open still runs.
    EXPECT_EQ(chartfile::writeChartFile(path, chart), QString());
    QList<QImage> images;
    {
        std::unique_ptr<FlowChart> main(startup::createMainWindow());
        main->load(QStringLiteral("/o ") + path);
        ChartEditor* editor = ChartEditor::of(main.get());
        // Shapes are numbered from 1, so node i is chart[i-1]. A missing node still adds a null
        // image, which keeps both lists the same length.
        for (int i = 1; i <= int(chart.size()); ++i) {
            FlowShape* node = editor ? editor->shape(i) : nullptr;
            EXPECT_NE(node, nullptr) << i;
            images << (node ? node->surface().image() : QImage());
        }
    }
    testsupport::unloadAllWindows();
    return images;
}

} // namespace

TEST(ChartFont, NodesThatRecordedAnotherFontShowTheirTextsOnceInTheStartUpFont)
{
    ScriptedDialogs dialogs;
    const QString folder = testsupport::freshFolder(QStringLiteral("chart-font"));
    const QList<QImage> recordedInArial =
        nodesAfterOpening(chartIn(QStringLiteral("arial")), folder + QStringLiteral("/arial.flc"));
    const QList<QImage> recordedInCourier = nodesAfterOpening(
        chartIn(QStringLiteral("Courier New")), folder + QStringLiteral("/courier.flc"));
    ASSERT_EQ(recordedInCourier.size(), recordedInArial.size());
    for (int i = 0; i < recordedInArial.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // Two null images would compare equal, so a null surface is ruled out first.
        ASSERT_FALSE(recordedInArial[i].isNull());
        // QImage equality compares pixels, so the Courier chart must draw exactly as the Arial
        // one.
        EXPECT_TRUE(recordedInCourier[i] == recordedInArial[i])
            << "the node shows texts of the font it recorded under the start-up font's";
    }
}
