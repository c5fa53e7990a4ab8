#pragma once
// The diagram surface: a borderless white box showing the dot grid (set once, at screen size,
// at start-up). Over the grid it shows the chart's connectors with their arrow heads, the
// selection frame and the rubber band of the workspace model; the nodes are widgets in its node
// layers (NodeLayers.h) and lie above all of these: the workspace paints them itself, over what
// lies beneath them. That is drawn into a backdrop of the workspace's size where it changed
// (chartChanged) and copied from there.
//
// Events come in the program's order (MouseDown, MouseUp, Click; see ControlEvents.h), with
// X and Y in workspace pixels; KeyUp carries the program's key code (platform/KeyCodes.h;
// auto-repeat ignored).
#include "platform/VbColor.h"
#include "workspace/NodeLayers.h"

#include <QImage>
#include <QLineF>
#include <QRegion>
#include <QWidget>
#include <functional>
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
    // The chart's connectors or frames changed in `area` (all of it when null): it is drawn
    // anew there. Other repaints (a node moved away, a window exposed) show what was drawn.
    void chartChanged(const QRect& area);
    void chartChanged();

    // The layers the chart's nodes stand in.
    NodeLayers& nodeLayers() { return m_layers; }

    // How many nodes the last paint painted (tests: a node wholly covered is not painted).
    int nodesPainted() const { return m_nodesPainted; }
    // The bytes of pixels the workspace keeps for its chart's steps (the backdrop and the
    // frame): none while no chart is on it (tests).
    qsizetype keptPixelBytes() const { return m_backdrop.sizeInBytes() + m_frame.sizeInBytes(); }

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
    void paintPaper(QPainter& p, const QRegion& area) const;
    void paintDotGrid(QPainter& p, const QRect& area) const;
    // The connectors meeting `area`, then the frames.
    void paintChart(QPainter& p, const QRect& area) const;
    // The connectors meeting `area`, their strokes of one colour handed to `draw` together.
    void paintConnectors(const QRect& area, const std::function<void(const std::vector<QLineF>&, VbColor)>& draw) const;
    void paintFrames(QPainter& p) const;
    // Draws the surface, the grid and the chart into the backdrop where it is stale and `shown`
    // needs it; false when the backdrop could not be had (painting then goes straight on).
    bool updateBackdrop(const QRegion& shown);
    void paintBackdrop(QPainter& p, const QRegion& area) const;
    void markStale(const QRect& area);

    struct DotGrid
    {
        int spacing, width, height;
    };
    std::vector<DotGrid> m_grids;
    // What the surface shows beneath the nodes, drawn once and shown by every repaint until
    // it changes: a repaint clipped to the parts between a thousand nodes then copies pixels
    // instead of drawing every connector through that clip.
    QImage m_backdrop;
    QRegion m_stale;  // the parts of the backdrop to draw anew
    // The backdrop with the nodes over it, as the screen is to show it.
    QImage m_frame;
    int m_nodesPainted = 0;
    mutable std::vector<QLineF> m_strokes;  // the connector strokes of one colour, reused
    const workspacemodel::WorkspaceModel* m_model = nullptr;
    std::unique_ptr<ClickSequence> m_clicks;
    NodeLayers m_layers{this};
};
