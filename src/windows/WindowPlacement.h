#pragma once
// Where a window goes that has no place of its own (the system's default placement): a cascade
// from the work area's top-left corner, each window a title bar lower and further right than
// the one before, starting below the main window's menu bar and toolbars so that no such
// window covers them. A window that would leave the work area starts the cascade again; one
// larger than the work area stands at the area's top-left corner. A window centred on the screen
// is fitted into the work area: no larger than the area, frame included, and centred on it.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace placement {

// The cascade's pure arithmetic: the `step`-th place (0-based) for a window of outer size
// `outer` in `area`, with the cascade's first place no higher than `topLimit` (global y).
QPoint cascadePosition(const QRect& area, int topLimit, QSize outer, int step);

// The outer rectangle of a window of outer size `outer` centred in `area`, made no larger than
// the area.
QRect centredInside(const QRect& area, QSize outer);

// The next place for `window` (its outer size, the frame estimated while it is not shown yet),
// advancing the shared cascade.
QPoint nextCascade(const QWidget* window);

// Centres `window` on its screen's work area, made smaller first where its outer size (the frame
// estimated while the window system has not framed it yet) is larger than the area.
void centreInWorkArea(QWidget* window);

// Starts the cascade again (tests).
void resetCascade();

} // namespace placement
