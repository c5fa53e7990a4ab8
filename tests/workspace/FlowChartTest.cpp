#include "workspace/FlowChart.h"
#include "workspace/FlowChartUi.h"

#include "platform/AppPaths.h"
#include "platform/Forms.h"
#include "platform/SettingsStore.h"
#include "platform/VbNumber.h"
#include "platform/WindowGeometry.h"
#include "support/RealMessageBox.h"
#include "support/TestSupport.h"
#include "app/Startup.h"
#include "content/DataFileNotice.h"
#include "tools/topics/CaseStudies.h"
#include "windows/NodeColours.h"
#include "windows/WindowPlacement.h"
#include "workspace/ChartEditor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class FlowChartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings::useFolder(testsupport::freshFolder(QStringLiteral("flowchart-settings")));
    }
    void TearDown() override
    {
        testsupport::unloadAllWindows();
    }

    // One run of the program: create, start up, then leave by closing or by Exit.
    static std::unique_ptr<FlowChart> start()
    {
        std::unique_ptr<FlowChart> main(startup::createMainWindow());
        main->load(QString());
        return main;
    }

    // Qt's own message boxes from now on, not the scripted ones. File > Exit in an earlier test
    // asked the application to quit, and since then every modal box's loop ends as soon as it
    // starts; the application's own loop, run once and ended, takes the request back.
    static void useQtBoxes()
    {
        Dialogs::setInstance(nullptr);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(FlowChartTest, StartsWithDesignColoursAndSideWindows)
{
    auto main = start();
    EXPECT_EQ(main->windowTitle(), QStringLiteral("For Brenlow"));
    EXPECT_EQ(main->fillSwatch(), 0xC0FFFFu);
    EXPECT_EQ(main->borderSwatch(), 0u);
    EXPECT_TRUE(main->ui().check3->isChecked()) << "Arrow Head starts ticked";
    for (const char* name : {"Visuals", "SideBar", "Tab1"})
        EXPECT_NE(Forms::find(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_TRUE(geometry::isTopmost(Forms::find(QStringLiteral("Tab1"))));
    EXPECT_FALSE(geometry::isTopmost(Forms::find(QStringLiteral("Visuals"))));
    EXPECT_EQ(Forms::find(QStringLiteral("Visuals"))->pos(), QPoint(320, 113));
    EXPECT_EQ(Forms::find(QStringLiteral("SideBar"))->pos(), QPoint(26, 113));
    EXPECT_EQ(main->gridSpacing(), 10);
}

TEST_F(FlowChartTest, ColoursStoredOnCloseButNotOnExit)
{
    {
        auto main = start();
        main->setFillSwatch(0x0000FF);
        main->setBorderSwatch(0x00FF00);
        main->close();
        EXPECT_TRUE(dialogs.calls.isEmpty()) << "a chart without changes is left without a question";
    }
    {
        auto main = start();
        EXPECT_EQ(main->fillSwatch(), 0x0000FFu);
        EXPECT_EQ(main->borderSwatch(), 0x00FF00u);
        main->setFillSwatch(0x123456);
        main->mnuExitItm_Click();
    }
    Forms::reset();
    auto main = start();
    EXPECT_EQ(main->fillSwatch(), 0x0000FFu) << "Exit does not store the colours";
}

// With unsaved changes the close through the window system and File > Exit ask first: "No" keeps
// the program, its windows and the chart; "Yes" leaves as before (the close stores the colours
// and unloads every window, Exit stores nothing). A chart without changes, or emptied by
// File > New, has nothing to lose and is left without a question.
TEST_F(FlowChartTest, UnsavedChartIsNotLostByCloseOrExitWithoutAQuestion)
{
    const QString question =
        QStringLiteral("Flowchart not saved. Exiting will lose\r\nyour changes, exit anyway?");
    const auto systemClose = [](FlowChart* main) {
        QCloseEvent close;  // what the window system sends when asked to close the window
        QCoreApplication::sendEvent(main->windowHandle(), &close);
    };
    const auto exitItem = [](FlowChart* main) { main->ui().mnuExitItm->trigger(); };
    const struct
    {
        const char* name;
        std::function<void(FlowChart*)> leave;
        bool storesColours;
    } ways[] = {{"close", systemClose, true}, {"Exit", exitItem, false}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        nodecolours::SaveNoteColours({0x111111, 0});
        auto main = start();
        ChartEditor* editor = ChartEditor::of(main.get());
        ASSERT_NE(editor, nullptr);
        editor->CoolerBar1_Click(3);
        main->setFillSwatch(0x222222);
        dialogs.calls.clear();
        dialogs.answers.enqueue(Dialogs::Answer::No);
        way.leave(main.get());
        ASSERT_EQ(dialogs.calls.size(), 1);
        EXPECT_EQ(dialogs.calls[0].text, question);
        EXPECT_EQ(dialogs.calls[0].title, QStringLiteral("Exit"));
        EXPECT_EQ(dialogs.calls[0].buttons, Dialogs::Buttons::YesNo);
        EXPECT_EQ(dialogs.calls[0].icon, Dialogs::Icon::Warning);
        EXPECT_TRUE(dialogs.calls[0].defaultAnswer == Dialogs::Answer::No)
            << "Enter on the question would lose the chart";
        EXPECT_TRUE(main->isVisible()) << "No ended the program";
        EXPECT_EQ(editor->model().nodeCount(), 1);
        EXPECT_TRUE(editor->model().chartDirty);
        EXPECT_NE(Forms::find(QStringLiteral("Tab1")), nullptr) << "No closed the side windows";
        EXPECT_EQ(nodecolours::LoadNoteColours().fill, 0x111111u);

        dialogs.answers.enqueue(Dialogs::Answer::Yes);
        way.leave(main.get());
        EXPECT_EQ(dialogs.calls.size(), 2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Forms::find(QStringLiteral("Tab1")), nullptr) << "Yes kept the side windows";
        EXPECT_EQ(nodecolours::LoadNoteColours().fill, way.storesColours ? 0x222222u : 0x111111u);
        main.reset();
        testsupport::unloadAllWindows();
    }
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        auto main = start();
        ChartEditor* editor = ChartEditor::of(main.get());
        editor->CoolerBar1_Click(3);
        main->ui().mnuNew->trigger();
        ASSERT_TRUE(editor->model().chartDirty);
        dialogs.calls.clear();
        way.leave(main.get());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialogs.calls.isEmpty()) << "asked about an empty chart";
        EXPECT_EQ(Forms::find(QStringLiteral("Tab1")), nullptr);
        main.reset();
        testsupport::unloadAllWindows();
    }
}

// The real question box, as the close through the window system shows it: Enter, pressed on at
// once after Alt+F4, answers No, so the program, its windows and the chart stay.
TEST_F(FlowChartTest, EnterOnTheRealExitQuestionKeepsTheChart)
{
    useQtBoxes();
    auto main = start();
    ChartEditor* editor = ChartEditor::of(main.get());
    ASSERT_NE(editor, nullptr);
    editor->CoolerBar1_Click(3);
    ASSERT_TRUE(editor->model().chartDirty);
    QCloseEvent close;  // what the window system sends on Alt+F4
    {
        const testsupport::RealMessageBox box(testsupport::RealMessageBox::Answer::Enter, QMessageBox::No);
        QCoreApplication::sendEvent(main->windowHandle(), &close);
        EXPECT_EQ(box.title + QLatin1Char('|') + box.text,
                  QStringLiteral("Exit|Flowchart not saved. Exiting will lose\nyour changes, exit anyway?"));
        EXPECT_EQ(box.defaultButton, QMessageBox::No);
        EXPECT_TRUE(box.closedByAnswer) << "Enter did not answer the box";
    }
    EXPECT_FALSE(close.isAccepted()) << "Enter closed the program";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(editor->model().nodeCount(), 1);
    EXPECT_TRUE(editor->model().chartDirty);
    EXPECT_NE(Forms::find(QStringLiteral("Tab1")), nullptr) << "the side windows were closed";
}

// The lower tick box stores the present colours at its click, ticked or not, so they survive an
// Exit that stores nothing.
TEST_F(FlowChartTest, LowerTickBoxStoresTheColoursWhenClicked)
{
    {
        auto main = start();
        main->setFillSwatch(0x0000FF);
        main->setBorderSwatch(0x00FF00);
        QTest::mouseClick(main->ui().check5, Qt::LeftButton);
        main->setFillSwatch(0x123456);
        main->mnuExitItm_Click();
    }
    Forms::reset();
    {
        auto main = start();
        EXPECT_EQ(main->fillSwatch(), 0x0000FFu);
        EXPECT_EQ(main->borderSwatch(), 0x00FF00u);
        main->setFillSwatch(0x654321);
        QTest::mouseClick(main->ui().check5, Qt::LeftButton);   // the second click unticks it
        main->mnuExitItm_Click();
    }
    Forms::reset();
    auto main = start();
    EXPECT_EQ(main->fillSwatch(), 0x654321u);
}

TEST_F(FlowChartTest, StoredColourTextsAreDecimalAndBadOnesKeepTheDesign)
{
    nodecolours::SaveNoteColours({nodecolours::kDesignFill, nodecolours::kDesignBorder});
    EXPECT_EQ(settings::get(QStringLiteral("Colours"), QStringLiteral("backcolor")),
              QStringLiteral("12648447"));
    EXPECT_EQ(settings::get(QStringLiteral("Colours"), QStringLiteral("bordercolor")),
              QStringLiteral("0"));
    const char* bad[] = {"red", "99999999999", "-5", "16777216", "1.5"};
    for (const char* value : bad) {
        settings::set(QStringLiteral("Colours"), QStringLiteral("backcolor"), QString::fromLatin1(value));
        EXPECT_EQ(nodecolours::LoadNoteColours().fill, nodecolours::kDesignFill) << value;
    }
    settings::set(QStringLiteral("Colours"), QStringLiteral("backcolor"), QStringLiteral("255"));
    EXPECT_EQ(nodecolours::LoadNoteColours().fill, 255u);
}

TEST_F(FlowChartTest, OptionButtonsAndResetBoxNeverStayTicked)
{
    auto main = start();
    QTest::mouseClick(main->ui().option1, Qt::LeftButton);
    EXPECT_FALSE(main->ui().option1->isChecked());
    EXPECT_NE(Forms::find(QStringLiteral("Instructions")), nullptr);
    QTest::mouseClick(main->ui().option2, Qt::LeftButton);
    EXPECT_FALSE(main->ui().option2->isChecked());
    EXPECT_NE(Forms::find(QStringLiteral("NPVIRR")), nullptr);

    main->setFillSwatch(0x0000FF);
    QTest::mouseClick(main->ui().check4, Qt::LeftButton);
    EXPECT_FALSE(main->ui().check4->isChecked());
    EXPECT_EQ(main->fillSwatch(), 0xC0FFFFu);
}

TEST_F(FlowChartTest, CancelledColourDialogKeepsTheSwatch)
{
    auto main = start();
    dialogs.colors.enqueue(QColor(Qt::red));
    main->Text2_Click();
    EXPECT_EQ(main->fillSwatch(), 0x0000FFu);
    dialogs.colors.enqueue(std::nullopt);
    main->Text3_Click();
    EXPECT_EQ(main->borderSwatch(), 0u) << "cancel leaves the border swatch black";
}

TEST_F(FlowChartTest, ElevenNoteClicksGiveTenNotesAndAClosedSlotIsReused)
{
    auto main = start();
    for (int i = 0; i < 11; ++i)
        main->Text4_Click();
    int shown = 0;
    for (int i = 0; i < FlowChart::kNoteSlots; ++i)
        shown += main->noteSlot(i) && main->noteSlot(i)->isVisible();
    EXPECT_EQ(shown, 10);
    QWidget* third = main->noteSlot(2);
    Forms::unload(third);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main->Text4_Click();
    ASSERT_NE(main->noteSlot(2), nullptr);
    EXPECT_TRUE(main->noteSlot(2)->isVisible());
    auto* text = main->noteSlot(2)->findChild<QPlainTextEdit*>(QStringLiteral("TextInput"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->toPlainText().startsWith(QStringLiteral("Click the \"Readme\" button")));
}

TEST_F(FlowChartTest, ArrowHeadNoticeOnTickAndClear)
{
    auto main = start();
    QTest::mouseClick(main->ui().check3, Qt::LeftButton);
    QTest::mouseClick(main->ui().check3, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Remember, if you save the model")));
}

TEST_F(FlowChartTest, HomepageOpensOnlyOnYesAndOnlyHttp)
{
    auto main = start();
    testsupport::openedUrls().clear();
    dialogs.answers.enqueue(Dialogs::Answer::No);
    main->Homepage_Click(0);
    EXPECT_TRUE(testsupport::openedUrls().isEmpty());
    dialogs.answers.enqueue(Dialogs::Answer::Yes);
    main->Homepage_Click(0);
    ASSERT_EQ(testsupport::openedUrls().size(), 1);
    EXPECT_EQ(testsupport::openedUrls()[0].toString(),
              QStringLiteral("https://brenlow.example/16/Quillmarsh"));
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("The homepage location is https://brenlow.example/16/Quillmarsh - "
                             "would you like to go there?"));
    settings::set(QStringLiteral("Installation"), QStringLiteral("HomepageAddress"),
                  QStringLiteral("file:///etc/passwd"));
    dialogs.answers.enqueue(Dialogs::Answer::Yes);
    main->Homepage_Click(0);
    EXPECT_EQ(testsupport::openedUrls().size(), 1) << "only http and https addresses open";
    EXPECT_EQ(dialogs.calls.last().icon, Dialogs::Icon::Warning);
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("The homepage file:///etc/passwd could not be opened.\r\n"
                             "Only web addresses starting with http:// or https:// are opened."));
}

TEST_F(FlowChartTest, HomepageWithoutABrowserTellsTheUser)
{
    auto main = start();
    testsupport::desktopOpens() = false;  // no program opens web addresses
    dialogs.calls.clear();
    dialogs.answers.enqueue(Dialogs::Answer::Yes);
    main->Homepage_Click(0);
    testsupport::desktopOpens() = true;
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1],
              QStringLiteral("The homepage https://brenlow.example/16/Quillmarsh could not be "
                             "opened.\r\nNo program on this computer opened it (is a web browser "
                             "installed?)."));
}

