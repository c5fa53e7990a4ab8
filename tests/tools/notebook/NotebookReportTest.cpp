// The notebook's report file: appending entries byte for byte, choosing its location and
// showing it, with every failure told and nothing already in the file lost.
#include "../NotebookFixtures.h"

#include "platform/SafeSave.h"
#include "support/RealMessageBox.h"
#include "tools/notebook/ReportFile.h"
#include "tools/notebook/Tab1.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <sys/prctl.h>
#include <unistd.h>

namespace {

const QByteArray kEntryEnd = "\r\n_______________________\r\n\r\n";
const char* const kNoLocation =
    "Please add/create a file location for your analysis, report or presentation.";

class NotebookReportTest : public fixtures::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // PROCXXX01 and PROCXXX02, then the closing section.
        writeDataFile({"header", "PROCXXX01", "Spend Analysis", "Where does the money go?",
                       "PROCXXX01E", "PROCXXX02", "Supplier Review",
                       QString::fromUtf8("Caf\xc3\xa9 suppliers"),
                       "PROCXXX02E", "ZZLASTXXX00", "End", "ZZLASTXXX00E"});
        m_report = m_folder + "/report.txt";
    }
    QString m_report;
};

TEST_F(NotebookReportTest, EntryIsTheTextSeparatorAndEmptyLine)
{
    EXPECT_EQ(report::entry("one\ntwo"), "one\r\ntwo" + kEntryEnd);
    EXPECT_EQ(report::entry(""), kEntryEnd);
    EXPECT_EQ(report::entry(QString::fromUtf8("R\xc3\xa9sum\xc3\xa9")), "R\xe9sum\xe9" + kEntryEnd);
}

TEST_F(NotebookReportTest, TwoAppendsOfTheCurrentTabGiveTwoIdenticalEntries)
{
    Tab1 notebook;
    notebook.Option1(0)->click();  // two sections: tab 1 is current
    notebook.Text14()->setText(m_report);
    notebook.Command1_Click();
    notebook.Command1_Click();
    const QByteArray section = "\r\nSupplier Review\r\nCaf\xe9 suppliers\r\n";
    EXPECT_EQ(fixtures::readBytes(m_report), section + kEntryEnd + section + kEntryEnd);
    EXPECT_TRUE(dialogs.calls.isEmpty());  // no message confirms it
}

TEST_F(NotebookReportTest, AppendWritesWhatTheUserTypedAfterWhatWasThere)
{
    fixtures::writeBytes(m_report, "earlier work\r\n");
    Tab1 notebook;
    notebook.Option1(0)->click();
    notebook.SSTab1()->setCurrentIndex(0);
    notebook.TextBox(0)->setPlainText("my answer\nsecond line");
    notebook.Text14()->setText(m_report);
    notebook.Command1_Click();
    notebook.TextBox(0)->clear();
    notebook.Command1_Click();
    EXPECT_EQ(fixtures::readBytes(m_report),
              "earlier work\r\nmy answer\r\nsecond line" + kEntryEnd + kEntryEnd);
}

// The tabs a category click fills get their boxes then, shown or not: appending a tab the
// user has just picked for the first time writes its section.
TEST_F(NotebookReportTest, AppendOfATabFirstShownNowWritesItsSection)
{
    Tab1 notebook;
    notebook.show();
    notebook.Option1(0)->click();  // tab 1 current; tab 0 never shown
    notebook.Text14()->setText(m_report);
    notebook.SSTab1()->setCurrentIndex(0);
    notebook.Command1_Click();
    EXPECT_EQ(fixtures::readBytes(m_report),
              "\r\nSpend Analysis\r\nWhere does the money go?\r\n" + kEntryEnd);
}

TEST_F(NotebookReportTest, AppendWithoutPathAsksForALocation)
{
    Tab1 notebook;
    notebook.Command1_Click();
    ASSERT_EQ(dialogs.calls.size(), 1);
    EXPECT_EQ(dialogs.calls[0].text, kNoLocation);
    EXPECT_EQ(dialogs.calls[0].icon, Dialogs::Icon::Information);
    EXPECT_TRUE(QDir(m_folder).entryList({"*.txt"}).isEmpty());
}

