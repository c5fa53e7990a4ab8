// Saving and opening charts from the main window: File > Save..., File > Open...,
// Import Perception Map and "/o" on the command line.
#include "workspace/ChartCommands.h"

#include "platform/AppPaths.h"
#include "platform/AllocationSeam.h"
#include "platform/Forms.h"
#include "platform/FontFamilies.h"
#include "platform/SafeSave.h"
#include "support/ChartRecords.h"
#include "support/TestSupport.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"
#include "app/Startup.h"
#include "chart/ChartFile.h"
#include "controls/FlowShape.h"
#include "windows/WindowPresentation.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <random>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using chartfile::ShapeRecord;

namespace {

// A node whose caption tells it apart from its title.
ShapeRecord rec(int left, int top, int kind, const char* title, int next1 = 0, int next2 = 0)
{
    ShapeRecord r = testsupport::nodeRecord(left, top, kind, QString::fromLatin1(title), next1, next2);
    r.caption = QStringLiteral("c ") + r.title;
    return r;
}

// Start -> IF; IF exit 1 -> Process, exit 2 -> Stop; Process -> Stop.
QList<ShapeRecord> smallChart()
{
    return {rec(100, 40, 0, "Start", 2), rec(60, 120, 3, "IF", 3, 4),
            rec(20, 240, 1, "Process", 4), rec(220, 240, 0, "Stop")};
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ChartCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::freshFolder(QStringLiteral("chart-commands"));
        m_main.reset(startup::createMainWindow());
        m_editor = ChartEditor::of(m_main.get());
        ASSERT_NE(m_editor, nullptr);
    }
    void TearDown() override
    {
        m_main.reset();
        testsupport::unloadAllWindows();
        apppaths::setProgramFolder(QString());
    }

    QString path(const char* name) const { return m_folder + QLatin1Char('/') + QLatin1String(name); }
    QString writeChart(const char* name, const QList<ShapeRecord>& records) const
    {
        const QString p = path(name);
        EXPECT_EQ(chartfile::writeChartFile(p, records), QString());
        return p;
    }
    workspacemodel::WorkspaceModel& model() { return m_editor->model(); }
    bool open(const QString& p) { return chartcommands::OpenFlowChart(m_main.get(), m_editor, p); }
    void save(const QString& p)
    {
        dialogs.files.enqueue(p);
        m_main->ui().mnuSaveAsItm->trigger();
    }

