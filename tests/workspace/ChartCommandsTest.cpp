// Saving charts from the main window: File > Save..., and what a save leaves to open again.
#include "ChartCommandsFixture.h"

#include "controls/FlowShape.h"
#include "platform/FontFamilies.h"
#include "platform/SafeSave.h"
#include "support/RealMessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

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
// says so once, naming the first five nodes (number and title as saved), the characters each
// lost, gathered from all its texts, and the texts that changed, and how many more nodes did. A
// chart in Windows-1252 alone gets no message.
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
    model().node(3).controlData = cjk + QStringLiteral("文");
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
                             "\nNode 2 \"?? plan\": \"计\", \"划\" (title)"
                             "\nNode 3 \"Start\": \"计\", \"划\", \"文\" (caption, statements)"
                             "\nNode 4 \"Input\": \"计\", \"划\" (font name)"
                             "\nNode 5 \"%1\": \"计\", \"划\" (caption)"
                             "\nNode 6: \"计\", \"划\" (caption)"  // no title
                             "\nand 3 more nodes.")
                  .arg(shortTitle));
}

// The save's box names the characters a node lost, in the words of the notebook's Append box
// (lostcharacters::characterList): an emoji and a Chinese letter; characters past U+FFFF whose
// low 16 bits are a character Windows-1252 has ("A", the left double quote), which are "?" in
// the file like any other character it cannot hold; an accent that begins the caption, which
// the file holds as "?" for it joins no letter of the title before it.
TEST_F(ChartCommandsTest, SaveNamesTheCharactersEachNodeLost)
{
    const QString emoji = QString::fromUcs4(U"\U0001F4C8");
    const QString lowBitsA = QString::fromUcs4(U"\U00020041");
    const QString lowBitsQuote = QString::fromUcs4(U"\U0001201C");
    const QString quoted = QStringLiteral("\"%1\"");
    const struct
    {
        const char* name;
        QString title;
        QString caption;
        QByteArray saved;  // the title's and the caption's counts and bytes in the file
        QString line;      // the node's line in the box
    } cases[] = {
        {"an emoji and a Chinese letter", QStringLiteral("Go ") + emoji + QStringLiteral(" 中"), QString(),
         QByteArray("\x06\x00" "Go ? ?" "\x00\x00", 10),
         QStringLiteral("Node 1 \"Go ? ?\": ") + quoted.arg(emoji) + QStringLiteral(", \"中\" (title)")},
        {"past U+FFFF, its low bits \"A\"", QStringLiteral("Plan ") + lowBitsA, QString(),
         QByteArray("\x06\x00" "Plan ?" "\x00\x00", 10),
         QStringLiteral("Node 1 \"Plan ?\": ") + quoted.arg(lowBitsA) + QStringLiteral(" (title)")},
        {"past U+FFFF, its low bits the left double quote", lowBitsQuote + QStringLiteral("go"), QString(),
         QByteArray("\x03\x00" "?go" "\x00\x00", 7),
         QStringLiteral("Node 1 \"?go\": ") + quoted.arg(lowBitsQuote) + QStringLiteral(" (title)")},
        {"an accent that begins the caption", QStringLiteral("Cafe"), QStringLiteral(u"\u0301 menu"),
         QByteArray("\x04\x00" "Cafe" "\x06\x00" "? menu", 14),
         QStringLiteral("Node 1 \"Cafe\": U+0301 (caption)")},
    };
    m_editor->CoolerBar1_Click(1);
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model().node(1).title = c.title;
        model().node(1).caption = c.caption;
        dialogs.calls.clear();
        const QString file = path("lost") + QString::number(++k) + QStringLiteral(".flc");
        save(file);
        const QByteArray bytes = readAll(file);
        EXPECT_TRUE(bytes.contains(c.saved)) << bytes.toHex(' ').toStdString();
        EXPECT_EQ(dialogs.messages(),
                  QStringList{QStringLiteral("The flowchart was saved, but a chart file holds Western European "
                                             "(Windows-1252) characters only: the others were saved as \"?\".\n\n")
                              + c.line});
    }
}

// The same box as the program shows it, Qt's own (the file still chosen by the script): the
// emoji and the Chinese letter are named, and its OK closes it.
TEST_F(ChartCommandsTest, SaveNamesTheCharactersLostInQtsOwnBox)
{
    // The scripted file box, Qt's own message boxes.
    class QtMessageBoxes : public ScriptedDialogs
    {
    public:
        Answer message(QWidget* parent, const QString& text, Buttons buttons, Icon icon,
                       const QString& title) override
        {
            return QtDialogs().message(parent, text, buttons, icon, title);
        }
    };
    m_editor->CoolerBar1_Click(1);
    const QString emoji = QString::fromUcs4(U"\U0001F4C8");
    model().node(1).title = QStringLiteral("Go ") + emoji + QStringLiteral(" 中");
    {
        const testsupport::RealMessageBox box(testsupport::RealMessageBox::Answer::Click, QMessageBox::Ok);
        QtMessageBoxes qtBoxes;
        qtBoxes.files.enqueue(path("real.flc"));
        m_main->ui().mnuSaveAsItm->trigger();
        ASSERT_TRUE(box.shown) << "no box was shown";
        EXPECT_EQ(box.title, QStringLiteral("Brenlow"));
        EXPECT_EQ(box.text, QStringLiteral("The flowchart was saved, but a chart file holds Western European "
                                           "(Windows-1252) characters only: the others were saved as \"?\".\n\n"
                                           "Node 1 \"Go ? ?\": \"")
                                + emoji + QStringLiteral("\", \"中\" (title)"));
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_TRUE(box.closedByAnswer) << "OK did not close the box";
    }
    Dialogs::setInstance(&dialogs);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(model().chartDirty);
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
                             "\nNode 2 \"Plan ?\": \"\U0001F600\" (title)"));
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
