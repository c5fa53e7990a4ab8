/*
 * Places the colour swatch beside the pointer, and reads the frozen pixel under it as a colour,
 * its hex text and a caption.
 */
#include "tools/capture/ColorPicker.h"

#include "platform/VbNumber.h"
#include "tools/capture/ColorText.h"

namespace picker {

QPoint swatchPlace(QSize inner, float x, float y)
{
    // Example: width 1000 and x 900 leave 100 pixels (< 150), so left = 746.
    const double left = inner.width() - x >= 150 ? x + 12.0 : x - 154.0;
    const double top = inner.height() - y >= 50 ? y + 12.0 : y - 54.0;
    return QPoint(vbRound(left), vbRound(top));
}

std::optional<Reading> readPixel(const QImage& frozen, float x, float y)
{
    const QPoint at(vbRound(x), vbRound(y));
    if (!frozen.valid(at))
        return std::nullopt;
    Reading r;
    r.colour = vb::fromQColor(frozen.pixelColor(at));
    r.colorText = colortext::WebColor(std::int32_t(r.colour));
    r.caption = QStringLiteral(" Web Color: #") + r.colorText;
    return r;
}

} // namespace picker