    QString m_folder;
    std::unique_ptr<FlowChart> m_main;
    ChartEditor* m_editor = nullptr;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(ChartCommandsTest, OpenShowsNodesAndRebuildsConnectors)
{
    ASSERT_TRUE(open(writeChart("small.flc", smallChart())));
    ASSERT_EQ(model().nodeCount(), 4);
    EXPECT_EQ(model().connectorCount, 4);
    EXPECT_EQ(model().lastShape, 4);
    FlowShape* ifNode = m_editor->shape(2);
    ASSERT_NE(ifNode, nullptr);
    EXPECT_TRUE(ifNode->isVisibleTo(m_main.get()));
    EXPECT_EQ(ifNode->Title(), QStringLiteral("IF"));
    EXPECT_EQ(ifNode->Caption(), QStringLiteral("c IF"));
    EXPECT_EQ(ifNode->geometry(), QRect(60, 120, 149, 51));
    EXPECT_EQ(model().nextShape(2, 2), 4);
    for (int j = 1; j <= 4; ++j) {
        const auto& c = model().connector(j);
        EXPECT_TRUE(c.lineVisible && c.arrUpVisible && c.arrDownVisible) << j;
    }
    // Connectors are numbered in the order made: 1->2, 2->3, 2->4 (exit 2), 3->4.
    const auto& exit2 = model().connector(model().connectorIndex(2, 4));
    EXPECT_EQ(model().connectorIndex(2, 4), 3);
    EXPECT_EQ(exit2.from, 2);
    EXPECT_EQ(exit2.arrUpColor, 0xC0FFFFu);
    EXPECT_EQ(exit2.lineColor, model().connector(1).lineColor) << "the line keeps its colour";
    EXPECT_EQ(model().connector(1).arrUpColor, workspacemodel::kWindowText);
    EXPECT_FALSE(model().chartDirty) << "opening neither sets nor clears ChartDirty";
}

TEST_F(ChartCommandsTest, BadExitsAndColoursAreSkippedSafely)
{
    QList<ShapeRecord> chart = smallChart();
    chart[0].next1 = 9;           // names no node that was read
    chart[2].next2 = 1;           // exit 2 on a rectangle is not rebuilt
    chart[3].fillColor = QStringLiteral("pink");
    chart[1].next2 = 3;           // If with both exits to node 3: the first stays hidden
    ASSERT_TRUE(open(writeChart("bad.flc", chart)));
    EXPECT_EQ(model().nextShape(1, 1), 0);
    EXPECT_EQ(model().nextShape(3, 2), 0);
    EXPECT_EQ(model().node(4).fillColor, model().templateNode().fillColor);
    EXPECT_EQ(model().connectorCount, 3);
    EXPECT_EQ(model().connectorIndex(2, 3), 2);
    EXPECT_FALSE(model().connector(1).lineVisible);
    EXPECT_TRUE(model().connector(2).lineVisible);
}

TEST_F(ChartCommandsTest, SavedReopenedAndSavedAgainIsByteIdentical)
{
    for (int button = 0; button < 6; ++button)
        m_editor->CoolerBar1_Click(button);
    model().setNextShape(1, 1, 6);
    ASSERT_TRUE(model().chartDirty);
    save(path("first.flc"));
    EXPECT_FALSE(model().chartDirty);
    const QByteArray first = readAll(path("first.flc"));
    EXPECT_EQ(chartfile::decodeChart(first).size(), 6);
    ASSERT_TRUE(open(path("first.flc")));
    save(path("second.flc"));
    EXPECT_EQ(readAll(path("second.flc")), first);
}

TEST_F(ChartCommandsTest, AfterOpeningNNodesTheNextNodeIsNPlusOne)
{
    ASSERT_TRUE(open(writeChart("small.flc", smallChart())));
    m_editor->CoolerBar1_Click(1);
    EXPECT_EQ(model().nodeCount(), 5);
    save(path("five.flc"));
    EXPECT_EQ(chartfile::decodeChart(readAll(path("five.flc"))).size(), 5);
}

TEST_F(ChartCommandsTest, SaveWithoutNodesOrCancelledWritesNothing)
{
    m_main->ui().mnuSaveAsItm->trigger();
    EXPECT_TRUE(dialogs.calls.isEmpty()) << "no dialog without nodes";
    m_editor->CoolerBar1_Click(0);
    m_main->ui().mnuSaveAsItm->trigger();  // the dialog is cancelled (no answer queued)
    ASSERT_EQ(dialogs.calls.size(), 1);
    EXPECT_EQ(dialogs.calls[0].kind, QStringLiteral("save"));
    EXPECT_TRUE(model().chartDirty);
}

TEST_F(ChartCommandsTest, FailedSaveReportsAndKeepsTheChartUnsaved)
{
    m_editor->CoolerBar1_Click(0);
    save(path("no/such/folder/c.flc"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("The flowchart could not be saved.")));
    EXPECT_TRUE(model().chartDirty);
}

// A full disk: the old file stays byte for byte, the chart stays unsaved and the user is told
// why. The save helper's write limit stands in for the filesystem.
TEST_F(ChartCommandsTest, FullDiskSaveKeepsTheOldFileAndTheChartUnsaved)
{
    const QString old = writeChart("old.flc", smallChart());
    const QByteArray before = readAll(old);
    for (int k = 0; k < 40; ++k)
        m_editor->CoolerBar1_Click(k % 6);
    ASSERT_TRUE(model().chartDirty);
    safesave::testing::setWriteLimit(200);
    save(old);
    safesave::testing::setWriteLimit(-1);
    EXPECT_EQ(readAll(old), before);
    EXPECT_TRUE(model().chartDirty);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("The flowchart could not be saved.")));
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("No space left on device")));
}

