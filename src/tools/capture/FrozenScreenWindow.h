#pragma once
// What the capture window and the colour picker share: a frameless window over the whole
// screen the pointer is on, out of the taskbar, that freezes that screen when it loads and
// shows that picture; Esc unloads it. Its mouse events go to Form_MouseDown and Form_MouseMove
// with X and Y in pixels of the window. The frozen screen is in the screen's device pixels:
// on a scaled display (device pixel ratio 2) a window pixel spans 2 x 2 of them, and
// frozenPoint() maps one to the other. When the desktop refuses to be grabbed (a null picture)
// the window says so, and a click closes it without touching the clipboard.
#include "platform/Canvas.h"

#include <QWidget>

class FrozenScreenWindow : public QWidget
{
    Q_OBJECT

public:
    // The screen as it was when the window loaded (null when it could not be grabbed).
    const QImage& frozenScreen() const { return m_frozen; }
    bool screenGrabbed() const { return !m_frozen.isNull(); }
    // Pixels of the frozen screen per pixel of the window (2 on a display scaled by 2).
    double frozenRatio() const { return m_ratio; }
    // The pixel of the frozen screen under a point of the window.
    QPointF frozenPoint(float x, float y) const { return QPointF(x * m_ratio, y * m_ratio); }
    // What the window says when the screen could not be grabbed.
    static QString notGrabbedText();
    // What the window shows: the frozen screen plus its drawings.
    const Canvas& surface() const { return m_surface; }

    // KeyCode 27 (Esc) unloads the window; other keys do nothing.
    void Form_KeyDown(int keyCode, int shift);
    // Button masks: 1 left, 2 right, 4 middle (for a move, every button held).
    virtual void Form_MouseDown(int button, int shift, float x, float y) = 0;
    virtual void Form_MouseMove(int button, int shift, float x, float y) = 0;

protected:
    FrozenScreenWindow(const char* formName, QWidget* parent);

    Canvas& canvas() { return m_surface; }
    // Unloads this window (its close handler runs; it is deleted later).
    void unloadWindow();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The surface for a window of this size: the frozen screen, at least the window's device pixels.
    QSize surfaceSizeFor(QSize windowSize) const;

    QImage m_frozen;
    double m_ratio = 1;  // device pixels of the frozen screen per pixel of the window
    Canvas m_surface;
};
