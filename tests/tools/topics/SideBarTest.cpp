// The case-study bar: captions from the data file's list, opening a present case study, and
// asking for and downloading a missing one from a real HTTP server on 127.0.0.1.
#include "../CannedHttpServer.h"
#include "../NotebookFixtures.h"

#include "platform/Forms.h"
#include "platform/SafeSave.h"
#include "tools/topics/CaseStudies.h"
#include "tools/topics/SideBar.h"
#include "windows/WindowPresentation.h"
#include "workspace/SideWindows.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Written and served as the case study; its 2048-plus bytes are more than the 1024 bytes the
// disk-full case lets be written and the 500 bytes the cut-short case sends.
const QByteArray kPdf = "%PDF-1.5\n" + QByteArray(2048, 'c') + "\n%%EOF\n";

// Tests use the fixture's dialogs, m_program, m_userData, writeDataFile and openedFiles from
// fixtures::WindowTest.
class SideBarTest : public fixtures::WindowTest
{
protected:
    // The given lines become the case-study list, between the two marker lines, with fixed lines
    // after the closing marker so the list is not the end of the file.
    void writeList(const QStringList& between)
    {
        writeDataFile(QStringList{"Brenlow data", "CASESTUDIESLISTAAAA"} + between
                      + QStringList{"CASESTUDIESLISTAAAAE", "tavrin", "demo", "tavrio"});
    }
    // Reads all kButtons captions in index order so a whole bar is compared in one EXPECT_EQ.
    QStringList captions(const SideBar& bar) const
    {
        QStringList out;
        for (int i = 0; i < casestudies::kButtons; ++i)
            out << bar.caption(i);
        return out;
    }
    // Buttons past the end of the list have no caption, so the expected titles are padded with
    // empty strings; an empty list gives kButtons empty strings.
    static QStringList padded(QStringList titles)
    {
        while (titles.size() < casestudies::kButtons)
            titles << QString();
        return titles;
    }
    // Presses a button answering Yes and waits for the download's message.
    void pressAndDownload(SideBar& bar, int index)
    {
        // The spy exists before the press so a finished signal sent during the click is not
        // missed.
        QSignalSpy done(bar.downloader(), &Downloader::finished);
        // The download question is answered Yes by this queued answer.
        dialogs.answers.enqueue(Dialogs::Answer::Yes);
        bar.Command2_Click(index);
        ASSERT_TRUE(bar.isDownloading());
        // Each button is disabled while the download runs, so no second download can start.
        for (int i = 0; i < casestudies::kButtons; ++i)
            EXPECT_FALSE(bar.Command2(i)->isEnabled()) << "button " << i << " waits";
        // Waits up to 20 seconds; afterwards the bar is idle and its buttons usable again.
        ASSERT_TRUE(done.wait(20000));
        EXPECT_FALSE(bar.isDownloading());
        EXPECT_TRUE(bar.Command2(0)->isEnabled());
    }
    // Hidden files are listed too, so a leftover temporary file from a broken download counts.
    QStringList userDataFiles() const
    {
        return QDir(m_userData).entryList(QDir::Files | QDir::Hidden);
    }
};