// A chart of mode 444 in a writable folder, after the box's "replace?" was answered yes: the
// save is refused as read-only, the file keeps its bytes and the chart stays unsaved.
TEST_F(ChartCommandsTest, ReadOnlyChartIsNotReplaced)
{
    const QString old = writeChart("old.flc", smallChart());
    const QByteArray before = readAll(old);
    ASSERT_TRUE(QFile::setPermissions(old, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    m_editor->CoolerBar1_Click(0);
    save(old);
    EXPECT_EQ(readAll(old), before);
    EXPECT_TRUE(model().chartDirty);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("The flowchart could not be saved.")));
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("read-only"))) << dialogs.messages()[0].toStdString();
}

// File > Save over a FIFO or a device, or into /dev: refused after the box, before anything is
// made, with a message naming the file and why; the FIFO stays a FIFO, /dev/null stays the
// system's character device, nothing new appears in /dev, and the chart stays unsaved. The save
// helper's write limit stands guard: were the refusal gone, no byte could reach /dev.
TEST_F(ChartCommandsTest, SaveOverAFifoOrADeviceOrIntoDevIsRefusedAndChangesNothing)
{
    const QString fifo = path("pipe.flc");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString toNull = path("device.flc");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), toNull));
    const QString inDev = QStringLiteral("/dev/brenlow-save-test-%1.flc").arg(::getpid());
    const QString inDevReason = QStringLiteral("It lies in /dev, the system's device folder");
    const struct
    {
        QString typed;
        QString written;  // the name the save would write, as the message names it
        QString reason;
    } cases[] = {
        {fifo, fifo, QStringLiteral("It is a FIFO, not a plain file.")},
        {toNull, toNull, QStringLiteral("It is a device, not a plain file.")},
        {QStringLiteral("/dev/null"), QStringLiteral("/dev/null.flc"), inDevReason},
        {inDev, inDev, inDevReason},
    };
    m_editor->CoolerBar1_Click(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        dialogs.calls.clear();
        safesave::testing::setWriteLimit(0);
        save(c.typed);
        safesave::testing::setWriteLimit(-1);
        ASSERT_EQ(dialogs.messages().size(), 1);
        const QString message = dialogs.messages()[0];
        EXPECT_TRUE(message.startsWith(QStringLiteral("The flowchart could not be saved.\n\nThe file ")
                                       + c.written + QStringLiteral(" cannot be written: ") + c.reason))
            << message.toStdString();
        EXPECT_TRUE(model().chartDirty);
    }
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(QFileInfo(toNull).isSymLink());
    ASSERT_EQ(::lstat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "/dev/null was replaced";
    EXPECT_EQ(st.st_rdev, makedev(1, 3));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/dev/null.flc")));
    EXPECT_FALSE(QFileInfo::exists(inDev));
    QFile::remove(QStringLiteral("/dev/null.flc"));
    QFile::remove(inDev);
    EXPECT_EQ(QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("device.flc"), QStringLiteral("pipe.flc")}))
        << "a temporary file was left";
}

