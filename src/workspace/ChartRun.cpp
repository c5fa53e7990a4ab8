#include "workspace/ChartRun.h"

#include "chart/RunControl.h"
#include "chart/RunEngine.h"
#include "platform/Forms.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"

namespace chartrun {
namespace {

// The engine, a child of the main window.
class EngineHolder : public QObject
{
public:
    explicit EngineHolder(QObject* parent) : QObject(parent) {}
    runengine::RunEngine engine;
};

} // namespace

void attach(FlowChart* main, ChartEditor* editor)
{
    auto* holder = new EngineHolder(main);
    // The console with the engine and the chart attached; `open` loads and shows it when it
    // is closed. Null when it is closed and not to be opened.
    const auto console = [holder, editor](bool open) -> RunControl* {
        const QString name = QString::fromLatin1(RunControl::kFormName);
        auto* control = dynamic_cast<RunControl*>(open ? Forms::show(name) : Forms::find(name));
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
}

} // namespace chartrun
