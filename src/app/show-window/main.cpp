// show-window: a development tool beside the program, never installed and never reached from
// it. It loads the windows named on its command line by form name (WindowEditor, frmGetColor,
// frmCapture, frmMain, KM, ValueChain, ...) and shows them, so that windows nothing in the
// program opens can be looked at and screenshotted (scripts/show-window runs it under Xvfb).
//
//   show-window [--gap MS] NAME...
//
// The windows load one after another, MS milliseconds apart (default 1000). It runs until it is
// ended (it ends with status 1 when no name was known); closing the windows leaves it running,
// so whatever a window put on the clipboard can still be read by other programs.
#include "app/Startup.h"
#include "app/WindowRegistry.h"
#include "platform/Forms.h"
#include "workspace/FlowChart.h"

#include <QApplication>
#include <QFont>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

// Shows the windows one after another, `gapMs` apart, so that each has painted before the next
// one loads: the capture tool and the colour picker freeze the screen as they load.
void showInTurn(QStringList names, int gapMs, int shown)
{
    if (names.isEmpty()) {
        if (shown == 0)
            QCoreApplication::exit(1);
        return;
    }
    const QString name = names.takeFirst();
    if (Forms::show(name))
        ++shown;
    else
        std::fprintf(stderr, "show-window: no window is called %s\n", qPrintable(name));
    QTimer::singleShot(names.isEmpty() ? 0 : gapMs,
                       [names, gapMs, shown] { showInTurn(names, gapMs, shown); });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brenlow"));
    QApplication::setApplicationName(QStringLiteral("Brenlow"));
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    QApplication::setQuitOnLastWindowClosed(false);

    QStringList names = QApplication::arguments();
    names.removeFirst();
    int gapMs = 1000;
    if (names.size() >= 2 && names.first() == QLatin1String("--gap")) {
        gapMs = names.at(1).toInt();
        names.remove(0, 2);
    }
    if (names.isEmpty() || names.first().startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "usage: show-window [--gap MS] NAME...  (form names: WindowEditor, "
                             "frmGetColor, frmCapture, frmMain, KM, ValueChain, ...)\n");
        return 2;
    }
    // The windows ask the main window for its caption and colours: it exists, never shown.
    const std::unique_ptr<FlowChart> main(startup::createMainWindow());
    QTimer::singleShot(0, [names, gapMs] { showInTurn(names, gapMs, 0); });
    return app.exec();
}