// A name typed without a suffix is saved as a chart ("my plan.flc"), so File > Open lists it;
// the question before replacing names that file. A name with another suffix is kept.
TEST_F(ChartCommandsTest, NameWithoutSuffixIsSavedAsAChartAndAskedAboutByThatName)
{
    m_editor->CoolerBar1_Click(0);
    save(path("my plan"));
    ASSERT_EQ(dialogs.calls.size(), 1);
    EXPECT_EQ(dialogs.calls[0].defaultSuffix, QStringLiteral("flc")) << "the box adds it too";
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(model().chartDirty);
    EXPECT_EQ(QDir(m_folder).entryList({QStringLiteral("*.flc")}), QStringList{QStringLiteral("my plan.flc")})
        << "File > Open's filter does not list the chart";
    EXPECT_FALSE(QFileInfo::exists(path("my plan")));
    const QByteArray one = readAll(path("my plan.flc"));
    EXPECT_EQ(chartfile::decodeChart(one).size(), 1);

    // Saved again under the same name: asked about "my plan.flc"; No keeps it, Yes replaces it.
    m_editor->CoolerBar1_Click(1);
    const QString question = QStringLiteral("my plan.flc already exists.\nDo you want to replace it?");
    for (const Dialogs::Answer answer : {Dialogs::Answer::No, Dialogs::Answer::Yes}) {
        dialogs.calls.clear();
        dialogs.answers.enqueue(answer);
        save(path("my plan"));
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0], question);
        EXPECT_EQ(dialogs.calls[1].buttons, Dialogs::Buttons::YesNo);
        EXPECT_EQ(chartfile::decodeChart(readAll(path("my plan.flc"))).size(), answer == Dialogs::Answer::Yes ? 2 : 1);
        EXPECT_EQ(model().chartDirty, answer == Dialogs::Answer::No);
    }

    dialogs.calls.clear();
    save(path("plan.txt"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "nothing to ask: the name is new";
    EXPECT_EQ(chartfile::decodeChart(readAll(path("plan.txt"))).size(), 2);
    EXPECT_FALSE(QFileInfo::exists(path("plan.txt.flc")));
}

// A chart file holds Windows-1252 texts: a character outside it is saved as "?", and the save
// says so once, naming the first five nodes (number and title as saved) and the texts that
// changed, and how many more nodes did. A chart in Windows-1252 alone gets no message.
TEST_F(ChartCommandsTest, CharactersAChartFileCannotHoldAreNamedAfterTheSave)
{
    const QString cjk = QString::fromUtf8("\xE8\xAE\xA1\xE5\x88\x92");  // two Chinese letters
    for (int k = 0; k < 9; ++k)
        m_editor->CoolerBar1_Click(k % 6);
    model().node(1).title = QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cplan\xE2\x80\x9D?");
    save(path("western.flc"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();

    model().node(2).title = cjk + QStringLiteral(" plan");
    model().node(3).title = QStringLiteral("Start");
    model().node(3).caption = QStringLiteral("c ") + cjk;
    model().node(3).controlData = cjk;
    model().node(4).title = QStringLiteral("Input");
    model().node(4).fontName = cjk;
    for (int n = 5; n <= 9; ++n)
        model().node(n).caption = cjk;
    model().node(5).title = QString(60, QLatin1Char('t'));
    dialogs.calls.clear();
    save(path("cjk.flc"));
    EXPECT_FALSE(model().chartDirty) << "the chart is saved all the same";
    const QList<ShapeRecord> saved = chartfile::readChartFile(path("cjk.flc")).records;
    ASSERT_EQ(saved.size(), 9);
    EXPECT_EQ(saved[1].title, QStringLiteral("?? plan"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.calls.last().icon, Dialogs::Icon::Warning);
    const QString shortTitle = QString(40, QLatin1Char('t')) + QStringLiteral("...");
    EXPECT_EQ(dialogs.messages()[0],
              QStringLiteral("The flowchart was saved, but a chart file holds Western European "
                             "(Windows-1252) characters only: the others were saved as \"?\".\n"
                             "\nNode 2 \"?? plan\": title"
                             "\nNode 3 \"Start\": caption, statements"
                             "\nNode 4 \"Input\": font name"
                             "\nNode 5 \"%1\": caption"
                             "\nNode 6: caption"  // no title
                             "\nand 3 more nodes.")
                  .arg(shortTitle));
}

// A title typed with its accents apart from their letters ("e" + U+0301) is saved with the one
// byte of "é" and no box tells of a loss; an emoji is saved as one "?" and its node is named.
TEST_F(ChartCommandsTest, AccentsTypedApartAreSavedWholeAndAnEmojiIsOneQuestionMark)
{
    m_editor->CoolerBar1_Click(1);
    m_editor->CoolerBar1_Click(1);
    model().node(1).title = QStringLiteral(u"Cafe\u0301");
    model().node(1).caption = QStringLiteral(u"re\u0301sume\u0301");
    save(path("accents.flc"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
    const QByteArray accents = readAll(path("accents.flc"));
    EXPECT_TRUE(accents.contains(QByteArray("\x04\x00" "Caf\xE9" "\x06\x00" "r\xE9sum\xE9", 14)))
        << accents.toHex(' ').toStdString();

    model().node(2).title = QStringLiteral("Plan ") + QString::fromUcs4(U"\U0001F600");
    save(path("emoji.flc"));
    EXPECT_TRUE(readAll(path("emoji.flc")).contains(QByteArray("\x06\x00" "Plan ?", 8)));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0],
              QStringLiteral("The flowchart was saved, but a chart file holds Western European "
                             "(Windows-1252) characters only: the others were saved as \"?\".\n"
                             "\nNode 2 \"Plan ?\": title"));
}

// "/o /dev/zero": refused with a message instead of reading until memory runs out.
TEST_F(ChartCommandsTest, DeviceIsRefusedWithAMessage)
{
    m_editor->CoolerBar1_Click(2);
    model().chartDirty = false;
    EXPECT_FALSE(open(QStringLiteral("/dev/zero")));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("/dev/zero")));
    EXPECT_EQ(model().nodeCount(), 1);
}

// A chart of more nodes than the bound: one message naming the file and the bound, nothing
// built, and the chart on screen stays.
TEST_F(ChartCommandsTest, ChartOfMoreNodesThanTheBoundIsRefusedWithAMessage)
{
    m_editor->CoolerBar1_Click(2);
    model().chartDirty = false;
    const QString p = path("many.flc");
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(chartfile::encodeRecord(rec(10, 10, 1, "")).repeated(chartfile::kMaxNodes + 1));
    }
    EXPECT_FALSE(open(p));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(p));
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("more than 100,000 nodes")));
    EXPECT_EQ(model().nodeCount(), 1);
    EXPECT_NE(m_editor->shape(1), nullptr);
}

