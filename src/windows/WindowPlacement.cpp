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

int s_step = 0;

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

QPoint nextCascade(const QWidget* window)
{
    const QScreen* screen = window && window->screen() ? window->screen()
                                                       : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    QSize outer = window ? window->size() : QSize();
    if (window) {
        QSize frame = geometry::frameExtra(window);
        // Not shown yet, a framed window has no frame to measure: assume a usual one.
        if (frame.isEmpty() && !window->windowFlags().testFlag(Qt::FramelessWindowHint)
            && !window->isVisible())
            frame = QSize(8, 30);
        outer += frame;
    }
    const int toolbars = MainWindowServices::instance().toolbarsBottom();
    const int topLimit = toolbars > area.y() ? toolbars + 8 : area.y();
    const int step = s_step;
    s_step = (s_step + 1) % kSteps;
    return cascadePosition(area, topLimit, outer, step);
}

void resetCascade() { s_step = 0; }

} // namespace placement
