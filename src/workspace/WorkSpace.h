#pragma once
// The diagram surface: a borderless white box whose drawing persists across repaints (the dot
// grid is drawn into it once, at screen size, at start-up).
#include <QImage>
#include <QWidget>

class WorkSpace : public QWidget
{
    Q_OBJECT
public:
    explicit WorkSpace(QWidget* parent = nullptr);

    // Draws the dot grid (&H707070 dots every `spacing` pixels) over width x height pixels of
    // the persistent surface. Nothing is drawn when spacing is 1 or less.
    void drawDotGrid(int spacing, int width, int height);
    const QImage& surface() const { return m_surface; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ensureSurface(int width, int height);

    QImage m_surface;
};
