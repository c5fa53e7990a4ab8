// A chart saved from the main window and opened again through File > Open: every node comes
// back with every field its record holds (place, size, kind, texts, statement, colours, font
// name, exits), in the file, in the model and in the node widgets. Each node's values differ
// from every other node's and from the template's, so a field dropped on the way shows.
#include "workspace/ChartCommands.h"

#include "support/TestSupport.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"
#include "app/Startup.h"
#include "chart/ChartFile.h"
#include "controls/FlowShape.h"

#include <QAction>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

using chartfile::ShapeRecord;

namespace {

// One node as a chart record holds it.
struct NodeValues
{
    int left, top, width, height, kind;
    const char* title;
    const char* caption;
    const char* controlData;
    VbColor fill, fore;
    const char* font;
    int next1, next2;
};

// Six nodes, one of each kind, joined 1 -> 2 -> ... -> 6 -> 1, the If node (node 4) with its
// second exit to node 2. Font names as a record may hold them: installed families, one in
// another case than installed, and names of no installed family, which are kept as read.
// Texts hold Windows-1252 characters beyond ASCII.
const NodeValues kNodes[] = {
    {40, 30, 75, 36, 0, "Start", "Begin here", "count = 0", 0x10C0F0, 0x000080, "DejaVu Sans", 2,
     0},
    {220, 60, 90, 40, 1, "Process", "Caf\u00e9 \u20ac", "total = 12", 0x20E0C0, 0x008000,
     "No Such Family", 3, 0},
    {60, 150, 130, 37, 2, "Input", "How many?", "x", 0x30A0E0, 0x800000, "Liberation Mono", 4, 0},
    {260, 170, 149, 51, 3, "IF", "x > 3 ?", "x > 3", 0x40F0A0, 0x008080, "dejavu serif", 5, 2},
    {40, 300, 110, 45, 4, "Output", "\u00c0 la carte", "total", 0x50D0D0, 0x808000,
     "Sans 10 Pitch", 6, 0},
    {300, 330, 255, 255, 5, "Stop", "The end", "end", 0x60B0F8, 0x800080, "Schrift \u00e9", 1, 0},
};
constexpr int kNodeCount = int(std::size(kNodes));

using Fields = QList<std::pair<const char*, QString>>;

QString colour(VbColor c) { return chartfile::colorText(c); }
QString number(double v) { return QString::number(v); }

// The fields as the test gave them to node k (1-based); `exits` leaves out the two exits (a node
// widget does not hold them).
Fields given(int k, bool exits = true)
{
    const NodeValues& v = kNodes[k - 1];
    Fields f = {{"left", number(v.left)},
                {"top", number(v.top)},
                {"width", number(v.width)},
                {"height", number(v.height)},
                {"kind", number(v.kind)},
                {"title", QString::fromUtf8(v.title)},
                {"caption", QString::fromUtf8(v.caption)},
                {"controlData", QString::fromUtf8(v.controlData)},
                {"fill colour", colour(v.fill)},
                {"fore colour", colour(v.fore)},
                {"font name", QString::fromUtf8(v.font)}};
    if (exits)
        f << std::pair("next1", number(v.next1)) << std::pair("next2", number(v.next2));
    return f;
}

Fields ofRecord(const ShapeRecord& r)
{
    return {{"left", number(r.left)},           {"top", number(r.top)},
            {"width", number(r.width)},         {"height", number(r.height)},
            {"kind", number(r.kind)},           {"title", r.title},
            {"caption", r.caption},             {"controlData", r.controlData},
            {"fill colour", r.fillColor},       {"fore colour", r.foreColor},
            {"font name", r.fontName},          {"next1", number(r.next1)},
            {"next2", number(r.next2)}};
}

Fields ofModelNode(const workspacemodel::WorkspaceModel& model, int k)
{
    const workspacemodel::ChartNode& n = model.node(k);
    return {{"left", number(n.left)},
            {"top", number(n.top)},
            {"width", number(n.width)},
            {"height", number(n.height)},
            {"kind", number(n.shape)},
            {"title", n.title},
            {"caption", n.caption},
            {"controlData", n.controlData},
            {"fill colour", colour(n.fillColor)},
            {"fore colour", colour(n.foreColor)},
            {"font name", n.fontName},
            {"next1", number(model.nextShape(k, 1))},
            {"next2", number(model.nextShape(k, 2))}};
}

Fields ofWidget(const FlowShape& s)
{
    return {{"left", number(s.Left())},
            {"top", number(s.Top())},
            {"width", number(s.Width())},
            {"height", number(s.Height())},
            {"kind", number(s.Shape())},
            {"title", s.Title()},
            {"caption", s.Caption()},
            {"controlData", s.ControlData()},
            {"fill colour", colour(s.FillColor())},
            {"fore colour", colour(s.ForeColor())},
            {"font name", s.FontName()}};
}

// Field by field, naming what differs.
void expectFields(const char* where, int k, const Fields& actual, const Fields& expected)
{
    ASSERT_EQ(actual.size(), expected.size()) << where;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        ASSERT_STREQ(actual[i].first, expected[i].first);
        EXPECT_EQ(actual[i].second.toStdString(), expected[i].second.toStdString())
            << where << ": node " << k << ", " << expected[i].first;
    }
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ChartRoundTrip, EveryFieldOfEveryNodeComesBackFromTheFile)
{
    ScriptedDialogs dialogs;
    const QString path =
        testsupport::freshFolder(QStringLiteral("chart-round-trip")) + QStringLiteral("/all.flc");
    {
        // The chart made in the main window: placed from the toolbar, then every field set.
        std::unique_ptr<FlowChart> main(startup::createMainWindow());
        ChartEditor* editor = ChartEditor::of(main.get());
        ASSERT_NE(editor, nullptr);
        workspacemodel::WorkspaceModel& model = editor->model();
        for (int k = 1; k <= kNodeCount; ++k)
            editor->CoolerBar1_Click(k - 1);
        ASSERT_EQ(model.nodeCount(), kNodeCount);
        for (int k = 1; k <= kNodeCount; ++k) {
            const NodeValues& v = kNodes[k - 1];
            workspacemodel::ChartNode& n = model.node(k);
            n.left = float(v.left);
            n.top = float(v.top);
            n.width = float(v.width);
            n.height = float(v.height);
            n.shape = v.kind;
            n.title = QString::fromUtf8(v.title);
            n.caption = QString::fromUtf8(v.caption);
            n.controlData = QString::fromUtf8(v.controlData);
            n.fillColor = v.fill;
            n.foreColor = v.fore;
            n.fontName = QString::fromUtf8(v.font);
            model.setNextShape(k, 1, v.next1);
            model.setNextShape(k, 2, v.next2);
        }
        editor->refreshFromModel();
        dialogs.files.enqueue(path);
        main->ui().mnuSaveAsItm->trigger();
        ASSERT_FALSE(model.chartDirty)
            << "not saved: " << dialogs.messages().join(' ').toStdString();
    }
    testsupport::unloadAllWindows();

    const QList<ShapeRecord> records = chartfile::decodeChart(readAll(path));
    ASSERT_EQ(records.size(), kNodeCount);
    for (int k = 1; k <= kNodeCount; ++k)
        expectFields("file", k, ofRecord(records[k - 1]), given(k));

    // Opened in a main window of its own, through File > Open.
    std::unique_ptr<FlowChart> main(startup::createMainWindow());
    ChartEditor* editor = ChartEditor::of(main.get());
    ASSERT_NE(editor, nullptr);
    dialogs.calls.clear();
    dialogs.files.enqueue(path);
    main->ui().mnuOpen->trigger();
    ASSERT_EQ(dialogs.messages(), QStringList());
    const workspacemodel::WorkspaceModel& model = editor->model();
    ASSERT_EQ(model.nodeCount(), kNodeCount);
    for (int k = 1; k <= kNodeCount; ++k) {
        expectFields("model", k, ofModelNode(model, k), given(k));
        const FlowShape* shape = editor->shape(k);
        ASSERT_NE(shape, nullptr) << k;
        expectFields("node widget", k, ofWidget(*shape), given(k, false));
    }
    main.reset();
    testsupport::unloadAllWindows();
}
