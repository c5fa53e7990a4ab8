#include "workspace/ChartCommands.h"

#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/HeapMemory.h"
#include "platform/LostCharacters.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"
#include "chart/ChartFile.h"
#include "chart/ChartModelIO.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>

#include <algorithm>
#include <new>

namespace chartcommands {

namespace {

// The arrow-head colour of an If node's second exit: the "Post-It Note" box's background.
VbColor exit2StrokeColour(const FlowChart* main)
{
    const QLineEdit* text4 = main->ui().text4;
    return text4 ? vb::fromQColor(text4->palette().color(QPalette::Base))
                 : chartio::kExit2StrokeColour;
}

// About what opening the chart at `path` makes in small blocks: its texts at two bytes a
// character, and for each node its widget, surface, connections and model entry (about 6 KB
// once shown, measured on a chart of 100,000 nodes).
qint64 bytesToOpen(const QString& path)
{
    constexpr qint64 kBytesPerNode = 6 * 1024;
    const qint64 size = std::clamp<qint64>(QFileInfo(path).size(), 0, chartfile::kMaxFileBytes);
    const qint64 nodes = std::min<qint64>(size / chartfile::kFixedBytes, chartfile::kMaxNodes);
    return 2 * size + nodes * kBytesPerNode;
}

// A name typed without a suffix is saved as a chart, so that File > Open lists it.
const QString kSuffix = QStringLiteral("flc");

// The question a save box asks before it replaces a file, about the file a save writes.
bool mayReplace(FlowChart* main, const QString& path)
{
    return Dialogs::instance().message(main,
                                       QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                           .arg(QFileInfo(path).fileName()),
                                       Dialogs::Buttons::YesNo, Dialogs::Icon::Warning)
           == Dialogs::Answer::Yes;
}

// What a chart file could not hold: a chart file's texts are Windows-1252, and a character
// without a byte there is saved as "?". Names the first few nodes that lost one (number and
// title as saved), the characters, as the notebook's report names them, and in which of their
// texts; empty when nothing was lost.
QString lostCharactersMessage(const QList<chartfile::LostText>& lost)
{
    // The nodes named; the others are only counted.
    const qsizetype named = std::min<qsizetype>(lost.size(), lostcharacters::kNamedPlaces);
    QList<lostcharacters::Place> places;
    for (const chartfile::LostText& node : lost.first(named)) {
        QStringList fields;
        if (node.title)
            fields << QStringLiteral("title");
        if (node.caption)
            fields << QStringLiteral("caption");
        if (node.controlData)
            fields << QStringLiteral("statements");
        if (node.fontName)
            fields << QStringLiteral("font name");
        places.append({QStringLiteral("Node %1").arg(node.node), node.savedTitle,
                       lostcharacters::characterListOf(node.characters) + QStringLiteral(" (")
                           + fields.join(QStringLiteral(", ")) + QLatin1Char(')')});
    }
    return lostcharacters::message({QStringLiteral("The flowchart was saved"),
                                    QStringLiteral("a chart file"), QStringLiteral("saved"),
                                    QStringLiteral("node")},
                                   places, lost.size());
}

// What an open tells of a chart read in part: the file ends inside the node after the `read`
// nodes it shows (1-based numbers, as a chart file counts its records), so that the user knows
// before a save writes only those nodes over it.
QString partlyReadMessage(const QString& path, qsizetype read)
{
    const QString nodes = read == 1   ? QStringLiteral("node 1 was read")
                          : read == 2 ? QStringLiteral("nodes 1 and 2 were read")
                                      : QStringLiteral("nodes 1 to %1 were read").arg(read);
    // One arg() for all three: a '%' in the path is not taken for a place of the others.
    return QStringLiteral("The flowchart was opened in part.\n\nThe file %1 ends inside node %2: "
                          "%3, the rest could not be.")
        .arg(path, QString::number(read + 1), nodes);
}

} // namespace

void attach(FlowChart* main, ChartEditor* editor)
{
    const FlowChartUi& ui = main->ui();
    QObject::connect(ui.mnuSaveAsItm, &QAction::triggered, editor,
                     [main, editor] { mnuSaveAsItm_Click(main, editor); });
    QObject::connect(ui.mnuOpen, &QAction::triggered, editor,
                     [main, editor] { mnuOpen_Click(main, editor); });
    QObject::connect(ui.importPerceptionMap, &QAction::triggered, editor,
                     [main, editor] { PercMap_Click(main, editor); });
    main->openChartHook = [main, editor](const QString& path) {
        return OpenFlowChart(main, editor, path);
    };
}

bool OpenFlowChart(FlowChart* main, ChartEditor* editor, const QString& OpenFileName)
{
    workspacemodel::WorkspaceModel& model = editor->model();
    if (model.chartDirty) {
        const Dialogs::Answer answer = Dialogs::instance().message(
            main,
            QStringLiteral("Flowchart not saved. Opening a flowchart\r\n"
                           "will clear your existing one, continue anyway?"),
            Dialogs::Buttons::YesNo, Dialogs::Icon::Warning, QStringLiteral("Open File"));
        if (answer != Dialogs::Answer::Yes)
            return false;
    }
    // The texts and nodes of a big chart land on memory made ready for them at once.
    const heapmemory::BulkReservation reservation(bytesToOpen(OpenFileName));
    // Read before clearing, so a file that cannot be read leaves the chart as it was.
    const chartfile::ReadResult read = chartfile::readChartFile(OpenFileName);
    if (!read.ok()) {
        Dialogs::instance().message(main,
                                    QStringLiteral("The flowchart could not be opened.\n\n")
                                        + read.error,
                                    Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return false;
    }
    try {
        chartio::loadChart(model, read.records, exit2StrokeColour(main));
        editor->refreshFromModel();
        editor->showFreshChart();
    } catch (const std::bad_alloc&) {
        // Out of memory part of the way (the model or the nodes): an empty chart rather than
        // half of one.
        model.clear();
        editor->refreshFromModel();
        editor->showFreshChart();
        Dialogs::instance().message(main,
                                    QStringLiteral("The flowchart could not be opened.\n\nThe file ")
                                        + OpenFileName + QStringLiteral(" is too large to open."),
                                    Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return false;
    }
    if (read.cutShort) {
        Dialogs::instance().message(main, partlyReadMessage(OpenFileName, read.records.size()),
                                    Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    }
    return true;
}

void mnuSaveAsItm_Click(FlowChart* main, ChartEditor* editor)
{
    workspacemodel::WorkspaceModel& model = editor->model();
    if (model.nodeCount() == 0)
        return;
    const QList<chartfile::ShapeRecord> records = chartio::recordsOf(model);
    const std::optional<QString> chosen =
        Dialogs::instance().saveFile(main, QString(), QString::fromLatin1(kFilter), QString(),
                                     Dialogs::Existing::AskBeforeReplacing, kSuffix);
    if (!chosen || chosen->isEmpty())
        return;
    // The box adds the suffix and asks about that name; a box that has not is made up for here.
    const QString path = filenames::withDefaultSuffix(*chosen, kSuffix);
    if (path != *chosen && filenames::exists(path) && !mayReplace(main, path))
        return;
    // A FIFO, a device or a place among the system's files is refused here, before anything is
    // written, with the reason.
    const QString error = chartfile::writeChartFile(path, records);
    if (!error.isEmpty()) {
        Dialogs::instance().message(main,
                                    QStringLiteral("The flowchart could not be saved.\n\n") + error,
                                    Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return;
    }
    model.chartDirty = false;
    if (const QString lost = lostCharactersMessage(chartfile::lostTexts(records)); !lost.isEmpty())
        Dialogs::instance().message(main, lost, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

void mnuOpen_Click(FlowChart* main, ChartEditor* editor)
{
    const std::optional<QString> path =
        Dialogs::instance().openFile(main, QString(), QString::fromLatin1(kFilter));
    if (path && !path->isEmpty())
        OpenFlowChart(main, editor, *path);
}

void PercMap_Click(FlowChart* main, ChartEditor* editor)
{
    const Dialogs::Answer answer = Dialogs::instance().message(
        main,
        QStringLiteral("The following will import the beginnings of your perception map. "
                       "Do you want to do this now?"),
        Dialogs::Buttons::YesNo, Dialogs::Icon::None);
    if (answer != Dialogs::Answer::Yes)
        return;
    OpenFlowChart(main, editor,
                  apppaths::programFolder() + QLatin1Char('/') + QString::fromLatin1(kPerceptionMap));
}

} // namespace chartcommands
