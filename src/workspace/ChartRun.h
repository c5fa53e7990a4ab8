#pragma once
// Running the chart as a program from the main window: fills the "&Program" menu's "&Step",
// "&Run", "S&top" and "R&eset" items. Step and Run open the run console when it is closed;
// Stop acts on an open console; Reset resets an open console's run and, in any case, the
// chart's variables. The main window keeps the engine (the chart's
// variables and the watch expressions live as long as it does) and hands it to the console,
// which it knows only by form name. The console stands in front of our windows, takes the
// menu's keys while it is active, and comes to the front again on "&Step" and "&Run".
#include <QPoint>
#include <QRect>
#include <QSize>

class ChartEditor;
class FlowChart;

namespace chartrun {

void attach(FlowChart* main, ChartEditor* editor);

// Where a console whose frame is `frame` opens (global pixels, its frame's top-left): at the
// bottom-right of `chartArea` (the workspace frame), never over its top-left quarter nor the
// toolbars above and left of it, and inside `screen` (the available screen; empty: no bound).
QPoint consolePosition(const QRect& chartArea, const QSize& frame, const QRect& screen);

} // namespace chartrun
