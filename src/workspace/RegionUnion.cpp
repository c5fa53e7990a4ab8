#include "workspace/RegionUnion.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

// A part's span across, and the row below its last.
struct Span
{
    int x0, x1;  // x1 not included
    bool operator==(const Span&) const = default;
};
struct Active
{
    int x0, x1, end;  // end: the first row below the part
};

} // namespace

void RegionUnion::add(const QRegion& region, const QRect& clip, QPoint offset)
{
    for (const QRect& rect : region) {
        const QRect part = rect & clip;
        if (!part.isEmpty())
            m_rects.push_back(part.translated(offset));
    }
}

QRegion RegionUnion::take()
{
    std::vector<QRect> rects = std::exchange(m_rects, {});
    if (rects.empty())
        return QRegion();
    // The rows where a part begins or ends bound the bands: within one, the same parts lie
    // across every row. The parts are taken in order of their first row, and those across the
    // band are kept in order across, so each band's spans are joined in one pass.
    std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    std::vector<int> edges;
    edges.reserve(rects.size() * 2);
    for (const QRect& rect : rects) {
        edges.push_back(rect.top());
        edges.push_back(rect.bottom() + 1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    const auto byLeft = [](const Active& a, const Active& b) { return a.x0 < b.x0; };
    std::vector<Active> across;
    std::vector<Span> band, above;
    std::vector<QRect> out;
    size_t aboveAt = 0;   // where the band above begins in `out`
    int aboveEnd = 0;     // the first row below the band above
    size_t next = 0;      // the next part to come into a band
    for (size_t e = 0; e + 1 < edges.size(); ++e) {
        const int y0 = edges[e], y1 = edges[e + 1];
        std::erase_if(across, [y0](const Active& a) { return a.end <= y0; });
        const size_t kept = across.size();
        for (; next < rects.size() && rects[next].top() == y0; ++next)
            across.push_back({rects[next].left(), rects[next].right() + 1, rects[next].bottom() + 1});
        std::sort(across.begin() + static_cast<std::ptrdiff_t>(kept), across.end(), byLeft);
        std::inplace_merge(across.begin(), across.begin() + static_cast<std::ptrdiff_t>(kept), across.end(), byLeft);

        band.clear();
        for (const Active& a : across) {
            if (!band.empty() && a.x0 <= band.back().x1)
                band.back().x1 = std::max(band.back().x1, a.x1);
            else
                band.push_back({a.x0, a.x1});
        }
        if (band.empty())
            continue;
        if (aboveEnd == y0 && band == above) {
            // Alike to the band just above: that band grows down.
            for (size_t i = aboveAt; i < out.size(); ++i)
                out[i].setBottom(y1 - 1);
        } else {
            aboveAt = out.size();
            for (const Span& span : band)
                out.emplace_back(span.x0, y0, span.x1 - span.x0, y1 - y0);
            std::swap(band, above);
        }
        aboveEnd = y1;
    }
    QRegion region;
    region.setRects(out.data(), static_cast<int>(out.size()));
    return region;
}
