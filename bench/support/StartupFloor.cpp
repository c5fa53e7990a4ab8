// The floor bench-startup measures against: a minimal Qt Widgets program (a main window with a
// menu bar and a label showing painted text, shown maximized), linked against QtWidgets alone.
// Usage: startup-floor <exec time, CLOCK_MONOTONIC ns> [Qt options]
#include "StartupProbe.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    const long long execNs = argc >= 2 ? std::atoll(argv[1]) : startupprobe::monotonicNs();
    startupprobe::phase("main", execNs);
    QApplication app(argc, argv);
    startupprobe::phase("application", execNs);
    startupprobe::MappedWatch watch(1, execNs);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
    window.setCentralWidget(new QLabel(QStringLiteral("Painted text on a minimal window")));
    window.resize(860, 520);
    window.showMaximized();
    startupprobe::phase("shown", execNs);
    return startupprobe::reportWhenDone(watch, execNs);
}