TEST_F(FlowChartTest, CommandLineChartThatFailsKeepsTheGridAndTellsTheUser)
{
    std::unique_ptr<FlowChart> main(startup::createMainWindow());
    main->load(QStringLiteral("/o /no/such/chart.flc"));
    EXPECT_EQ(main->gridSpacing(), 10);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("/no/such/chart.flc")));
}

TEST_F(FlowChartTest, MissingDataFileNeverStopsStartUp)
{
    apppaths::setProgramFolder(testsupport::freshFolder(QStringLiteral("no-datafile")));
    datafilenotice::reset();
    auto main = start();
    apppaths::setProgramFolder(QString());
    for (const char* name : {"Visuals", "SideBar", "Tab1"})
        EXPECT_NE(Forms::find(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_TRUE(main->isVisible());
    for (QMenu* menu : main->ui().topicMenus)
        EXPECT_EQ(menu->actions().size(), 1) << "only the blank template item";
    // One warning for the menus, the notebook and the case-study bar together.
    EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(QStringLiteral(" | ")).toStdString();
}

// A size wider than its 28-pixel box keeps the box's font: it is shown with as many decimals as
// fit, clear of the box's edge, and reads back as the size to that precision.
TEST_F(FlowChartTest, WidthAndHeightBoxesFitTheirValueInTheirOwnFont)
{
    auto main = start();
    QLineEdit* box = main->ui().text1[0];
    const QFont font = box->font();
    // The room for text: the box less its margins and QLineEdit's own 2 + 2 pixels.
    const QMargins m = box->textMargins();
    const int room = box->width() - m.left() - m.right() - 4;
    const struct { double value; const char* shown; } cases[] = {
        {50, "50"}, {71, "71"}, {2.5, "2.5"}, {110.05, "110"}, {1234.567, "1235"}, {1.0 / 3.0, "0.33"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        showNumber(box, c.value);
        EXPECT_EQ(box->font(), font);
        EXPECT_LT(QFontMetricsF(box->font()).horizontalAdvance(box->text()), room);
        EXPECT_EQ(box->text(), vb::userNumberText(QString::fromLatin1(c.shown)));
    }
}

TEST_F(FlowChartTest, PostItNotesOpenApartAndClearOfTheToolbars)
{
    auto main = start();
    placement::resetCascade();
    main->Text4_Click();
    main->Text4_Click();
    QWidget* first = main->noteSlot(0);
    QWidget* second = main->noteSlot(1);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isVisible() && second->isVisible());
    EXPECT_NE(first->pos(), second->pos()) << "the second note does not hide the first";
    const int toolbars = main->toolbarsBottom();
    EXPECT_GT(toolbars, main->geometry().top());
    for (QWidget* note : {first, second}) {
        EXPECT_GE(note->frameGeometry().top(), toolbars) << "a note covers the toolbars";
        const QRect box(main->ui().text4->mapToGlobal(QPoint(0, 0)), main->ui().text4->size());
        EXPECT_FALSE(note->frameGeometry().intersects(box)) << "the \"Post-It Note\" box is hidden";
    }
}

// File > Application Folder Location, in Qt's own box: the program folder, and the folder the
// case-study bar downloads into (never the program folder, which is usually not writable).
TEST_F(FlowChartTest, ApplicationFolderBoxNamesTheFolderDownloadsGoTo)
{
    useQtBoxes();
    auto main = start();
    const testsupport::RealMessageBox box;
    main->ui().appFolderLoc->trigger();
    const QString downloads = QFileInfo(casestudies::downloadTarget(1)).absolutePath();
    ASSERT_NE(downloads, apppaths::programFolder());
    EXPECT_EQ(box.text, QStringLiteral("Your application folder is (store any templates in here):\n\n%1\n\n"
                                       "Downloaded case studies are stored in:\n\n%2")
                            .arg(apppaths::programFolder(), downloads));
    EXPECT_EQ(box.icon, QMessageBox::Information);
    EXPECT_TRUE(box.closedByAnswer) << "Enter did not close the box";
}

// Run by tests/wm.cmake under Xvfb + openbox: the offscreen platform hands out no activation
// for re-created topmost windows.
class FlowChartUnderWindowManager : public FlowChartTest
{};

TEST_F(FlowChartUnderWindowManager, WindowsOpenedByACommandAreActive)
{
    // After the "Instructions" option, F1 closes the guide without a click.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "needs a window manager";
    auto main = start();
    // Start-up's windows are mapped (the window manager may hand each the focus as it maps it)
    // before the main window asks for the focus.
    ASSERT_EQ(testsupport::windowNotExposed(), QString()) << "a window is not shown";
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), 5000)) << "the main window is not active";
    main->Option1_Click();
    QWidget* guide = Forms::find(QStringLiteral("Instructions"));
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([guide] { return guide->isActiveWindow(); }, 5000));
}

