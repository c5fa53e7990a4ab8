#include "workspace/NodeCoverage.h"

#include <bit>

NodeCoverage::NodeCoverage(const QRect& area)
    : m_area(area.isValid() ? area : QRect())
    , m_words((m_area.width() + 63) / 64)
    , m_bits(static_cast<size_t>(m_words) * static_cast<size_t>(std::max(0, m_area.height())))
    , m_uncovered(static_cast<std::int64_t>(m_area.width()) * m_area.height())
{
}

void NodeCoverage::cover(const QRegion& outline, std::vector<Run>& shown)
{
    for (const QRect& part : outline) {
        const QRect r = part.intersected(m_area);
        if (r.isEmpty())
            continue;
        for (int y = r.top(); y <= r.bottom(); ++y)
            coverRow(y, r.left() - m_area.left(), r.right() + 1 - m_area.left(), shown);
    }
}

void NodeCoverage::coverRow(int y, int from, int to, std::vector<Run>& shown)
{
    std::uint64_t* row = m_bits.data() + static_cast<size_t>(y - m_area.top()) * static_cast<size_t>(m_words);
    const int left = m_area.left();
    for (int w = from / 64; w * 64 < to; ++w) {
        const int lo = std::max(from, w * 64) - w * 64;
        const int hi = std::min(to, w * 64 + 64) - w * 64;  // 1..64
        const std::uint64_t span = (hi == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << hi) - 1)
                                   & ~((std::uint64_t(1) << lo) - 1);
        std::uint64_t fresh = span & ~row[w];
        if (fresh == 0)
            continue;
        row[w] |= fresh;
        m_uncovered -= std::popcount(fresh);
        while (fresh != 0) {
            const int start = std::countr_zero(fresh);
            const std::uint64_t from_start = fresh >> start;
            const int length = from_start == ~std::uint64_t(0) ? 64 : std::countr_one(from_start);
            const int x0 = left + w * 64 + start;
            const int x1 = x0 + length;
            if (!shown.empty() && shown.back().y == y && shown.back().x1 == x0)
                shown.back().x1 = x1;  // goes on from the word before
            else
                shown.push_back(Run{y, x0, x1});
            fresh = start + length >= 64 ? 0 : fresh & ~(((std::uint64_t(1) << length) - 1) << start);
        }
    }
}
