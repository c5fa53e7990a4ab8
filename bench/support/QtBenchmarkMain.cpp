// The main() of every benchmark that needs nothing more than a Qt application: the program's
// own memory settings, the offscreen platform unless another is asked for, the shipped data file, a throw-away settings store, and
// a scripted Dialogs so that no modal box can block a run.
#include "app/Startup.h"
#include "app/WindowRegistry.h"
#include "platform/AppPaths.h"
#include "tests/support/ScriptedDialogs.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    // As the program starts: heap and mapping thresholds and the paint threads differ otherwise.
    startup::tuneMemory();
    startup::limitPaintThreads();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    apppaths::setProgramFolder(QStringLiteral(BRENLOW_SOURCE_DIR "/assets"));
    QTemporaryDir scratch;
    settings::useFolder(scratch.path());
    apppaths::setUserDataFolder(scratch.path());
    ScriptedDialogs dialogs;
    app::registerAllWindows();
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
