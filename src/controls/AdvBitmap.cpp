/*
 * Builds the toolbar's three-band bitmap in one pass over the strip, writing each pixel's colour,
 * grey and mask results at rows y, h + y and 2h + y.
 */
#include "controls/AdvBitmap.h"

#include "platform/VbNumber.h"

namespace advbitmap {

QImage make(const QImage& strip, int maskRed, int maskGreen, int maskBlue)
{
    if (strip.isNull() || strip.width() <= 0 || strip.height() <= 0)
        return {};
    // RGB32 lets each row be read as QRgb words.
    const QImage src = strip.convertToFormat(QImage::Format_RGB32);
    const int w = src.width(), h = src.height();
    QImage bands(w, 3 * h, QImage::Format_RGB32);
    // Black fill already gives mask-coloured pixels their colour and grey values and every other
    // pixel its mask value, so the loop writes only what differs.
    bands.fill(qRgb(0, 0, 0));
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* colour = reinterpret_cast<QRgb*>(bands.scanLine(y));
        auto* grey = reinterpret_cast<QRgb*>(bands.scanLine(h + y));
        auto* mask = reinterpret_cast<QRgb*>(bands.scanLine(2 * h + y));
        for (int x = 0; x < w; ++x) {
            const int r = qRed(in[x]), g = qGreen(in[x]), b = qBlue(in[x]);
            if (r == maskRed && g == maskGreen && b == maskBlue) {
                mask[x] = qRgb(255, 255, 255);
                continue;
            }
            colour[x] = qRgb(r, g, b);
            // For example, (10 + 20 + 31) / 3.0 = 20.33 rounds to 20.
            const int level = vbRound((r + g + b) / 3.0);
            grey[x] = qRgb(level, level, level);
        }
    }
    return bands;
}

} // namespace advbitmap
