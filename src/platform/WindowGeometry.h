#pragma once
// The program's window geometry on top of Qt's: the outer (frame) rectangle that Left, Top,
// Width and Height describe versus Qt's client rectangle; putting a window into or out of the
// topmost layer without moving it; the cursor position. Offscreen tests cannot raise windows
// or move the cursor, so both can be observed and injected.
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>

namespace geometry {

// Outer rectangle in pixels (frame included; equals the client rectangle when the window has
// no frame yet, as offscreen).
QRect outerRect(const QWidget* window);
// Moves the window so that its outer rectangle's top-left is `pos` (pixels).
void moveOuter(QWidget* window, QPoint pos);
// Resizes so that the outer size is `size` (pixels), keeping the frame's extra.
void resizeOuter(QWidget* window, QSize size);
// Frame extra: outer size minus client size.
QSize frameExtra(const QWidget* window);

// Topmost on or off, keeping position, size and the maximized state.
void setTopmost(QWidget* window, bool topmost);
bool isTopmost(const QWidget* window);
// Receives every setTopmost call (tests and the launcher's order checks).
void setTopmostRecorder(std::function<void(QWidget*, bool)> recorder);

// The cursor's global position in pixels; tests inject a fixed position.
QPoint cursorPos();
void setCursorPos(QPoint pos);
void setCursorOverride(std::function<QPoint()> source, std::function<void(QPoint)> sink = {});

} // namespace geometry