// No memory part of the way through the open (an allocation made to fail in the model's rebuild
// or among the nodes): one message naming the chart as too large, an empty chart as a failed
// open leaves it, and the program goes on (the chart opens once there is memory for it).
TEST_F(ChartCommandsTest, ChartThereIsNoMemoryForIsReportedAsTooLargeAndLeavesAnEmptyChart)
{
    const QString p = writeChart("small.flc", smallChart());
    const struct {
        const char* where;
        int pointsBefore;  // the model passes one point per node, then the nodes one each
    } cases[] = {{"the model's second node", 1}, {"the first node widget", 4}, {"the last node widget", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        m_editor->CoolerBar1_Click(2);
        model().chartDirty = false;
        dialogs.calls.clear();
        allocationseam::failAfter(c.pointsBefore);
        const bool opened = open(p);
        allocationseam::failAfter(-1);
        EXPECT_FALSE(opened);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0], QStringLiteral("The flowchart could not be opened.\n\nThe file ")
                                             + p + QStringLiteral(" is too large to open."));
        EXPECT_EQ(model().nodeCount(), 0);
        EXPECT_EQ(m_editor->shape(1), nullptr);
        EXPECT_TRUE(open(p));
        EXPECT_EQ(model().nodeCount(), 4);
        EXPECT_NE(m_editor->shape(4), nullptr);
    }
}