TEST_F(NotebookReportTest, FailedAppendWarnsWithPathAndReason)
{
    const QString folder = m_folder + "/a-folder.txt";
    QDir().mkpath(folder);
    const QString paths[] = {m_folder + "/missing/report.txt", folder};
    Tab1 notebook;
    for (const QString& path : paths) {
        dialogs.calls.clear();
        notebook.Text14()->setText(path);
        notebook.Command1_Click();
        ASSERT_EQ(dialogs.calls.size(), 1) << path.toStdString();
        EXPECT_EQ(dialogs.calls[0].icon, Dialogs::Icon::Warning);
        EXPECT_TRUE(dialogs.calls[0].text.contains(path)) << dialogs.calls[0].text.toStdString();
        EXPECT_GT(dialogs.calls[0].text.size(), path.size() + 45);  // a reason follows
    }
    EXPECT_FALSE(QFileInfo::exists(m_folder + "/missing"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// An entry holds Windows-1252 characters; the others are written as "?", as before, and the
// user is told once, after the entry is in: the worksheet and the characters. A text the file
// holds whole gets no box, and a failed append only its own message.
TEST_F(NotebookReportTest, AppendTellsWhichCharactersTheReportCouldNotHold)
{
    const QString cjk = QStringLiteral(" 中文 Notiz");
    const QString emoji = QString::fromUcs4(U"\U0001F600");  // one character, two UTF-16 units
    const QString lostFirst = "The text was added to the report file " + m_report
                              + ", but a report file holds Western European (Windows-1252) "
                                "characters only: the others were written as \"?\".\n\n";
    const struct
    {
        const char* name;
        QString text;
        bool pathIsAFolder;
        QByteArray added;
        QString message;
    } cases[] = {
        {"Chinese letters", cjk, false, " ?? Notiz" + kEntryEnd,
         lostFirst + QStringLiteral("Worksheet \"Supplier Review\": \"中\", \"文\"")},
        {"Windows-1252 alone: no box", QStringLiteral("Café € “plan”?\nnext"), false,
         "Caf\xE9 \x80 \x93plan\x94?\r\nnext" + kEntryEnd, QString()},
        {"an accent typed apart from its letter: whole, no box", QStringLiteral(u"Cafe\u0301 plan"),
         false, "Caf\xE9 plan" + kEntryEnd, QString()},
        {"an emoji: one \"?\", named", QStringLiteral("Plan ") + emoji, false, "Plan ?" + kEntryEnd,
         lostFirst + QStringLiteral("Worksheet \"Supplier Review\": \"") + emoji + QStringLiteral("\"")},
        {"a failed append: its own message alone", cjk, true, QByteArray(),
         "The text could not be added to the report file " + m_report + ":\r\nIt is a folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_report);
        if (c.pathIsAFolder) {
            ASSERT_TRUE(QDir().mkpath(m_report));
        } else {
            fixtures::writeBytes(m_report, "earlier work\r\n");
        }
        dialogs.calls.clear();
        Tab1 notebook;
        notebook.Option1(0)->click();  // tab 1, "Supplier Review", is current
        notebook.TextBox(1)->setPlainText(c.text);
        notebook.Text14()->setText(m_report);
        notebook.Command1_Click();
        if (!c.pathIsAFolder) {
            EXPECT_EQ(fixtures::readBytes(m_report), "earlier work\r\n" + c.added);
        }
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs.calls.isEmpty()) << dialogs.messages().join('|').toStdString();
            continue;
        }
        ASSERT_EQ(dialogs.calls.size(), 1) << dialogs.messages().join('|').toStdString();
        EXPECT_EQ(dialogs.calls[0].text, c.message);
        EXPECT_EQ(dialogs.calls[0].icon, Dialogs::Icon::Warning);
        EXPECT_EQ(dialogs.calls[0].buttons, Dialogs::Buttons::Ok);
    }
}

// The same through Qt's own box: a real click on "Append" adds the entry and shows the warning
// with the worksheet and the letters; the box's OK closes it.
TEST_F(NotebookReportTest, AppendTellsOfLostCharactersInTheRealBox)
{
    Tab1 notebook;
    notebook.Option1(0)->click();
    notebook.TextBox(1)->setPlainText(QStringLiteral(" 中文 Notiz"));
    notebook.Text14()->setText(m_report);
    notebook.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&notebook));
    {
        const testsupport::RealMessageBox box(testsupport::RealMessageBox::Answer::Click, QMessageBox::Ok);
        Dialogs::setInstance(nullptr);  // Qt's own boxes
        QTest::mouseClick(notebook.Command1(), Qt::LeftButton);
        Dialogs::setInstance(&dialogs);
        EXPECT_EQ(fixtures::readBytes(m_report), " ?? Notiz" + kEntryEnd);
        EXPECT_EQ(box.text, "The text was added to the report file " + m_report
                                + ", but a report file holds Western European (Windows-1252) characters "
                                  "only: the others were written as \"?\".\n\n"
                                + QStringLiteral("Worksheet \"Supplier Review\": \"中\", \"文\""));
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_TRUE(box.closedByAnswer) << "OK did not close the box";
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A full disk (the save helper's write limit cuts the entry short as a full filesystem does):
// the report keeps exactly its old bytes and the message gives the system's reason.
TEST_F(NotebookReportTest, FullDiskLeavesTheReportExactlyAsItWas)
{
    const QByteArray old = "earlier work\r\n";
    Tab1 notebook;
    notebook.SSTab1()->setCurrentIndex(0);
    notebook.TextBox(0)->setPlainText(QString(5000, QLatin1Char('w')));
    notebook.Text14()->setText(m_report);
    for (const qint64 limit : {0LL, 1LL, 4096LL}) {
        fixtures::writeBytes(m_report, old);
        dialogs.calls.clear();
        safesave::testing::setWriteLimit(limit);
        notebook.Command1_Click();
        safesave::testing::setWriteLimit(-1);
        EXPECT_EQ(fixtures::readBytes(m_report), old) << limit;
        ASSERT_EQ(dialogs.calls.size(), 1) << limit;
        EXPECT_TRUE(dialogs.calls[0].text.contains(m_report));
        EXPECT_TRUE(dialogs.calls[0].text.contains("No space left on device"))
            << dialogs.calls[0].text.toStdString();
    }
    notebook.Command1_Click();  // room again: the whole entry goes in
    EXPECT_EQ(fixtures::readBytes(m_report), old + QByteArray(5000, 'w') + kEntryEnd);
}

TEST_F(NotebookReportTest, SetLocationCreatesOrKeepsTheFileAndStoresThePath)
{
    fixtures::writeBytes(m_report, "keep me");
    const QString fresh = m_folder + "/new report.txt";
    Tab1 notebook;
    notebook.show();

    dialogs.files.enqueue(fresh);
    notebook.Command2_Click();
    ASSERT_FALSE(dialogs.calls.isEmpty());
    EXPECT_EQ(dialogs.calls[0].kind, "save") << "a save-style box accepts a new name";
    EXPECT_EQ(dialogs.calls[0].existing, Dialogs::Existing::Accept) << "no replace question";
    dialogs.calls.clear();
    EXPECT_TRUE(QFileInfo(fresh).isFile());
    EXPECT_EQ(QFileInfo(fresh).size(), 0);
    EXPECT_EQ(notebook.Text14()->text(), fresh);
    EXPECT_EQ(report::storedPath(), fresh);
    EXPECT_TRUE(notebook.isVisible());

    dialogs.files.enqueue(m_report);
    notebook.Command2_Click();
    EXPECT_EQ(dialogs.calls.takeFirst().dir, fresh) << "the box starts at the last chosen file";
    EXPECT_EQ(fixtures::readBytes(m_report), "keep me");
    EXPECT_EQ(report::storedPath(), m_report);
    EXPECT_TRUE(dialogs.calls.isEmpty());
}

TEST_F(NotebookReportTest, CancelledSetLocationChangesNothing)
{
    Tab1 notebook;
    notebook.show();
    notebook.Command2_Click();  // the first cancel, before any choice
    EXPECT_TRUE(notebook.isVisible());
    EXPECT_TRUE(notebook.Text14()->text().isEmpty());
    EXPECT_TRUE(report::storedPath().isEmpty());

    dialogs.files.enqueue(m_report);
    notebook.Command2_Click();
    QFile::remove(m_report);
    notebook.Text14()->setText("/typed/elsewhere.txt");
    notebook.Command2_Click();  // cancel after an earlier choice
    EXPECT_TRUE(notebook.isVisible());
    EXPECT_EQ(notebook.Text14()->text(), "/typed/elsewhere.txt");
    EXPECT_EQ(report::storedPath(), m_report);
    EXPECT_FALSE(QFileInfo::exists(m_report));  // not created again
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(NotebookReportTest, SetLocationThatCannotBeCreatedWarnsAndStoresNothing)
{
    const QString bad = m_folder + "/no/such/folder/report.txt";
    Tab1 notebook;
    dialogs.files.enqueue(bad);
    notebook.Command2_Click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.calls[1].icon, Dialogs::Icon::Warning);
    EXPECT_TRUE(dialogs.calls[1].text.contains(bad));
    EXPECT_TRUE(notebook.Text14()->text().isEmpty());
    EXPECT_TRUE(report::storedPath().isEmpty());
}

// A report lives on an ordinary file system: a file of the kernel's (where an entry would
// rename this process or set the kernel), a device, or a new file among the system's devices in
// /dev is refused by "Set Location" and by "Append" with the reason, and nothing is written to
// it.
TEST_F(NotebookReportTest, ReportsOnTheKernelsFileSystemsOrDevicesAreRefused)
{
    const auto processName = [] { return fixtures::readBytes("/proc/self/comm"); };
    const QByteArray name = processName();
    ASSERT_FALSE(name.isEmpty());
    const struct
    {
        QString path;
        QString reason;
    } cases[] = {
        {"/proc/self/comm", "It lies on the kernel's proc file system"},
        {"/proc/self/report.txt", "It lies on the kernel's proc file system"},  // a new file there
        {"/sys/kernel/uevent_seqnum", "It lies on the kernel's sysfs file system"},
        {"/dev/null", "It is a device, not a plain file."},
        {QString("/dev/brenlow-report-test-%1.txt").arg(::getpid()),
         "It lies in /dev, the system's device folder, whose files are the computer's devices, "
         "not documents."},
    };
    Tab1 notebook;
    notebook.SSTab1()->setCurrentIndex(0);
    notebook.TextBox(0)->setPlainText("renamed");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        dialogs.calls.clear();
        dialogs.files.enqueue(c.path);
        notebook.Text14()->clear();
        notebook.Command2_Click();
        const QString refused = dialogs.messages().join("|");
        EXPECT_TRUE(refused.contains(c.path + " could not be created:\r\n" + c.reason)) << refused.toStdString();
        EXPECT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(notebook.Text14()->text().isEmpty());
        EXPECT_TRUE(report::storedPath().isEmpty());

        dialogs.calls.clear();
        notebook.Text14()->setText(c.path);  // typed in, or stored before
        notebook.Command1_Click();
        const QString notAdded = dialogs.messages().join("|");
        EXPECT_TRUE(notAdded.contains(c.path + ":\r\n" + c.reason)) << notAdded.toStdString();
        EXPECT_EQ(dialogs.messages().size(), 1);
        report::storePath(QString());
        if (c.path.startsWith("/dev/brenlow-")) {
            EXPECT_FALSE(QFileInfo::exists(c.path)) << "a report was made in /dev";
            QFile::remove(c.path);
        }
    }
    EXPECT_FALSE(QFileInfo::exists("/proc/self/report.txt"));
    EXPECT_EQ(processName(), name) << "an entry renamed the process";
    if (processName() != name)
        ::prctl(PR_SET_NAME, name.trimmed().constData());
    // A report on an ordinary file system still takes the entry.
    notebook.Text14()->setText(m_report);
    notebook.Command1_Click();
    EXPECT_EQ(fixtures::readBytes(m_report), "renamed" + kEntryEnd);
}

TEST_F(NotebookReportTest, ShowOpensTheFileWithTheDesktopHandler)
{
    // A name that a command line would split or run: it is handed over as one path.
    const QString odd = m_folder + "/my report; echo \"x\" & more.txt";
    fixtures::writeBytes(odd, "text");
    Tab1 notebook;
    notebook.Text14()->setText(odd);
    notebook.Command3_Click();
    EXPECT_EQ(openedFiles(), QStringList{odd});
    EXPECT_TRUE(dialogs.calls.isEmpty());
}

TEST_F(NotebookReportTest, ShowWithoutAFileInforms)
{
    Tab1 notebook;
    notebook.Command3_Click();
    notebook.Text14()->setText(m_report);  // not created
    notebook.Command3_Click();
    ASSERT_EQ(dialogs.calls.size(), 2);
    EXPECT_EQ(dialogs.calls[0].text, kNoLocation);
    EXPECT_TRUE(dialogs.calls[1].text.contains(m_report));
    EXPECT_EQ(dialogs.calls[1].icon, Dialogs::Icon::Information);
    EXPECT_TRUE(openedFiles().isEmpty());
}

TEST_F(NotebookReportTest, StoredPathComesBackAtTheNextLoad)
{
    dialogs.files.enqueue(m_report);
    {
        Tab1 first;
        first.Command2_Click();
    }
    Tab1 second;
    EXPECT_EQ(second.Text14()->text(), m_report);
}

} // namespace

// The real box of "Set Location": Qt's save dialog that takes a new name without asking to
// replace an existing file, in front of every window, starting at the last chosen file.
TEST(SetLocationDialog, IsASaveBoxThatAcceptsNewAndExistingNames)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("set-location-box"));
    const QString last = folder + QStringLiteral("/last report.txt");
    const auto box = QtDialogs::makeFileDialog(nullptr, QString(), QStringLiteral("Base File (*.txt)"),
                                               last, true, Dialogs::Existing::Accept);
    EXPECT_EQ(box->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(box->fileMode(), QFileDialog::AnyFile);
    EXPECT_TRUE(box->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(QDir(box->directory()).absolutePath(), QDir(folder).absolutePath());
    const auto chartBox = QtDialogs::makeFileDialog(nullptr, QString(), QString(), QString(), true,
                                                    Dialogs::Existing::AskBeforeReplacing);
    EXPECT_FALSE(chartBox->testOption(QFileDialog::DontConfirmOverwrite));
}
