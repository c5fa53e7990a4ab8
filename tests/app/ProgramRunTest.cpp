// The program's whole run, through the real event loop to its end: start-up, the user closing
// the main window (or "E&xit"), every deferred deletion, and the exit status.
#include "support/TestSupport.h"

#include "app/Startup.h"
#include "platform/Forms.h"
#include "platform/SettingsStore.h"
#include "windows/Module1.h"
#include "workspace/FlowChart.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs the program; once its event loop turns, `act` is applied to the main window.
int runAndThen(const std::function<void(FlowChart*)>& act)
{
    QTimer::singleShot(0, qApp, [act] {
        auto* main = qobject_cast<FlowChart*>(Forms::find(QStringLiteral("FlowChart")));
        ASSERT_NE(main, nullptr);
        act(main);
    });
    return startup::runProgram(QString());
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
    const module1::NoteColours stored = module1::LoadNoteColours();
    EXPECT_EQ(stored.fill, VbColor(0x00123456));
    EXPECT_EQ(stored.border, VbColor(0x00654321));
    EXPECT_TRUE(Forms::loaded().isEmpty());
}

TEST(ProgramRun, ExitEndsWithStatusZeroWithoutStoringTheColours)
{
    module1::SaveNoteColours({0x00111111, 0x00222222});
    const int rc = runAndThen([](FlowChart* main) {
        main->setFillSwatch(0x00ABCDEF);
        main->ui().mnuExitItm->trigger();
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(module1::LoadNoteColours().fill, VbColor(0x00111111));
    // Windows "Exit" dropped are gone once the loop has run their deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
