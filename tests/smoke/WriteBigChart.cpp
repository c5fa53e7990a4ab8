// Writes a big chart for the program's big-chart runs:  write-big-chart LAYOUT NODES PATH
// (the layouts of tests/support/BigCharts.h: rows, captions, grid, point, stairs).
#include "support/BigCharts.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool number = false;
    const auto layout = args.size() == 4 ? bigcharts::layoutNamed(args[1]) : std::nullopt;
    const int nodes = args.size() == 4 ? args[2].toInt(&number) : 0;
    if (!layout || !number || nodes < 1) {
        std::fprintf(stderr, "usage: write-big-chart rows|captions|grid|point|stairs NODES PATH\n");
        return 2;
    }
    if (!bigcharts::write(args[3], *layout, nodes)) {
        std::fprintf(stderr, "write-big-chart: %s could not be written\n", qPrintable(args[3]));
        return 1;
    }
    return 0;
}
