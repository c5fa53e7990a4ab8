#pragma once
// Running the chart as a program from the main window: fills the "&Program" menu's "&Step",
// "&Run", "S&top" and "R&eset" items. Step and Run open the run console when it is closed;
// Stop acts on an open console; Reset resets an open console's run and, in any case, the
// chart's variables. The main window keeps the engine (the chart's
// variables and the watch expressions live as long as it does) and hands it to the console,
// which it knows only by form name.
class ChartEditor;
class FlowChart;

namespace chartrun {

void attach(FlowChart* main, ChartEditor* editor);

} // namespace chartrun