// Alt+F4 through the window manager on a chart with unsaved changes: the program's own box asks
// first (Qt's real box, as the user sees it); "No" keeps the program and the chart, "Yes" closes.
TEST_F(FlowChartUnderWindowManager, AltF4OnAnUnsavedChartAsksFirst)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "needs a window manager";
    Dialogs::setInstance(nullptr);  // the real boxes
    auto main = start();
    ASSERT_EQ(testsupport::windowNotExposed(), QString()) << "a window is not shown";
    ChartEditor* editor = ChartEditor::of(main.get());
    ASSERT_NE(editor, nullptr);
    editor->CoolerBar1_Click(3);
    // Alt+F4 once the main window is active for Qt and for the window manager (Qt sets the X
    // focus itself, so it may see its window active first). The window manager takes the key
    // through a grab of its own, which now and then lets a press through to the focused window
    // instead (about one run in forty on a loaded machine): a press that reached the program
    // asked for no close, so the key is pressed again, three times at the most.
    struct CloseOrKey : QObject
    {
        explicit CloseOrKey(QWidget* window) : window(window) { qApp->installEventFilter(this); }
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Close && o == window)
                ++closes;
            else if (e->type() == QEvent::KeyPress && o == window->windowHandle()
                     && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F4)
                ++keysThrough;
            return false;
        }
        QWidget* window;
        int closes = 0;
        int keysThrough = 0;
    } seen(main.get());
    const auto altF4 = [&main, &seen] {
        for (int press = 0; press < 3; ++press) {
            main->activateWindow();
            if (!QTest::qWaitForWindowActive(main.get(), 5000)
                || !QTest::qWaitFor([&main] { return testsupport::activeWindow() == main->windowHandle()->winId(); },
                                    5000))
                return false;
            const int closes = seen.closes, keysThrough = seen.keysThrough;
            if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                                                              QStringLiteral("alt+F4")})
                != 0)
                return false;
            (void)QTest::qWaitFor([&] { return seen.closes > closes || seen.keysThrough > keysThrough; }, 10000);
            if (seen.keysThrough == keysThrough)
                return true;  // taken by the window manager; what it did is checked by the caller
        }
        return false;
    };
    const QString asked =
        QStringLiteral("Exit|Flowchart not saved. Exiting will lose\nyour changes, exit anyway?");
    using testsupport::RealMessageBox;
    {
        const RealMessageBox box(RealMessageBox::Answer::Click, QMessageBox::No);
        ASSERT_TRUE(altF4()) << "the main window is not active (for Qt and the window manager), or the key did not reach the window manager";
        EXPECT_TRUE(QTest::qWaitFor([&box] { return box.shown; }, 10000)) << "no box was shown";
        EXPECT_EQ(box.title + QLatin1Char('|') + box.text, asked);
        EXPECT_TRUE(box.closedByAnswer) << "a click on No did not close the box";
    }
    EXPECT_TRUE(main->isVisible()) << "No closed the program";
    EXPECT_EQ(editor->model().nodeCount(), 1);

    const RealMessageBox box(RealMessageBox::Answer::Click, QMessageBox::Yes);
    ASSERT_TRUE(altF4()) << "the main window is not active (for Qt and the window manager), or the key did not reach the window manager";
    EXPECT_TRUE(QTest::qWaitFor([&main] { return !main->isVisible(); }, 10000)) << "Yes kept the program";
    EXPECT_EQ(box.title + QLatin1Char('|') + box.text, asked);
}
