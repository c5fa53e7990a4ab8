#pragma once
// The chart file commands of the main window: File > "Save..." (Ctrl+A), File > "&Open..."
// (Ctrl+O), File > "Import Perception Map" and the chart named after "/o" on the command line,
// all through OpenFlowChart. They work on the chart editor's workspace model and let the
// editor show the result.
#include <QString>

class ChartEditor;
class FlowChart;

namespace chartcommands {

constexpr const char* kFilter = "Flow Diagrams (*.flc)";
constexpr const char* kPerceptionMap = "PerceptionMap.flc";

// Connects the three File menu items and the command-line hook of `main` to its editor.
void attach(FlowChart* main, ChartEditor* editor);

// Replaces the chart with the one in `OpenFileName`. With unsaved changes the user is asked
// first ("No" changes nothing). A file that does not exist, cannot be read or holds no chart
// (a picture, a text) is reported and leaves the chart as it was. A chart whose file ends inside
// a node after the first opens as far as it reads, and a box names the file and the nodes read.
// ChartDirty is left as it is. False when nothing was opened.
bool OpenFlowChart(FlowChart* main, ChartEditor* editor, const QString& OpenFileName);

// File > "Save...": nothing without nodes; otherwise asks for a path and writes one record per
// node. A name without a suffix is saved with ".flc". A save that fails is reported, keeps
// ChartDirty set and leaves any existing file as it was (a FIFO, a device, a file among the
// system's devices or on the kernel's file systems is refused); a cancelled dialog changes
// nothing. Texts saved with "?" for characters a chart file cannot hold are named afterwards.
void mnuSaveAsItm_Click(FlowChart* main, ChartEditor* editor);
// File > "&Open...": asks for a chart and opens it; a cancelled dialog does nothing.
void mnuOpen_Click(FlowChart* main, ChartEditor* editor);
// File > "Import Perception Map": asks, then opens PerceptionMap.flc from the program folder.
void PercMap_Click(FlowChart* main, ChartEditor* editor);

} // namespace chartcommands
