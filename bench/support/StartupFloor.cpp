// The floors bench-startup measures against: a minimal Qt Widgets program linked against
// QtWidgets alone. Its main window has a menu bar and a label showing painted text and is shown
// maximized; with "4" it also shows three plain windows of the side windows' sizes (505x202,
// 203x487 and 923x619), so that the program's whole start-up meets a floor showing as much.
// Usage: startup-floor <1|4> <exec time, CLOCK_MONOTONIC ns> [Qt options]
#include "StartupProbe.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include <array>
#include <memory>

int main(int argc, char** argv)
{
    const int windows = argc >= 2 && std::strcmp(argv[1], "4") == 0 ? 4 : 1;
    const long long execNs = argc >= 3 ? std::atoll(argv[2]) : startupprobe::monotonicNs();
    startupprobe::phase("main", execNs);
    QApplication app(argc, argv);
    startupprobe::phase("application", execNs);
    startupprobe::MappedWatch watch(windows, execNs);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
    window.setCentralWidget(new QLabel(QStringLiteral("Painted text on a minimal window")));
    window.resize(860, 520);
    window.showMaximized();
    // The side windows' sizes and places, in the order the program shows them (the last one
    // where the window manager puts it).
    const std::array<QSize, 3> sizes{QSize(505, 202), QSize(203, 487), QSize(923, 619)};
    const std::array<QPoint, 2> places{QPoint(320, 113), QPoint(26, 113)};
    std::array<std::unique_ptr<QWidget>, 3> plain;
    for (size_t i = 0; windows == 4 && i < sizes.size(); ++i) {
        plain[i] = std::make_unique<QWidget>();
        plain[i]->setWindowTitle(QStringLiteral("Floor %1").arg(i + 1));
        plain[i]->resize(sizes[i]);
        if (i < places.size())
            plain[i]->move(places[i]);
        plain[i]->show();
    }
    startupprobe::phase("shown", execNs);
    return startupprobe::reportWhenDone(watch, execNs);
}
