/*
 * Widget-free helpers of the capture window. normalised turns two float corners into a whole-pixel
 * rectangle. bandLabel builds the centred size text and picks black or white from the frozen pixel
 * under its centre. Region tracks across mouse presses whether an anchor is set.
 */
#include "tools/capture/CaptureRegion.h"

#include "platform/VbNumber.h"

#include <algorithm>

namespace capture {

QRect normalised(float x0, float x1, float y0, float y1)
{
    const int left = vbRound(std::min(x0, x1)), right = vbRound(std::max(x0, x1));
    const int top = vbRound(std::min(y0, y1)), bottom = vbRound(std::max(y0, y1));
    return QRect(left, top, right - left, bottom - top);
}

QString sizeLabel(int width, int height)
{
    return QString::number(width) + QLatin1Char('x') + QString::number(height);
}

VbColor labelColour(VbColor centrePixel)
{
    // Half of 62255, compared as a number: every colour with some blue is above it.
    return double(centrePixel) > 62255.0 / 2 ? vb::rgb(0, 0, 0) : vb::rgb(255, 255, 255);
}

std::optional<BandLabel> bandLabel(QPointF anchor, QPointF to, const QImage& frozen,
                                   const std::function<QSizeF(const QString&)>& measure)
{
    const QRect r = normalised(float(anchor.x()), float(to.x()), float(anchor.y()), float(to.y()));
    const int w = r.width(), h = r.height();
    BandLabel label;
    label.text = sizeLabel(w, h);
    const QSizeF size = measure(label.text);
    if (!(size.width() < w && size.height() < h))
        return std::nullopt;
    // (x + w) - w / 2 is the centre, e.g. x 10 and w 5 give 12.5, which vbRound then rounds.
    const double centreX = (r.x() + w) - w / 2.0, centreY = (r.y() + h) - h / 2.0;
    const QPoint centre(vbRound(centreX), vbRound(centreY));
    // A centre outside the frozen picture counts as colour 0, which gives a white label.
    const VbColor pixel = frozen.valid(centre) ? vb::fromQColor(frozen.pixelColor(centre)) : 0;
    label.colour = labelColour(pixel);
    label.at = QPoint(vbRound(centreX - size.width() / 2), vbRound(centreY - size.height() / 2));
    return label;
}

Press Region::mouseDown(int button, float x, float y)
{
    // The first press of any button fixes the anchor. After that, right resets, left finishes and
    // any other button does nothing.
    if (!m_started) {
        m_started = true;
        m_startX = x;
        m_startY = y;
        return Press::Start;
    }
    if (button == 2) {
        m_started = false;
        return Press::Reset;
    }
    if (button == 1)
        return Press::Finish;
    return Press::Nothing;
}

} // namespace capture
