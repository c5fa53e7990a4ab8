#pragma once
// Creates the main window with every part attached (chart editing, files, topic menus).
class FlowChart;
class QString;

namespace startup {

FlowChart* createMainWindow();

// The whole run of the program in an existing application: creates the main window, runs its
// start-up with `argumentText` ("/o path" opens a chart), runs the event loop until the program
// ends (the main window closed, or "E&xit"), and returns the exit status. The caller owns
// nothing afterwards: the main window has been deleted exactly once.
int runProgram(const QString& argumentText);

} // namespace startup
