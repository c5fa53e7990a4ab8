// The program's whole run, through the real event loop to its end: start-up, the user closing
// the main window (or "E&xit"), every deferred deletion, and the exit status.
#include "support/TestSupport.h"

#include "app/Startup.h"
#include "platform/Forms.h"
#include "platform/SettingsStore.h"
#include "windows/NodeColours.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

constexpr int kFailedRun = 99;          // the status a run ended by a failure or the watchdog gives
constexpr int kWatchdogMs = 60000;      // only a hang gets this far

// Runs the program; once its event loop turns, `act` is applied to the main window. The
// callback runs inside the program's loop, where a failed assertion returns from the callback
// alone: a failure there ends the loop at once, and a watchdog ends a loop that nothing ends,
// so a fault fails the test instead of hanging it.
int runAndThen(const std::function<void(FlowChart*)>& act, int watchdogMs = kWatchdogMs)
{
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [watchdogMs] {
        ADD_FAILURE() << "watchdog: the program still ran " << watchdogMs << " ms after it started";
        QCoreApplication::exit(kFailedRun);
    });
    watchdog.start(watchdogMs);
    QTimer::singleShot(0, qApp, [act] {
        auto* main = qobject_cast<FlowChart*>(Forms::find(QStringLiteral("FlowChart")));
        [&] {
            ASSERT_NE(main, nullptr);
            act(main);
        }();
        if (testing::Test::HasFailure())
            QCoreApplication::exit(kFailedRun);
    });
    return startup::runProgram(QString());
}

// The harness itself: a callback that fails an assertion, and one that never ends the program,
// both end the run with a failure (the failures are caught here, so this test passes).
TEST(ProgramRun, AFailureOrAHangInsideTheRunFailsInsteadOfHanging)
{
    const std::function<void(FlowChart*)> callbacks[] = {
        [](FlowChart*) { FAIL() << "deliberate"; },
        [](FlowChart*) {},
    };
    for (const auto& callback : callbacks) {
        testing::TestPartResultArray failures;
        int rc = 0;
        {
            const testing::ScopedFakeTestPartResultReporter catcher(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            rc = runAndThen(callback, 500);
        }
        EXPECT_EQ(rc, kFailedRun);
        ASSERT_GE(failures.size(), 1);
        EXPECT_TRUE(failures.GetTestPartResult(failures.size() - 1).failed());
    }
}

TEST(ProgramRun, ClosingTheMainWindowEndsWithStatusZeroAndStoresTheColours)
{
    settings::set(QString::fromLatin1(settings::kColoursSection),
                  QString::fromLatin1(settings::kBackColor), QString());
    const int rc = runAndThen([](FlowChart* main) {
        main->setFillSwatch(0x00123456);
        main->setBorderSwatch(0x00654321);
        main->close();  // the title bar's close box
    });
    EXPECT_EQ(rc, 0);
    const nodecolours::NoteColours stored = nodecolours::LoadNoteColours();
    EXPECT_EQ(stored.fill, VbColor(0x00123456));
    EXPECT_EQ(stored.border, VbColor(0x00654321));
    EXPECT_TRUE(Forms::loaded().isEmpty());
}

TEST(ProgramRun, ExitEndsWithStatusZeroWithoutStoringTheColours)
{
    nodecolours::SaveNoteColours({0x00111111, 0x00222222});
    const int rc = runAndThen([](FlowChart* main) {
        main->setFillSwatch(0x00ABCDEF);
        main->ui().mnuExitItm->trigger();
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(nodecolours::LoadNoteColours().fill, VbColor(0x00111111));
    // Windows "Exit" dropped are gone once the loop has run their deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// An unsaved chart: the close through the window system and "E&xit" ask first. "No" keeps the
// program running (its loop turns on, the main window shown); "Yes" ends it with status 0.
TEST(ProgramRun, UnsavedChartAsksBeforeTheCloseOrExitAndNoKeepsTheProgramRunning)
{
    const std::function<void(FlowChart*)> ways[] = {
        [](FlowChart* main) {
            QCloseEvent close;  // as the window system asks the window to close
            QCoreApplication::sendEvent(main->windowHandle(), &close);
        },
        [](FlowChart* main) { main->ui().mnuExitItm->trigger(); },
    };
    for (const auto& leave : ways) {
        ScriptedDialogs dialogs;
        bool stillShown = false;
        const int rc = runAndThen([&](FlowChart* main) {
            ChartEditor::of(main)->CoolerBar1_Click(3);
            dialogs.answers.enqueue(Dialogs::Answer::No);
            leave(main);
            // The next turn of the loop: after "No" the program runs on, its window shown.
            QTimer::singleShot(0, main, [&dialogs, &stillShown, leave, main] {
                stillShown = main->isVisible() && dialogs.messages().size() == 1;
                dialogs.answers.enqueue(Dialogs::Answer::Yes);
                leave(main);
            });
        });
        EXPECT_EQ(rc, 0);
        EXPECT_TRUE(stillShown) << "No ended the program";
        ASSERT_EQ(dialogs.messages().size(), 2);
        EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Flowchart not saved.")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
