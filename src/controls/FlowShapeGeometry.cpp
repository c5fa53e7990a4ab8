#include "controls/FlowShapeGeometry.h"

#include "platform/VbNumber.h"

namespace flowshape {

namespace {

QPoint px(double x, double y) { return QPoint(vbRound(x), vbRound(y)); }

} // namespace

QPolygon vertices(int shape, double w, double h)
{
    switch (shape) {
    case kRectangle:
    case kBarredRectangle:
        return QPolygon({px(0, 0), px(w, 0), px(w, h), px(0, h)});
    case kParallelogram:
        return QPolygon({px(h / 2, 0), px(w, 0), px(w - h / 2, h), px(0, h)});
    case kDiamond:
        return QPolygon({px(w / 2, 0), px(w, h / 2), px(w / 2, h - 1), px(0, h / 2)});
    case kHexagon:
        return QPolygon({px(h / 2, 0), px(w - h / 2, 0), px(w, h / 2), px(w - h / 2, h), px(h / 2, h),
                         px(0, h / 2)});
    default:
        return {};
    }
}

Ellipse ellipse(double w, double h)
{
    Ellipse e;
    e.centre = QPointF(w / 2 - 1, h / 2 - 1);
    e.radius = w / 2 - 1;
    e.aspect = h / (w + 4);
    if (e.aspect < 1) {
        e.rx = e.radius;
        e.ry = e.radius * e.aspect;
    } else {
        e.ry = e.radius;
        e.rx = e.radius / e.aspect;
    }
    return e;
}

QRect ellipseBox(double w, double h) { return QRect(QPoint(0, 0), QSize(vbRound(w), vbRound(h))); }

QRegion region(int shape, double w, double h)
{
    if (shape == kEllipse) {
        const QRect box = ellipseBox(w, h);
        return box.isEmpty() ? QRegion() : QRegion(box, QRegion::Ellipse);
    }
    const QPolygon outline = vertices(shape, w, h);
    return outline.isEmpty() ? QRegion() : QRegion(outline, Qt::WindingFill);
}

std::array<QLineF, 2> bars(double w, double h)
{
    return {QLineF(w - h / 2, 0, w - h / 2, h), QLineF(h / 2, 0, h / 2, h)};
}

CaptionPlacement placeCaptions(double w, double h, const TextBox& title, const TextBox& caption)
{
    CaptionPlacement place;
    if (!title.empty && !caption.empty)
        place.top = (h - caption.height - title.height) / 2;
    else
        place.top = (h - caption.height) / 2;
    if (!title.empty)
        place.titleX = (w - title.width) / 2;
    place.captionX = (w - caption.width) / 2;
    return place;
}

} // namespace flowshape