// Nodes naming fonts installed nowhere, each its own: they all show in the default face, and
// each keeps its name, which a save writes back as it was read.
TEST_F(ChartCommandsTest, FontNamesInstalledNowhereShowInTheDefaultFaceAndAreSavedAsRead)
{
    QList<ShapeRecord> chart;
    for (int k = 1; k <= 500; ++k) {
        ShapeRecord r = rec(10 + k % 50, 10 + k / 50, 1, "Step");
        r.fontName = QStringLiteral("Face %1").arg(k);
        chart << r;
    }
    chart[0].fontName = QStringLiteral("arial");
    ASSERT_TRUE(open(writeChart("faces.flc", chart)));
    ASSERT_EQ(model().nodeCount(), 500);
    for (int k = 1; k <= 500; ++k) {
        SCOPED_TRACE(k);
        FlowShape* node = m_editor->shape(k);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->FontName(), chart[k - 1].fontName);
        EXPECT_EQ(node->Font().family(),
                  k == 1 ? QStringLiteral("arial") : fontfamilies::defaultFace());
    }
    save(path("saved.flc"));
    const QList<ShapeRecord> saved = chartfile::readChartFile(path("saved.flc")).records;
    ASSERT_EQ(saved.size(), 500);
    for (int k = 0; k < 500; ++k)
        EXPECT_EQ(saved[k].fontName, chart[k].fontName) << k;
}

// File > Save over a chart that is a symbolic link writes the file it leads to; the link stays.
TEST_F(ChartCommandsTest, SavingOverALinkedChartWritesTheFileItLeadsTo)
{
    const QString real = writeChart("real.flc", smallChart());
    const QString link = path("link.flc");
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(open(link));
    m_editor->CoolerBar1_Click(0);
    save(link);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(chartfile::readChartFile(real).records.size(), 5);
}

TEST_F(ChartCommandsTest, UnsavedChartAsksBeforeOpening)
{
    m_editor->CoolerBar1_Click(0);
    const QString p = writeChart("small.flc", smallChart());
    dialogs.answers.enqueue(Dialogs::Answer::No);
    EXPECT_FALSE(open(p));
    ASSERT_EQ(dialogs.calls.size(), 1);
    EXPECT_EQ(dialogs.calls[0].text, QStringLiteral("Flowchart not saved. Opening a flowchart\r\n"
                                                    "will clear your existing one, continue anyway?"));
    EXPECT_EQ(dialogs.calls[0].title, QStringLiteral("Open File"));
    EXPECT_EQ(dialogs.calls[0].buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(dialogs.calls[0].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(model().nodeCount(), 1) << "No changes nothing";
    dialogs.answers.enqueue(Dialogs::Answer::Yes);
    EXPECT_TRUE(open(p));
    EXPECT_EQ(model().nodeCount(), 4);
    EXPECT_TRUE(model().chartDirty) << "stays set until the next save";
}

TEST_F(ChartCommandsTest, MissingFileIsReportedAndTheChartStays)
{
    m_editor->CoolerBar1_Click(2);
    model().chartDirty = false;
    EXPECT_FALSE(open(path("missing.flc")));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(path("missing.flc")));
    EXPECT_EQ(model().nodeCount(), 1);
    EXPECT_NE(m_editor->shape(1), nullptr);
}

// 5,000 random bytes chosen with File > Open, or named after "/o" as start-up does, are told
// with the file's path and the reason, and the chart on screen stays node for node.
TEST_F(ChartCommandsTest, FileWithNoChartIsToldAndTheChartStays)
{
    std::mt19937 generator(5000u);  // the same bytes in every run
    QByteArray noise(5000, Qt::Uninitialized);
    for (char& b : noise)
        b = static_cast<char>(generator() & 0xFF);
    const QString p = path("noise.flc");
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(noise), noise.size());
    }
    const QList<ShapeRecord> chart = smallChart();
    ASSERT_TRUE(open(writeChart("small.flc", chart)));
    const std::function<void()> ways[] = {
        [&] {
            dialogs.files.enqueue(p);
            m_main->ui().mnuOpen->trigger();
        },
        [&] { m_main->load(QStringLiteral("/o ") + p); },
    };
    for (const auto& openNoise : ways) {
        dialogs.calls.clear();
        openNoise();
        ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join('|').toStdString();
        EXPECT_EQ(dialogs.messages()[0], QStringLiteral("The flowchart could not be opened.\n\nThe file ")
                                             + p + QStringLiteral(" holds no flowchart."));
        EXPECT_EQ(dialogs.calls.last().icon, Dialogs::Icon::Warning);
        ASSERT_EQ(model().nodeCount(), 4);
        EXPECT_EQ(model().connectorCount, 4);
        for (int k = 1; k <= 4; ++k) {
            SCOPED_TRACE(k);
            ASSERT_NE(m_editor->shape(k), nullptr);
            EXPECT_TRUE(m_editor->shape(k)->isVisibleTo(m_main.get()));
            EXPECT_EQ(m_editor->shape(k)->Title(), chart[k - 1].title);
            EXPECT_EQ(m_editor->shape(k)->geometry().topLeft(), QPoint(chart[k - 1].left, chart[k - 1].top));
        }
    }
}

