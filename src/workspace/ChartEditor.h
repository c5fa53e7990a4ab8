#pragma once
// The chart editor of the main window: places nodes from the two toolbars, edits the current
// node (size arrows, click, double-click retitling), selects and drags nodes on the snap grid,
// connects them, picks connectors, draws the rubber band and scrolls, and clears the chart on
// File > New. The arithmetic lives in WorkspaceModel; this class wires the main window's
// controls and the node widgets (FlowShape1(i), children of WorkSpace) to it and keeps the
// widgets in step with the model. Handlers keep the names of the main window's events.
#include "chart/WorkspaceModel.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <vector>

class CoolerBar;
class FlowChart;
class FlowShape;
class PropertyBag;
class WorkSpace;

class ChartEditor : public QObject
{
    Q_OBJECT
public:
    // Attaches to the main window (becomes its child) and hosts its toolbars, nodes and
    // workspace events.
    explicit ChartEditor(FlowChart* main);
    ~ChartEditor() override;

    // The editor attached to a main window (null when none).
    static ChartEditor* of(const FlowChart* main);

    workspacemodel::WorkspaceModel& model() { return m_model; }
    const workspacemodel::WorkspaceModel& model() const { return m_model; }

    // Node widget i (0 the hidden template); null when there is none.
    FlowShape* shape(int index) const;

    // After the model was rebuilt from outside (a chart read from a file): nodes that are new
    // are created from the template (all of them after a clear()); every node takes the model's place, size, kind, texts,
    // font name, colours and payload, in that order, is redrawn once and takes the model's
    // visibility; nodes the model no longer has are removed; the workspace repaints.
    void refreshFromModel();
    // The W/H boxes show node `CurrentShape`'s width and height, or their design "0" while it
    // names no node (after File > New, or a chart opened with fewer nodes).
    void showCurrentSize();
    // After File > New or a chart read in the old one's place: the W/H boxes show "0" (no node
    // is current) and the fill swatch its own text, not the statement of a node that is gone;
    // then chartReplaced() tells those who keep something of the old chart.
    void showFreshChart();
    // The start-up font step: every node, the template included, takes `font` in its drawing
    // and in the model (so a chart saved afterwards records it too).
    void setAllNodeFonts(const QFont& font);

    // ---- handlers (the main window's events) ----
    void CoolerBar1_Click(int buttonIndex);
    void CoolerBar2_Click(int buttonIndex);
    void mnuNewItm_Click();
    void Command3_Click(int index);
    void Command4_Click(int index);
    void FlowShape1_Click(int index);
    void FlowShape1_DblClick(int index);
    void FlowShape1_MouseDown(int index, int button, int shift, float x, float y);
    void FlowShape1_MouseMove(int index, int button, int shift, float x, float y);
    void FlowShape1_MouseUp(int index, int button, int shift, float x, float y);
    void FlowShape1_KeyUp(int index, int keyCode, int shift);
    void WorkSpace_MouseDown(int button, int shift, float x, float y);
    void WorkSpace_MouseMove(int button, int shift, float x, float y);
    void WorkSpace_MouseUp(int button, int shift, float x, float y);
    void WorkSpace_KeyUp(int keyCode, int shift);
    void HScroll1_Change();
    void VScroll1_Change();

signals:
    // Another chart stands in the old one's place (File > New, a chart opened or imported).
    void chartReplaced();

private:
    void connectEvents();
    FlowShape* createShape(int index, bool held = false, const PropertyBag* templateProperties = nullptr);
    void connectShape(FlowShape* shape);
    void placeShape(int index);
    void applyGeometry(int index);
    void applyAll(int index, bool held = false);
    void followModel();
    void followScroll();
    void showDefaultSize();
    void removeShapesAbove(int count);
    void connectCommand();
    void refuseDelete();
    QFont ambientFont() const;

    FlowChart* m_main;
    QPointer<WorkSpace> m_workSpace;
    workspacemodel::WorkspaceModel m_model;
    std::vector<QPointer<FlowShape>> m_shapes;  // element 0 the template
    unsigned m_generation = 0;                  // the model's clear count the nodes follow
};
