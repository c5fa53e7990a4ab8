#include "windows/WindowPlacement.h"

#include "platform/WindowGeometry.h"
#include "windows/MainWindowServices.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace placement {
namespace {

constexpr int kMargin = 40;  // pixels from the work area's corner (and below the toolbars: 8)
constexpr int kStep = 26;    // a title bar's height
constexpr int kSteps = 12;
// A usual frame (borders and title bar, pixels) for a framed window the window system has not
// framed yet: until then it has no frame to measure.
constexpr QSize kUsualFrame(8, 30);

int s_step = 0;

QRect workArea(const QWidget* window)
{
    const QScreen* screen = window && window->screen() ? window->screen()
                                                       : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The window's frame, or the usual one while `framedYet` is false and it has none to measure.
QSize frameOf(const QWidget* window, bool framedYet)
{
    const QSize frame = geometry::frameExtra(window);
    if (frame.isEmpty() && !window->windowFlags().testFlag(Qt::FramelessWindowHint) && !framedYet)
        return kUsualFrame;
    return frame;
}

} // namespace

QPoint cascadePosition(const QRect& area, int topLimit, QSize outer, int step)
{
    const QPoint origin(area.x() + kMargin, std::max(area.y() + kMargin, topLimit));
    QPoint pos = origin + QPoint(step, step) * kStep;
    const bool fits = pos.x() + outer.width() <= area.x() + area.width()
                      && pos.y() + outer.height() <= area.y() + area.height();
    if (!fits)
        pos = origin;
    // Pulled back inside the area where it still does not fit; never above or left of it.
    pos.setX(std::max(area.x(), std::min(pos.x(), area.x() + area.width() - outer.width())));
    pos.setY(std::max(area.y(), std::min(pos.y(), area.y() + area.height() - outer.height())));
    return pos;
}

QRect centredInside(const QRect& area, QSize outer)
{
    outer = outer.boundedTo(area.size());
    return QRect(QPoint(area.x() + (area.width() - outer.width()) / 2,
                        area.y() + (area.height() - outer.height()) / 2),
                 outer);
}

QPoint nextCascade(const QWidget* window)
{
    const QRect area = workArea(window);
    QSize outer = window ? window->size() : QSize();
    if (window)
        outer += frameOf(window, window->isVisible());
    const int toolbars = MainWindowServices::instance().toolbarsBottom();
    const int topLimit = toolbars > area.y() ? toolbars + 8 : area.y();
    const int step = s_step;
    s_step = (s_step + 1) % kSteps;
    return cascadePosition(area, topLimit, outer, step);
}

void centreInWorkArea(QWidget* window)
{
    if (!window)
        return;
    const QSize frame = frameOf(window, window->testAttribute(Qt::WA_Mapped));
    const QRect outer = centredInside(workArea(window), window->size() + frame);
    if (outer.size() != window->size() + frame)
        window->resize((outer.size() - frame).expandedTo(QSize(1, 1)));
    geometry::moveOuter(window, outer.topLeft());
}

void resetCascade() { s_step = 0; }

} // namespace placement
