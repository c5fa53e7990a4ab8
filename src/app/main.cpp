// Brenlow: the main window is the start-up window; creating it runs the whole start-up.
#include "app/Startup.h"
#include "workspace/FlowChart.h"

#include <QApplication>
#include <QFont>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brenlow"));
    QApplication::setApplicationName(QStringLiteral("Brenlow"));
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));

    // The argument text as one string, as the original received it ("/o path").
    QStringList args = QApplication::arguments();
    args.removeFirst();
    FlowChart* main = startup::createMainWindow();
    main->load(args.join(QLatin1Char(' ')));
    const int rc = QApplication::exec();
    delete main;
    return rc;
}
