#pragma once
// The diagram surface: a borderless white box showing the dot grid (set once, at screen size,
// at start-up, and painted per exposed area: it takes no pixels of its own). Over the grid it
// shows the chart's connectors with their arrow heads, the selection frame and the rubber band
// of the workspace model; the nodes are widgets in its node layers (NodeLayers.h) and so lie
// above all of these.
//
// Events come in the program's order (MouseDown, MouseUp, Click; see ControlEvents.h), with
// X and Y in workspace pixels; KeyUp carries the program's key code (platform/KeyCodes.h;
// auto-repeat ignored).
#include "workspace/NodeLayers.h"

#include <QWidget>
#include <memory>
#include <vector>

class ClickSequence;
namespace workspacemodel { class WorkspaceModel; }

class WorkSpace : public QWidget
{
    Q_OBJECT
public:
    explicit WorkSpace(QWidget* parent = nullptr);
    ~WorkSpace() override;

    // Shows the dot grid from now on: &H707070 dots at every multiple of `spacing` from 0 to
    // `width` and `height` inclusive, on the white. Grids set before stay (their dots add up).
    // Nothing is set when spacing is 1 or less.
    void drawDotGrid(int spacing, int width, int height);

    // The chart shown over the surface (not owned; null shows only the surface).
    void setModel(const workspacemodel::WorkspaceModel* model);

    // The layers the chart's nodes stand in.
    NodeLayers& nodeLayers() { return m_layers; }

signals:
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void KeyUp(int keyCode, int shift);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintDotGrid(QPainter& p, const QRect& area) const;
    void paintChart(QPainter& p, const QRect& area) const;

    struct DotGrid
    {
        int spacing, width, height;
    };
    std::vector<DotGrid> m_grids;
    const workspacemodel::WorkspaceModel* m_model = nullptr;
    std::unique_ptr<ClickSequence> m_clicks;
    NodeLayers m_layers{this};
};
