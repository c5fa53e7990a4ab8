#include "workspace/Hairlines.h"

#include <QtMath>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace hairlines {

namespace {

// A coordinate in 1/64 pixel, its fraction cut off towards zero.
int sixtyFourths(qreal v) { return static_cast<int>(v * 64.); }

// a / b in 1/65536, both in the same unit, cut towards zero.
int ratio16(int a, int b) { return static_cast<int>((static_cast<std::int64_t>(a) * 65536) / b); }

// Cuts the line along one axis (`a`; `b` the other) to [lo, hi], the start before the end,
// each cut moving the end along the line as it then runs. False when nothing is left.
bool cutAlong(qreal& a1, qreal& b1, qreal& a2, qreal& b2, qreal lo, qreal hi)
{
    if (a1 < lo) {
        if (a2 <= lo)
            return false;
        b1 += (b2 - b1) / (a2 - a1) * (lo - a1);
        a1 = lo;
    } else if (a1 > hi) {
        if (a2 >= hi)
            return false;
        b1 += (b2 - b1) / (a2 - a1) * (hi - a1);
        a1 = hi;
    }
    if (a2 < lo) {
        b2 += (b2 - b1) / (a2 - a1) * (lo - a2);
        a2 = lo;
    } else if (a2 > hi) {
        b2 += (b2 - b1) / (a2 - a1) * (hi - a2);
        a2 = hi;
    }
    return true;
}

// Cuts the line to [xmin, xmax] x [ymin, ymax]: across, then down.
bool cut(qreal& x1, qreal& y1, qreal& x2, qreal& y2, qreal xmin, qreal xmax, qreal ymin, qreal ymax)
{
    return cutAlong(x1, y1, x2, y2, xmin, xmax) && cutAlong(y1, x1, y2, x2, ymin, ymax);
}

// One line walked along its longer axis, its ends given as (major, minor) in 1/64 pixel in
// either order (it is walked from the lower major coordinate); `plot(major, minor)` takes each
// pixel whose major coordinate lies in [from, to).
template<typename Plot>
void walk(int major1, int minor1, int major2, int minor2, int from, int to, Plot plot)
{
    if (major1 > major2) {
        std::swap(major1, major2);
        std::swap(minor1, minor2);
    }
    const int step = ratio16(minor2 - minor1, major2 - major1);
    int minor = minor1 * 1024;  // in 1/65536 pixel
    // Square caps: half a pixel more at both ends.
    major1 -= 32;
    minor -= step >> 1;
    major2 += 32;
    int at = (major1 + 32) >> 6;
    const int end = (major2 + 32) >> 6;
    if (at == end)
        return;
    // The other axis at the first pixel's middle, or at its start when it falls.
    minor += ((at * 64 + (step > 0 ? 32 : 0) - major1) * step) >> 6;
    // Straight to the first pixel inside the clip along the major axis.
    if (at < from) {
        minor += static_cast<int>(static_cast<std::int64_t>(from - at) * step);
        at = from;
    }
    for (const int last = std::min(end, to); at < last; ++at, minor += step)
        plot(at, minor >> 16);
}

} // namespace

bool canDraw(const QImage& image)
{
    return !image.isNull() && image.devicePixelRatio() == 1.0
        && (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied);
}

void draw(QImage& image, const QRect& clip, const QLineF* lines, std::size_t count, QRgb colour)
{
    const QRect bounds = image.rect();
    const QRect inside = clip.intersected(bounds);
    if (inside.isEmpty() || count == 0)
        return;
    auto* const pixels = reinterpret_cast<QRgb*>(image.bits());
    const qsizetype perLine = image.bytesPerLine() / 4;
    const QRgb ink = colour | 0xFF000000u;
    const auto store = [&](int x, int y) { pixels[y * perLine + x] = ink; };
    // Lines are cut to the picture grown by one pixel before and two after, whatever the clip.
    const qreal xmin = bounds.left() - 1, xmax = bounds.right() + 2;
    const qreal ymin = bounds.top() - 1, ymax = bounds.bottom() + 2;
    const int left = inside.left(), right = inside.right(), top = inside.top(), bottom = inside.bottom();
    for (std::size_t i = 0; i < count; ++i) {
        const QLineF& line = lines[i];
        if (line.p1() == line.p2()) {
            const int x = qRound(line.x1()), y = qRound(line.y1());
            if (x >= left && x <= right && y >= top && y <= bottom)
                store(x, y);
            continue;
        }
        qreal x1 = line.x1(), y1 = line.y1(), x2 = line.x2(), y2 = line.y2();
        if (!cut(x1, y1, x2, y2, xmin, xmax, ymin, ymax))
            continue;
        const int fx1 = sixtyFourths(x1), fy1 = sixtyFourths(y1);
        const int fx2 = sixtyFourths(x2), fy2 = sixtyFourths(y2);
        if (std::abs(fx2 - fx1) < std::abs(fy2 - fy1)) {
            // Steeper than across: a pixel on every row.
            walk(fy1, fx1, fy2, fx2, top, bottom + 1, [&](int y, int x) {
                if (x >= left && x <= right)
                    store(x, y);
            });
        } else if (fx1 != fx2) {
            walk(fx1, fy1, fx2, fy2, left, right + 1, [&](int x, int y) {
                if (y >= top && y <= bottom)
                    store(x, y);
            });
        }
    }
}

} // namespace hairlines
