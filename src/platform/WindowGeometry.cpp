#include "platform/WindowGeometry.h"

#include <QCursor>

namespace geometry {

static std::function<void(QWidget*, bool)> s_topmostRecorder;
static std::function<QPoint()> s_cursorSource;
static std::function<void(QPoint)> s_cursorSink;

QRect outerRect(const QWidget* window)
{
    return window->frameGeometry();
}

QSize frameExtra(const QWidget* window)
{
    return window->frameGeometry().size() - window->geometry().size();
}

void moveOuter(QWidget* window, QPoint pos)
{
    window->move(pos);  // QWidget::move places the frame's top-left for top-level windows
}

void resizeOuter(QWidget* window, QSize size)
{
    const QSize client = size - frameExtra(window);
    window->resize(client.expandedTo(QSize(0, 0)));
}

void setTopmost(QWidget* window, bool topmost)
{
    if (!window)
        return;
    if (s_topmostRecorder)
        s_topmostRecorder(window, topmost);
    const bool wasOn = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (wasOn == topmost) {
        if (topmost && window->isVisible())
            window->raise();
        return;
    }
    // Changing a window flag re-creates the native window and hides it: keep its place, size
    // and maximized state and show it again as it was.
    const bool visible = window->isVisible();
    const Qt::WindowStates state = window->windowState();
    const QRect normal = window->normalGeometry().isValid() ? window->normalGeometry()
                                                             : window->geometry();
    const QPoint framePos = window->pos();
    // A window the window system has not placed yet (no move of ours) is left to it again:
    // its position is not known until then.
    const bool placed = window->testAttribute(Qt::WA_Moved);
    const bool active = window->isActiveWindow();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        window->setGeometry(normal);
        window->setWindowState(state);
    } else {
        if (placed)
            window->move(framePos);
        window->resize(normal.size());
    }
    if (visible) {
        window->show();
        window->raise();
        if (active)
            window->activateWindow();  // re-created, it stays the window the user works in
    }
}

bool isTopmost(const QWidget* window)
{
    return window && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void setTopmostRecorder(std::function<void(QWidget*, bool)> recorder)
{
    s_topmostRecorder = std::move(recorder);
}

QPoint cursorPos() { return s_cursorSource ? s_cursorSource() : QCursor::pos(); }

void setCursorPos(QPoint pos)
{
    if (s_cursorSink)
        s_cursorSink(pos);
    else if (!s_cursorSource)
        QCursor::setPos(pos);
}

void setCursorOverride(std::function<QPoint()> source, std::function<void(QPoint)> sink)
{
    s_cursorSource = std::move(source);
    s_cursorSink = std::move(sink);
}

} // namespace geometry