TEST_F(SideBarTest, LoadCaptionsTheButtonsFromTheList)
{
    struct Case
    {
        const char* name;
        QStringList list;
        QStringList captions;
    };
    // The loop puts Study 0 to Study 18 in nineteen and only Study 19 in twenty, so nineteen +
    // twenty is twenty titles whose last must be dropped.
    QStringList nineteen, twenty;
    for (int i = 0; i < 20; ++i)
        (i < 19 ? nineteen : twenty) << QStringLiteral("Study %1").arg(i);
    // The comma case keeps the space after the comma: "Alpha, Beta" gives "Alpha" and " Beta".
    const Case cases[] = {
        {"one title per line", {"Alpha", "Beta"}, {"Alpha", "Beta"}},
        {"a comma splits a title over two buttons", {"Alpha, Beta"}, {"Alpha", " Beta"}},
        {"an empty line leaves a blank button", {"Alpha", "", "Beta"}, {"Alpha", "", "Beta"}},
        {"a nineteenth title goes to the hidden button", nineteen, nineteen},
        {"titles beyond nineteen are dropped", nineteen + twenty, nineteen},
    };
    // Each case writes its list first and then builds a new bar, which takes its captions from the
    // file.
    for (const Case& c : cases) {
        writeList(c.list);
        SideBar bar;
        EXPECT_EQ(captions(bar), padded(c.captions)) << c.name;
        // The first button's tooltip repeats its caption.
        EXPECT_EQ(bar.Command2(0)->toolTip(), c.captions.value(0)) << c.name;
    }
    // Without the list no button has a caption.
    writeDataFile({"Brenlow data", "nothing else"});
    // A data file without the list leaves every button blank and raises no message, unlike a
    // missing data file.
    SideBar bare;
    EXPECT_EQ(captions(bare), padded({}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SideBarTest, DesignOfTheBar)
{
    writeList({"A & B Ltd"});
    SideBar bar;
    EXPECT_EQ(bar.windowTitle(), "Case Studies");
    EXPECT_EQ(bar.Label1()->text(), "These case studies require that you have a PDF reader installed.");
    EXPECT_EQ(bar.size(), QSize(203, 487));
    // Button 0 at y 56 and button 17 at y 464 give (464 - 56) / 17 = 24 pixels from one button to
    // the next.
    EXPECT_EQ(bar.Command2(0)->geometry(), QRect(8, 56, 187, 17));
    EXPECT_EQ(bar.Command2(17)->geometry(), QRect(8, 464, 187, 17));
    // Only indices 0 to 17 are visible; index 18 holds a nineteenth title but stays hidden.
    for (int i = 0; i < casestudies::kButtons; ++i)
        EXPECT_EQ(bar.Command2(i)->isVisibleTo(&bar), i < 18) << i;
    // Qt reads a single & as a mnemonic marker, so the stored text doubles it.
    EXPECT_EQ(bar.Command2(0)->text(), "A && B Ltd");  // an ampersand shows as itself
}

TEST_F(SideBarTest, PresentCaseStudyOpensFromTheProgramFolderFirst)
{
    writeList({"Alpha", "Beta"});
    // CaseStudy0 is in both folders and CaseStudy1 only in user data, so the first press must
    // choose the program folder's copy and the second falls back to user data.
    fixtures::writeBytes(m_program + "/CaseStudy0.pdf", kPdf);
    QDir().mkpath(m_userData);
    fixtures::writeBytes(m_userData + "/CaseStudy0.pdf", kPdf);
    fixtures::writeBytes(m_userData + "/CaseStudy1.pdf", kPdf);
    SideBar bar;
    bar.Command2_Click(0);
    bar.Command2_Click(1);
    EXPECT_EQ(openedFiles(),
              (QStringList{m_program + "/CaseStudy0.pdf", m_userData + "/CaseStudy1.pdf"}));
    // A present file opens with no dialog of any kind.
    EXPECT_TRUE(dialogs.calls.isEmpty());
}

TEST_F(SideBarTest, MissingCaseStudyAsksFirstAndNoDownloadsNothing)
{
    writeList({"Alpha"});
    SideBar bar;
    bar.Command2_Click(0);  // the scripted answer is No
    // Button 5 has no title, so its prompt begins with an empty name.
    bar.Command2_Click(5);  // a blank button
    ASSERT_EQ(dialogs.calls.size(), 2);
    const ScriptedDialogs::Call& ask = dialogs.calls[0];
    EXPECT_EQ(ask.text, casestudies::downloadPrompt("Alpha"));
    EXPECT_EQ(ask.buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(ask.icon, Dialogs::Icon::Information);
    EXPECT_TRUE(ask.text.startsWith(
        "Alpha was not found (this is normal if you have never requested it before)."));
    EXPECT_TRUE(ask.text.contains(".\r\n\r\nOnce the file has downloaded (wait a bit and an OK "
                                  "message will appear), click on the Alpha button again.\r\n\r\n"
                                  "Are you ready to do this and are you connected to the "
                                  "internet?"));
    EXPECT_TRUE(dialogs.calls[1].text.startsWith(" was not found"));
    // Answering No neither starts a download nor opens a file.
    EXPECT_FALSE(bar.isDownloading());
    EXPECT_TRUE(openedFiles().isEmpty());
}

TEST_F(SideBarTest, DownloadAddressComesFromTheSetting)
{
    // The default base applies while the setting is unset; the set value is used as the prefix
    // with the file name appended.
    EXPECT_EQ(casestudies::downloadUrl(7).toString(), "https://brenlow.example/CaseStudy7.pdf");
    settings::set("Installation", "CaseStudyBaseUrl", "http://mirror.example/cases/");
    EXPECT_EQ(casestudies::downloadUrl(0).toString(), "http://mirror.example/cases/CaseStudy0.pdf");
}

TEST_F(SideBarTest, SuccessfulDownloadSaysOkAndTheNextPressOpensIt)
{
    CannedHttpServer server;
    server.response = CannedHttpServer::answer("200 OK", kPdf);
    // Pointing the base at the canned server sends the download to it.
    settings::set("Installation", "CaseStudyBaseUrl", server.base());
    writeList({"Alpha", "Beta", "Gamma"});
    SideBar bar;
    // The file number is the button index: button 2 fetches CaseStudy2.pdf.
    pressAndDownload(bar, 2);
    EXPECT_EQ(server.lastRequestLine, "GET /CaseStudy2.pdf HTTP/1.1");
    EXPECT_EQ(dialogs.messages().last(), "Download OK");
    EXPECT_EQ(dialogs.calls.last().icon, Dialogs::Icon::None);
    EXPECT_TRUE(openedFiles().isEmpty());  // the file is not opened yet
    // The saved file holds exactly the bytes served.
    EXPECT_EQ(fixtures::readBytes(m_userData + "/CaseStudy2.pdf"), kPdf);

    // The dialog count so far; the second press must find the file in user data and open it with
    // no question and no second request.
    const qsizetype asked = dialogs.calls.size();
    bar.Command2_Click(2);
    EXPECT_EQ(openedFiles(), QStringList{m_userData + "/CaseStudy2.pdf"});
    EXPECT_EQ(dialogs.calls.size(), asked);  // no message this time
    EXPECT_EQ(server.requests, 1);
}

// "Error while downloading", then the reason on a line of its own.
TEST_F(SideBarTest, FailedDownloadSaysErrorWithTheReasonAndLeavesNoFile)
{
    struct Case
    {
        const char* name;
        QByteArray response;
        const char* reason;
        bool refused = false;
        bool silent = false;
        // Besides the expected reason text, refused points the base at a closed port and silent
        // makes the server never answer.
        qint64 room = -1;  // bytes the disk takes, -1 no limit
    };
    // The cut-short case sends 500 of kPdf's bytes while announcing its full size; the disk-full
    // case lets only 1024 bytes be written.
    const Case cases[] = {
        {"not found", CannedHttpServer::answer("404 Not Found", "no such case study"), "404"},
        {"not a PDF", CannedHttpServer::answer("200 OK", "<html>Sign in</html>"),
         "did not send the expected kind of file"},
        {"body cut short", CannedHttpServer::cutShort(kPdf.left(500), kPdf.size()), "500 of"},
        {"refused connection", {}, "refused", true},
        {"timeout", {}, "No data arrived", false, true},
        {"disk full", CannedHttpServer::answer("200 OK", kPdf), "No space left on device", false,
         false, 1024},
    };
    writeList({"Alpha"});
    for (const Case& c : cases) {
        // A fresh server for each case, so a silent one does not carry into the next.
        CannedHttpServer server;
        server.response = c.response;
        server.silent = c.silent;
        QString base = server.base();
        QTcpServer closed;
        if (c.refused) {
            // Listening on a system-chosen port and then closing it leaves an address where the
            // connection is refused.
            ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
            base = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
            closed.close();
        }
        settings::set("Installation", "CaseStudyBaseUrl", base);
        SideBar bar;
        // Only the silent server should meet the time-out; the others get room on a busy machine.
        bar.downloader()->setTimeout(c.silent ? 300 : 10000);
        // The limit is put back to -1 right after the download, so later cases and tests write
        // freely.
        safesave::testing::setWriteLimit(c.room);
        pressAndDownload(bar, 0);
        safesave::testing::setWriteLimit(-1);
        const QStringList lines = dialogs.messages().last().split('\n');
        // The message must be exactly two lines, the heading and the reason.
        ASSERT_EQ(lines.size(), 2) << c.name << ": " << dialogs.messages().last().toStdString();
        EXPECT_EQ(lines[0], "Error while downloading") << c.name;
        EXPECT_TRUE(lines[1].contains(QLatin1String(c.reason), Qt::CaseInsensitive))
            << c.name << ": " << lines[1].toStdString();
        // Every failure, the disk-full one included, must leave user data empty.
        EXPECT_TRUE(userDataFiles().isEmpty()) << c.name << ": " << userDataFiles().join(' ').toStdString();
        EXPECT_TRUE(openedFiles().isEmpty()) << c.name;
    }
}

// The error box is modal: its own event loop runs while the progress box waits for deletion.
// That box must not show itself then (its own delayed show fires after four seconds).
TEST_F(SideBarTest, ProgressBoxStaysHiddenWhileTheErrorMessageShows)
{
  {
    // When the error message comes, it spins its own loop for 4.5 seconds, past the progress box's
    // four-second delayed show, then records whether any progress dialog is visible.
    struct WaitingDialogs : ScriptedDialogs
    {
        bool progressShown = false;
        Answer message(QWidget* parent, const QString& text, Buttons buttons, Icon icon,
                       const QString& title) override
        {
            if (text.startsWith(QLatin1String("Error while downloading"))) {
                QEventLoop loop;
                QTimer::singleShot(4500, &loop, &QEventLoop::quit);
                loop.exec();
                for (QWidget* w : QApplication::topLevelWidgets())
                    progressShown = progressShown || (qobject_cast<QProgressDialog*>(w) && w->isVisible());
            }
            // Then it answers as the scripted dialogs do, so messages() still holds the text.
            return ScriptedDialogs::message(parent, text, buttons, icon, title);
        }
    } waiting;
    // A closed port makes the download fail at once with a refused connection.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    settings::set("Installation", "CaseStudyBaseUrl",
                  QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
    closed.close();
    writeList({"Alpha"});
    SideBar bar;
    // The spy is made before the press, which starts the download.
    QSignalSpy done(bar.downloader(), &Downloader::finished);
    waiting.answers.enqueue(Dialogs::Answer::Yes);
    bar.Command2_Click(0);
    ASSERT_TRUE(done.wait(20000));
    ASSERT_TRUE(waiting.messages().last().startsWith("Error while downloading"));
    EXPECT_FALSE(waiting.progressShown);
  }
    // By this line the inner block has destroyed waiting, so the instance is set back to an object
    // that still lives.
    Dialogs::setInstance(&dialogs);  // the waiting box took the place of the fixture's
}

TEST_F(SideBarTest, CancelledDownloadTellsNothingAndLeavesNoFile)
{
    CannedHttpServer server;
    // A silent server keeps the download running until it is cancelled.
    server.silent = true;
    settings::set("Installation", "CaseStudyBaseUrl", server.base());
    writeList({"Alpha"});
    SideBar bar;
    dialogs.answers.enqueue(Dialogs::Answer::Yes);
    bar.Command2_Click(0);
    ASSERT_TRUE(bar.isDownloading());
    bar.Command2_Click(0);  // the buttons wait: no second question
    EXPECT_EQ(dialogs.calls.size(), 1);
    // cancelDownload may emit finished before returning, so the wait below runs only if nothing
    // was caught.
    QSignalSpy done(bar.downloader(), &Downloader::finished);
    bar.cancelDownload();
    if (done.isEmpty()) {
        ASSERT_TRUE(done.wait(5000));
    }
    EXPECT_FALSE(bar.isDownloading());
    // Still only the question: a cancel shows neither an error nor an OK.
    EXPECT_EQ(dialogs.calls.size(), 1);
    EXPECT_TRUE(userDataFiles().isEmpty());
    EXPECT_TRUE(bar.Command2(0)->isEnabled());
}

TEST_F(SideBarTest, ClosingTheBarDuringADownloadLeavesNoFile)
{
    CannedHttpServer server;
    server.silent = true;
    settings::set("Installation", "CaseStudyBaseUrl", server.base());
    writeList({"Alpha"});
    // On the heap so it can be deleted while the download runs.
    auto* bar = new SideBar;
    dialogs.answers.enqueue(Dialogs::Answer::Yes);
    bar->Command2_Click(0);
    ASSERT_TRUE(bar->isDownloading());
    // The temporary file must be gone right after the delete, without the event loop running.
    delete bar;
    EXPECT_TRUE(userDataFiles().isEmpty());
    EXPECT_EQ(dialogs.calls.size(), 1);  // only the question
}

// The main window's close unloads every window, and the program ends only when no window is
// left shown at that moment: the bar's progress box, a window of its own, must go with the bar
// and not wait for the bar's deletion.
TEST_F(SideBarTest, UnloadingTheBarDuringADownloadTakesItsProgressBoxDownAndLeavesNoFile)
{
    CannedHttpServer server;
    server.silent = true;
    settings::set("Installation", "CaseStudyBaseUrl", server.base());
    writeList({"Alpha"});
    // Loaded through Forms so UnloadFormsExcept reaches it.
    auto* bar = Forms::get<SideBar>();
    bar->show();
    dialogs.answers.enqueue(Dialogs::Answer::Yes);
    bar->Command2_Click(0);
    ASSERT_TRUE(bar->isDownloading());
    // Guarded pointers let the last checks see the box and the bar deleted rather than dangling.
    QPointer<QProgressDialog> box = bar->findChild<QProgressDialog*>();
    ASSERT_TRUE(box);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box && box->isVisible(); }, 20000)) << "the box never came up";
    // A temporary file exists while downloading, which gives the later empty check its meaning.
    ASSERT_FALSE(userDataFiles().isEmpty()) << "no temporary file while the download runs";
    QPointer<SideBar> unloaded(bar);

    presentation::UnloadFormsExcept(QString());  // what the main window's close does

    QStringList shown;
    // Any top-level window still visible here would keep the program from ending; each is named by
    // class and title in the failure.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            shown << QString::fromLatin1(w->metaObject()->className()) + " \"" + w->windowTitle() + '"';
    }
    EXPECT_TRUE(shown.isEmpty()) << "still shown: " << shown.join(", ").toStdString();
    // The bar may already be deleted; if not, it must no longer be downloading.
    EXPECT_TRUE(!unloaded || !unloaded->isDownloading());
    EXPECT_TRUE(userDataFiles().isEmpty()) << userDataFiles().join(' ').toStdString();
    EXPECT_EQ(dialogs.calls.size(), 1);  // only the question: an abandoned download tells nothing
    // Only the full unload deletes the bar and its box.
    testsupport::unloadAllWindows();
    EXPECT_FALSE(unloaded);
    EXPECT_FALSE(box);
}

TEST_F(SideBarTest, PressFromCodeLoadsTheBarWithoutShowingIt)
{
    writeList({"Manual"});
    fixtures::writeBytes(m_program + "/CaseStudy0.pdf", kPdf);
    // The bar is not loaded before the press from code.
    ASSERT_FALSE(Forms::isLoaded("SideBar"));
    sidewindows::pressCaseStudyButton(0);
    auto* bar = Forms::find<SideBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(openedFiles(), QStringList{m_program + "/CaseStudy0.pdf"});
    // Unloaded so later tests start without it.
    Forms::unload(bar);
}

TEST_F(SideBarTest, MissingDataFileStillOpensTheBarWithOneMessage)
{
    // No data file was written, so the bar has blank buttons and one message naming DATAFILE.txt.
    SideBar bar;
    EXPECT_EQ(captions(bar), padded({}));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains("DATAFILE.txt"));
    SideBar again;  // told once per run
    EXPECT_EQ(dialogs.messages().size(), 1);
}

} // namespace
