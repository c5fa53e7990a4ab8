#include "app/Startup.h"

#include "app/WindowRegistry.h"
#include "platform/Forms.h"
#include "workspace/ChartCommands.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"
#include "workspace/TopicMenus.h"

namespace startup {

FlowChart* createMainWindow()
{
    app::registerAllWindows();  // every form name known before the first window loads
    auto* main = new FlowChart;
    Forms::adopt(main, QString::fromLatin1(FlowChart::kFormName));
    main->setAttribute(Qt::WA_DeleteOnClose, false);
    new ChartEditor(main);  // a child of the main window
    chartcommands::attach(main, ChartEditor::of(main));
    topicmenus::attach(main);
    return main;
}

} // namespace startup
