#include "workspace/RegionUnion.h"

#include <algorithm>
#include <utility>

namespace {

// Past this many rows from the first to the last, the row table would cost more than the
// regions themselves: their union is worked out by QRegion.
constexpr int kMostRows = 1 << 16;

struct Span
{
    int x0, x1;  // x1 not included
    bool operator<(const Span& other) const { return x0 < other.x0; }
    bool operator==(const Span&) const = default;
};

QRegion joinedByQRegion(const std::vector<QRect>& rects)
{
    // In pairs, then pairs of pairs: each part is copied about log n times.
    std::vector<QRegion> parts(rects.begin(), rects.end());
    for (size_t step = 1; step < parts.size(); step *= 2) {
        for (size_t i = 0; i + step < parts.size(); i += 2 * step)
            parts[i] += parts[i + step];
    }
    return parts.empty() ? QRegion() : parts.front();
}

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
    int top = rects.front().top();
    int bottom = rects.front().bottom();
    for (const QRect& rect : rects) {
        top = std::min(top, rect.top());
        bottom = std::max(bottom, rect.bottom());
    }
    if (static_cast<long long>(bottom) - top >= kMostRows)
        return joinedByQRegion(rects);
    const int rows = bottom - top + 1;

    // Each row's spans, one after the other: first counted, then placed.
    std::vector<int> first(static_cast<size_t>(rows) + 1, 0);
    for (const QRect& rect : rects) {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            ++first[static_cast<size_t>(y - top) + 1];
    }
    for (int row = 0; row < rows; ++row)
        first[static_cast<size_t>(row) + 1] += first[static_cast<size_t>(row)];
    std::vector<Span> spans(static_cast<size_t>(first.back()));
    std::vector<int> next(first.begin(), first.end() - 1);
    for (const QRect& rect : rects) {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            spans[static_cast<size_t>(next[static_cast<size_t>(y - top)]++)] = Span{rect.left(), rect.right() + 1};
    }

    // Row by row: the spans sorted and joined where they meet or overlap; a row alike to the one
    // above it makes that row's band a row taller.
    std::vector<QRect> out;
    std::vector<Span> row, above;
    size_t band = 0;  // where the band of the row above begins in `out`
    for (int r = 0; r < rows; ++r) {
        const auto begin = spans.begin() + first[static_cast<size_t>(r)];
        const auto end = spans.begin() + first[static_cast<size_t>(r) + 1];
        std::sort(begin, end);
        row.clear();
        for (auto span = begin; span != end; ++span) {
            if (!row.empty() && span->x0 <= row.back().x1)
                row.back().x1 = std::max(row.back().x1, span->x1);
            else
                row.push_back(*span);
        }
        if (!row.empty() && row == above) {
            for (size_t i = band; i < out.size(); ++i)
                out[i].setBottom(out[i].bottom() + 1);
            continue;
        }
        band = out.size();
        for (const Span& span : row)
            out.emplace_back(span.x0, top + r, span.x1 - span.x0, 1);
        std::swap(row, above);
    }
    QRegion region;
    region.setRects(out.data(), static_cast<int>(out.size()));
    return region;
}
