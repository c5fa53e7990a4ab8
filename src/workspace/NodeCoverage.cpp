/*
 * Keeps one bit per pixel of an area, 64 pixels to a word, to record which pixels have been
 * covered. Rows are grouped in bands of kBandRows, and m_fullRows counts, for each band and word,
 * the rows whose word is all ones. covers() and cover() use that count to skip a full 64-wide band
 * block without reading its bits. cover() reports each newly covered pixel once, as runs along a
 * row, and m_uncovered counts the pixels still open.
 */
#include "workspace/NodeCoverage.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::uint64_t kAll = ~std::uint64_t(0);

// The bits from `lo` up to `hi` (not included) of a word, 0 <= lo < hi <= 64.
std::uint64_t bitsBetween(int lo, int hi)
{
    // Shifting by 64 is undefined, hence the case for hi == 64; lo = 3 and hi = 10 give 0x3F8,
    // bits 3 to 9.
    return (hi == 64 ? kAll : (std::uint64_t(1) << hi) - 1) & ~((std::uint64_t(1) << lo) - 1);
}

} // namespace

NodeCoverage::NodeCoverage(const QRect& area)
    : m_area(area.isValid() ? area : QRect())
    , m_words((m_area.width() + 63) / 64)
    , m_bands((std::max(0, m_area.height()) + kBandRows - 1) / kBandRows)
    , m_bits(static_cast<size_t>(m_words) * static_cast<size_t>(std::max(0, m_area.height())))
    , m_fullRows(static_cast<size_t>(m_words) * static_cast<size_t>(m_bands), 0)
    , m_uncovered(static_cast<std::int64_t>(m_area.width()) * m_area.height())
{
    // An invalid area becomes empty: with no words or bands, every rectangle counts as covered and
    // cover() finds nothing to do.
    if (m_words == 0 || m_bands == 0)
        return;
    // The bits past the area's right edge count as covered, and so do the rows past its bottom
    // in the last band: a word or a band is full when all of the area in it is.
    if (const int tail = m_area.width() % 64; tail != 0) {
        for (int y = 0; y < m_area.height(); ++y)
            m_bits[static_cast<size_t>(y) * static_cast<size_t>(m_words) + static_cast<size_t>(m_words - 1)] = bitsBetween(tail, 64);
    }
    const int missing = m_bands * kBandRows - m_area.height();
    for (int w = 0; w < m_words; ++w)
        m_fullRows[static_cast<size_t>(m_bands - 1) * static_cast<size_t>(m_words) + static_cast<size_t>(w)] = missing;
}

bool NodeCoverage::covers(const QRect& rect) const
{
    const QRect r = rect.intersected(m_area);
    if (r.isEmpty())
        return true;
    const int top = r.top() - m_area.top(), bottom = r.bottom() - m_area.top();
    const int from = r.left() - m_area.left(), to = r.right() + 1 - m_area.left();
    // Only whole blocks are tested, so covered pixels in the rectangle still give false while
    // another pixel in one of its band-word blocks is open.
    for (int band = top / kBandRows; band <= bottom / kBandRows; ++band) {
        const int* fullRows = m_fullRows.data() + static_cast<size_t>(band) * static_cast<size_t>(m_words);
        // With from = 70 and to = 130, this visits words 1 and 2.
        for (int w = from / 64; w * 64 < to; ++w) {
            if (fullRows[w] < kBandRows)
                return false;
        }
    }
    return true;
}

void NodeCoverage::cover(const QRegion& outline, QPoint offset, std::vector<Run>& shown)
{
    // The member vector is reused, so its storage carries over between calls.
    std::vector<int>& open = m_openWords;
    for (const QRect& part : outline) {
        const QRect r = part.translated(offset).intersected(m_area);
        if (r.isEmpty())
            continue;
        const int top = r.top() - m_area.top(), bottom = r.bottom() - m_area.top();
        const int from = r.left() - m_area.left(), to = r.right() + 1 - m_area.left();
        for (int band = top / kBandRows; band <= bottom / kBandRows; ++band) {
            // The words of this band the part meets that still have a pixel uncovered.
            const int* fullRows = m_fullRows.data() + static_cast<size_t>(band) * static_cast<size_t>(m_words);
            open.clear();
            for (int w = from / 64; w * 64 < to; ++w) {
                if (fullRows[w] < kBandRows)
                    open.push_back(w);
            }
            if (open.empty())
                continue;
            const int y0 = std::max(top, band * kBandRows), y1 = std::min(bottom, band * kBandRows + kBandRows - 1);
            // Rows go outermost and words in order, so a run that crosses into the next word is
            // appended straight after the run it continues.
            for (int y = y0; y <= y1; ++y) {
                for (int w : open)
                    coverWord(y, band, w, std::max(from, w * 64) - w * 64, std::min(to, w * 64 + 64) - w * 64, shown);
            }
        }
    }
}

void NodeCoverage::coverWord(int y, int band, int w, int lo, int hi, std::vector<Run>& shown)
{
    std::uint64_t& word = m_bits[static_cast<size_t>(y) * static_cast<size_t>(m_words) + static_cast<size_t>(w)];
    // Only pixels not yet set count: with lo = 3, hi = 10 and bits 5 and 6 already set, fresh
    // holds bits 3, 4, 7, 8 and 9, giving runs of 2 and 3 pixels.
    std::uint64_t fresh = bitsBetween(lo, hi) & ~word;
    if (fresh == 0)
        return;
    word |= fresh;
    m_uncovered -= std::popcount(fresh);
    // Counted only on the change to all ones: a word that is already full has no fresh bits and
    // returns above.
    if (word == kAll)
        ++m_fullRows[static_cast<size_t>(band) * static_cast<size_t>(m_words) + static_cast<size_t>(w)];
    const int rowY = m_area.top() + y;
    const int left = m_area.left() + w * 64;
    while (fresh != 0) {
        const int start = std::countr_zero(fresh);
        const int length = std::countr_one(fresh >> start);
        const int x0 = left + start;
        // The run's x1 is one past its last pixel, so a run in the same row ending at x0 is
        // extended instead of adding a new one.
        if (!shown.empty() && shown.back().y == rowY && shown.back().x1 == x0)
            shown.back().x1 = x0 + length;  // goes on from the word before
        else
            shown.push_back(Run{rowY, x0, x0 + length});
        // A run reaching bit 63 leaves nothing; otherwise only its own bits are cleared, leaving
        // the later runs.
        fresh = start + length >= 64 ? 0 : fresh & ~bitsBetween(start, start + length);
    }
}