TEST_F(ChartCommandsTest, OpenMenuOpensTheChosenChart)
{
    m_main->ui().mnuOpen->trigger();  // cancelled
    EXPECT_EQ(model().nodeCount(), 0);
    dialogs.files.enqueue(writeChart("small.flc", smallChart()));
    m_main->ui().mnuOpen->trigger();
    EXPECT_EQ(model().nodeCount(), 4);
    EXPECT_EQ(dialogs.calls.last().kind, QStringLiteral("open"));
}

TEST_F(ChartCommandsTest, ImportPerceptionMapOpensTheShippedChartOnYes)
{
    apppaths::setProgramFolder(m_folder);
    ASSERT_TRUE(QFile::copy(testsupport::sourcePath(QStringLiteral("assets/PerceptionMap.flc")),
                            path("PerceptionMap.flc")));
    dialogs.answers.enqueue(Dialogs::Answer::No);
    m_main->ui().importPerceptionMap->trigger();
    EXPECT_EQ(model().nodeCount(), 0);
    EXPECT_EQ(dialogs.calls[0].text,
              QStringLiteral("The following will import the beginnings of your perception map. "
                             "Do you want to do this now?"));
    EXPECT_EQ(dialogs.calls[0].icon, Dialogs::Icon::None);
    dialogs.answers.enqueue(Dialogs::Answer::Yes);
    m_main->ui().importPerceptionMap->trigger();
    EXPECT_EQ(model().nodeCount(), 9);
    EXPECT_EQ(model().connectorCount, 3);
}

TEST_F(ChartCommandsTest, CommandLineOpensTheNamedChart)
{
    const QString p = writeChart("cmd.flc", smallChart());
    m_main->load(QStringLiteral("/o ") + p);
    // A failed open leaves no node 4 to look at.
    ASSERT_EQ(model().nodeCount(), 4) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_editor->shape(4)->isVisible());
}

TEST_F(ChartCommandsTest, CommandLineChartNodesTakeTheStartUpFont)
{
    QList<ShapeRecord> chart = smallChart();
    chart[0].fontName = QStringLiteral("Courier New");
    chart[2].fontName = QStringLiteral("Courier New");
    m_main->load(QStringLiteral("/o ") + writeChart("fonts.flc", chart));
    ASSERT_EQ(model().nodeCount(), 4);
    for (int i = 0; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(model().node(i).fontName, QStringLiteral("arial")) << "what a save records";
        EXPECT_EQ(model().node(i).fontSize, 8.0f);
        EXPECT_EQ(m_editor->shape(i)->FontName(), QStringLiteral("arial"));
        EXPECT_EQ(m_editor->shape(i)->FontSize(), 8.0f);
    }
}

