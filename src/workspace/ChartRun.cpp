#include "workspace/ChartRun.h"

#include "chart/RunControl.h"
#include "chart/RunEngine.h"
#include "platform/Forms.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"

#include <QFrame>
#include <QMenu>
#include <QScreen>

#include <algorithm>

namespace chartrun {
namespace {

constexpr int kMargin = 40;   // pixels between the console and the chart area's edges (title bar room)

// The engine, a child of the main window.
class EngineHolder : public QObject
{
public:
    explicit EngineHolder(QObject* parent) : QObject(parent) {}
    runengine::RunEngine engine;
};

// The chart's area on the screen: the workspace frame, or the code view's panel in its place.
QRect chartArea(FlowChart* main)
{
    const FlowChartUi& ui = main->ui();
    QWidget* area = ui.picture2 && ui.picture2->isVisible() ? ui.picture2 : static_cast<QWidget*>(ui.picture3);
    if (!area)
        return main->frameGeometry();
    return QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
}

// A console opened for the first time takes the main window's "&Program" keys (F5, Ctrl+F5,
// F4 work while it is active) and stands where it leaves the chart's top-left and the toolbars
// in view.
void prepare(QWidget* console, FlowChart* main)
{
    if (auto* menu = main->findChild<QMenu*>(QStringLiteral("mnuProgram")))
        console->addActions(menu->actions());
    const QScreen* screen = main->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    console->move(consolePosition(chartArea(main), console->frameGeometry().size(), available));
}

} // namespace

QPoint consolePosition(const QRect& chartArea, const QSize& frame, const QRect& screen)
{
    QPoint at(chartArea.right() - kMargin - frame.width(), chartArea.bottom() - kMargin - frame.height());
    // Never left of or above the chart area's middle, so its top-left quarter stays clear.
    at.setX(std::max(at.x(), chartArea.center().x()));
    at.setY(std::max(at.y(), chartArea.center().y()));
    if (!screen.isEmpty()) {
        at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() - frame.width() - kMargin)));
        at.setY(std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() - frame.height() - kMargin)));
    }
    return at;
}

void attach(FlowChart* main, ChartEditor* editor)
{
    auto* holder = new EngineHolder(main);
    // The console with the engine and the chart attached; `open` loads it when it is closed
    // and brings it to the front. Null when it is closed and not to be opened.
    const auto console = [holder, editor, main](bool open) -> RunControl* {
        const QString name = QString::fromLatin1(RunControl::kFormName);
        QWidget* window = Forms::find(name);
        if (!window && open) {
            window = Forms::load(name);
            if (window)
                prepare(window, main);
        }
        if (window && open) {
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);   // back in view
            window = Forms::show(name);
        }
        auto* control = dynamic_cast<RunControl*>(window);
        if (control)
            control->attachRun(&holder->engine, &editor->model());
        return control;
    };
    ProgramMenuHandlers& handlers = main->programMenuHandlers();
    handlers.step = [console] {
        if (RunControl* c = console(true))
            c->stepCommand();
    };
    handlers.run = [console] {
        if (RunControl* c = console(true))
            c->runCommand();
    };
    handlers.stop = [console] {
        if (RunControl* c = console(false))
            c->stopCommand();
    };
    handlers.reset = [console, holder] {
        if (RunControl* c = console(false))
            c->resetCommand();
        else
            holder->engine.reset();
    };
    // A closed console has no run under way: it stopped when it closed.
    QObject::connect(editor, &ChartEditor::chartReplaced, main, [console] {
        if (RunControl* c = console(false))
            c->chartReplaced();
    });
}

} // namespace chartrun
