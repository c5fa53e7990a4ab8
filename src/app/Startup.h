#pragma once
// Creates the main window with every part attached (chart editing, files, topic menus).
class FlowChart;
class QString;

namespace startup {

// Before the application object: large buffers (the data file's bytes and text, images, glyph
// caches) are served from the heap and reused instead of fresh mappings for each one; every
// fresh mapping is zeroed page by page and its unmapping flushes the other processors'
// address caches, which start-up paid for again and again. Does nothing without glibc.
void tuneMemory();

// Qt's raster engine hands every fill of 96 or more spans to the global thread pool and waits
// for it: a tall scroll bar's gradient, a long line in a translucent pen, drawn by the widget
// style in every scroll bar, tab pane and frame. For such fills the hand-off costs far more than
// the fill (here 1.5 ms against 0.01 ms for one line, and the pool's threads made at the first
// one), so the pool keeps one helper thread: one wake-up per fill. Work of our own that is
// worth spreading over the processors (diagram rendering) widens the pool while it runs.
void limitPaintThreads();

FlowChart* createMainWindow();

// The program's arguments after its name, after the application object has taken its own
// (argc and argv as it left them), joined by spaces: the one text start-up reads ("/o path").
// A file name keeps every byte it has, also one that is not UTF-8 (see platform/FileNames.h),
// so the chart it names is found.
QString argumentText(int argc, char** argv);

// The whole run of the program in an existing application: creates the main window, runs its
// start-up with `argumentText` ("/o path" opens a chart), runs the event loop until the program
// ends (the main window closed, or "E&xit"), and returns the exit status. The caller owns
// nothing afterwards: the main window has been deleted exactly once.
int runProgram(const QString& argumentText);

} // namespace startup
