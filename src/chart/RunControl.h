#pragma once
// What the main window asks of the run console beyond showing it. The main window opens the
// console by form name and reaches it through this interface only; it keeps the engine itself,
// so the chart's variables and the watch expressions outlive the console window.
namespace runengine { class RunEngine; }
namespace workspacemodel { class WorkspaceModel; }

class RunControl
{
public:
    static constexpr const char* kFormName = "RunConsole";

    virtual ~RunControl() = default;
    // The engine and the chart the console runs; both outlive the console.
    virtual void attachRun(runengine::RunEngine* engine, const workspacemodel::WorkspaceModel* chart) = 0;
    virtual void stepCommand() = 0;    // "Step"
    virtual void runCommand() = 0;     // "Run"
    virtual void stopCommand() = 0;    // "Stop"
    virtual void resetCommand() = 0;   // "Reset"
    // Another chart took the place of the one the console runs (File > New, File > Open,
    // Import Perception Map): a run under way ends as with "Reset", so the next step starts
    // at the new chart's Start node.
    virtual void chartReplaced() = 0;
};
