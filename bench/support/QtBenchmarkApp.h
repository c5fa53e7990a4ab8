#pragma once
// The Qt application a benchmark runs in: the program's own memory settings, the offscreen
// platform unless another is asked for, the shipped data file, a throw-away settings store, and
// a scripted Dialogs so that no modal box can block a run. Every window is registered.
#include "app/Startup.h"
#include "app/WindowRegistry.h"
#include "platform/AppPaths.h"
#include "platform/SettingsStore.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

class QtBenchmarkApp
{
public:
    QtBenchmarkApp(int& argc, char** argv)
    {
        // As the program starts: heap and mapping thresholds and the paint threads differ otherwise.
        startup::tuneMemory();
        startup::limitPaintThreads();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QApplication>(argc, argv);
        apppaths::setProgramFolder(QStringLiteral(BRENLOW_SOURCE_DIR "/assets"));
        settings::useFolder(m_scratch.path());
        apppaths::setUserDataFolder(m_scratch.path());
        m_dialogs = std::make_unique<ScriptedDialogs>();
        app::registerAllWindows();
    }

    // A process that ends by _Exit runs no destructor: it takes its scratch folder away first.
    void removeScratch() { m_scratch.remove(); }

private:
    std::unique_ptr<QApplication> m_app;
    QTemporaryDir m_scratch;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
};
