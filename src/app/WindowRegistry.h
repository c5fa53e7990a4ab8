#pragma once
// The one place that knows which class serves which form name: registers a factory with Forms
// for every window of the program (main-window side windows, tools, and the model-window
// catalogue as the fallback for every other name). Safe to call more than once.
namespace app {

void registerAllWindows();

} // namespace app
