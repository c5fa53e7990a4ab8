#pragma once
// What the capture window and the colour picker share: a frameless window over the whole
// screen, out of the taskbar, that freezes the screen when it loads and shows that picture;
// Esc unloads it. Its mouse events go to Form_MouseDown and Form_MouseMove with X and Y in
// pixels of the window (which are pixels of the frozen screen).
#include "platform/Canvas.h"

#include <QWidget>

class FrozenScreenWindow : public QWidget
{
    Q_OBJECT

public:
    // The screen as it was when the window loaded.
    const QImage& frozenScreen() const { return m_frozen; }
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
    QImage m_frozen;
    Canvas m_surface;
};
