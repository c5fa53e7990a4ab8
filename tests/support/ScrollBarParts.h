#pragma once
// Where a part of a scroll bar is (the arrow that adds, the page area, the thumb), in its
// pixels, as its style lays it out: for presses on it with real mouse events.
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace testsupport {

inline QPoint partOf(const QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider o;
    o.initFrom(bar);
    o.subControls = QStyle::SC_All;
    o.orientation = bar->orientation();
    if (o.orientation == Qt::Horizontal)
        o.state |= QStyle::State_Horizontal;
    o.minimum = bar->minimum();
    o.maximum = bar->maximum();
    o.sliderPosition = bar->sliderPosition();
    o.sliderValue = bar->value();
    o.singleStep = bar->singleStep();
    o.pageStep = bar->pageStep();
    o.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &o, part, bar).center();
}

} // namespace testsupport
