#pragma once
// Creates the main window with every part attached (chart editing, files, topic menus).
class FlowChart;

namespace startup {

FlowChart* createMainWindow();

} // namespace startup
