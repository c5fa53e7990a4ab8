// Brenlow: the main window is the start-up window; creating it runs the whole start-up.
#include "app/Startup.h"
#include "platform/WindowPages.h"

#include <QApplication>
#include <QFont>

int main(int argc, char** argv)
{
    startup::tuneMemory();
    startup::limitPaintThreads();
    QApplication app(argc, argv);
    windowpages::populateBeforeFirstPaint();
    QApplication::setOrganizationName(QStringLiteral("Brenlow"));
    QApplication::setApplicationName(QStringLiteral("Brenlow"));
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));

    // The arguments as one text, the form start-up reads ("/o path"), without Qt's own.
    return startup::runProgram(startup::argumentText(argc, argv));
}