// A new or replaced chart has no selection: no frame where a node of the old chart stood, the
// W/H boxes show no node's size ("0") until a node is pressed, and the fill swatch no statement
// of an old node.
TEST_F(ChartCommandsTest, SizeBoxesAndTheSelectionFollowTheOpenedChart)
{
    apppaths::setProgramFolder(m_folder);
    ASSERT_TRUE(QFile::copy(testsupport::sourcePath(QStringLiteral("assets/PerceptionMap.flc")),
                            path("PerceptionMap.flc")));
    QLineEdit* const w = m_main->ui().text1[0];
    QLineEdit* const h = m_main->ui().text1[1];
    QList<ShapeRecord> wide = smallChart();
    wide[3].width = 150;
    wide[3].height = 45;
    const QString widePath = writeChart("wide.flc", wide);
    const struct
    {
        const char* name;
        std::function<void()> replace;
    } steps[] = {
        {"open", [&] { ASSERT_TRUE(open(widePath)); }},
        {"File > New", [&] { m_main->ui().mnuNew->trigger(); }},
        {"Import Perception Map", [&] {
             dialogs.answers.enqueue(Dialogs::Answer::Yes);
             m_main->ui().importPerceptionMap->trigger();
         }},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(open(writeChart("small.flc", smallChart())));
        model().chartDirty = false;
        m_editor->FlowShape1_Click(2);
        ASSERT_EQ(m_main->ui().text2->text(), QStringLiteral("c IF")) << step.name;
        m_editor->FlowShape1_MouseDown(4, 1, 0, 5, 5);
        ASSERT_EQ(w->text(), QStringLiteral("71")) << step.name;
        ASSERT_TRUE(model().sSelection.visible) << step.name;
        step.replace();
        EXPECT_EQ(m_main->ui().text2->text(), QStringLiteral("BackColor")) << step.name;
        EXPECT_FALSE(model().sSelection.visible) << step.name << ": the frame outlives the chart";
        EXPECT_EQ(model().currentShape, workspacemodel::WorkspaceModel::kNoCurrentShape) << step.name;
        EXPECT_EQ(w->text(), QStringLiteral("0")) << step.name << ": W shows a node of no chart";
        EXPECT_EQ(h->text(), QStringLiteral("0")) << step.name;
    }
    m_editor->FlowShape1_MouseDown(2, 1, 0, 5, 5);
    EXPECT_EQ(model().currentShape, 2);
    EXPECT_TRUE(model().sSelection.visible);
    EXPECT_NE(w->text(), QStringLiteral("0"));
}

// The widest and tallest node the size arrows make, clicked on and on, is what a chart file
// holds: saved and opened again, it has the same size and place.
TEST_F(ChartCommandsTest, LargestNodeTheArrowsMakeIsSavedAndOpenedAsItIs)
{
    m_main->show();
    m_editor->CoolerBar1_Click(3);
    workspacemodel::ChartNode& n = model().node(1);
    n.left = 150;
    n.top = 150;
    n.width = 55;
    n.height = 35;
    m_editor->refreshFromModel();
    for (int k = 0; k < 15; ++k) {
        QTest::mouseClick(m_main->ui().command3[0], Qt::LeftButton);
        QTest::mouseClick(m_main->ui().command4[0], Qt::LeftButton);
    }
    EXPECT_EQ(m_main->ui().text1[0]->text(), QStringLiteral("255"));
    EXPECT_EQ(m_main->ui().text1[1]->text(), QStringLiteral("255"));
    const QRectF made(n.left, n.top, n.width, n.height);
    EXPECT_EQ(made, QRectF(50, 40, 255, 255));
    save(path("large.flc"));
    ASSERT_TRUE(open(path("large.flc")));
    const workspacemodel::ChartNode& reopened = model().node(1);
    EXPECT_EQ(QRectF(reopened.left, reopened.top, reopened.width, reopened.height), made);
    EXPECT_EQ(m_editor->shape(1)->geometry(), QRect(50, 40, 255, 255));
}
