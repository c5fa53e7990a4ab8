#pragma once
// Which pixels of an area the nodes painted so far have taken, one bit each: the nodes are
// painted top to bottom, each only where no node above it stands, so a pixel is painted once
// however many nodes lie over it, and a node wholly covered not at all.
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <vector>

class NodeCoverage
{
public:
    // One row's pixels from x0 up to x1 (not included), in the area's coordinates' system.
    struct Run
    {
        int y, x0, x1;
    };

    // Nothing of `area` covered.
    explicit NodeCoverage(const QRect& area);

    // Takes what of `outline` lies in the area, and appends to `shown` its pixels that no
    // outline taken before covered, as runs, row by row within each of the outline's parts.
    void cover(const QRegion& outline, std::vector<Run>& shown);

    // Every pixel of the area is covered: no node beneath can show.
    bool full() const { return m_uncovered == 0; }

private:
    void coverRow(int y, int from, int to, std::vector<Run>& shown);

    QRect m_area;
    int m_words = 0;  // per row
    std::vector<std::uint64_t> m_bits;
    std::int64_t m_uncovered = 0;
};
