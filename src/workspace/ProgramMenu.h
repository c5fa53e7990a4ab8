#pragma once
// The main window's "&Program" menu: running the chart as a program and switching the view
// between the diagram and its program text. The menu only calls the handlers; the parts that
// do the work fill them in when they attach to the main window (an empty handler does nothing).
#include <functional>

class QMainWindow;
class QMenu;

struct ProgramMenuHandlers
{
    std::function<void()> step;        // "&Step" (F5)
    std::function<void()> run;         // "&Run" (Ctrl+F5)
    std::function<void()> stop;        // "S&top"
    std::function<void()> reset;       // "R&eset"
    std::function<void()> switchView;  // "Switch &View" (F4)
};

namespace programmenu {

// Adds the menu at the end of `window`'s menu bar; its items call `handlers` (which must live
// as long as the window).
QMenu* create(QMainWindow* window, const ProgramMenuHandlers& handlers);

} // namespace programmenu
