#pragma once
// The diagram surface: a borderless white box whose drawing persists across repaints (the dot
// grid is drawn into it once, at screen size, at start-up). Over that drawing it shows the
// chart's connectors with their arrow heads, the selection frame and the rubber band of the
// workspace model; the nodes are child widgets and so lie above all of these.
//
// Events follow the original's order (MouseDown, MouseUp, Click; see ControlEvents.h), with
// X and Y in workspace pixels; KeyUp carries the original key code (auto-repeat ignored).
#include <QImage>
#include <QWidget>
#include <memory>

class ClickSequence;
namespace workspacemodel { class WorkspaceModel; }

class WorkSpace : public QWidget
{
    Q_OBJECT
public:
    explicit WorkSpace(QWidget* parent = nullptr);
    ~WorkSpace() override;

    // Draws the dot grid (&H707070 dots every `spacing` pixels) over width x height pixels of
    // the persistent surface. Nothing is drawn when spacing is 1 or less.
    void drawDotGrid(int spacing, int width, int height);
    const QImage& surface() const { return m_surface; }

    // The chart shown over the surface (not owned; null shows only the surface).
    void setModel(const workspacemodel::WorkspaceModel* model);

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

private:
    void ensureSurface(int width, int height);
    void paintChart(QPainter& p, const QRect& area) const;

    QImage m_surface;
    const workspacemodel::WorkspaceModel* m_model = nullptr;
    std::unique_ptr<ClickSequence> m_clicks;
};
