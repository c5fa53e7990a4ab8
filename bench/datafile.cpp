// Start-up over data files: the main window's whole load (topic menus, case-study bar, notebook)
// with the shipped DATAFILE.txt, and with its first topic list grown to 50,000 and 500,000
// lines, which the data file's bounds turn into the one damaged-file message. The grown files
// must start up about as fast as the shipped one.
#include "content/DataFileNotice.h"
#include "platform/AppPaths.h"
#include "platform/Forms.h"
#include "tests/support/ScriptedDialogs.h"
#include "workspace/FlowChart.h"
#include "app/Startup.h"
#include "windows/WindowPresentation.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

QByteArray shippedDataFile()
{
    QFile f(QStringLiteral(BRENLOW_SOURCE_DIR "/assets/DATAFILE.txt"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void BM_StartUpWithDataFile(benchmark::State& state)
{
    QByteArray bytes = shippedDataFile();
    if (bytes.isEmpty()) {
        state.SkipWithError("assets/DATAFILE.txt is missing");
        return;
    }
    const int extraLines = static_cast<int>(state.range(0));
    QByteArray list;
    for (int i = 0; i < extraLines; ++i)
        list += "Runaway topic " + QByteArray::number(i) + "\r\n";
    bytes.replace("LOGISTICSZZZ1\r\n", "LOGISTICSZZZ1\r\n" + list);
    QTemporaryDir dir;
    {
        QFile f(dir.filePath(QStringLiteral("DATAFILE.txt")));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    apppaths::setProgramFolder(dir.path());
    qsizetype messages = 0;
    for (auto _ : state) {
        ScriptedDialogs dialogs;
        datafilenotice::reset();  // each start-up is a new run
        std::unique_ptr<FlowChart> main(startup::createMainWindow());
        main->load(QString());
        QCoreApplication::processEvents();
        state.PauseTiming();
        messages = dialogs.calls.size();
        main.reset();
        presentation::UnloadFormsExcept(QString());
        Forms::reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    apppaths::setProgramFolder(QString());
    state.counters["file_MiB"] = static_cast<double>(bytes.size()) / (1 << 20);
    state.counters["messages"] = static_cast<double>(messages);
}
BENCHMARK(BM_StartUpWithDataFile)->Arg(0)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
