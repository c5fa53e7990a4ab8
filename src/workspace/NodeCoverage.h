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
        QRect rect() const { return QRect(x0, y, x1 - x0, 1); }
    };

    // Nothing of `area` covered.
    explicit NodeCoverage(const QRect& area);

    // Takes what of `outline` moved by `offset` lies in the area, and appends to `shown` its
    // pixels that no outline taken before covered, as runs, row by row within each of the
    // outline's parts.
    void cover(const QRegion& outline, QPoint offset, std::vector<Run>& shown);

    // Whether every pixel of `rect` in the area is covered, as far as whole bands of words
    // tell (false may still be all covered): a node there cannot show.
    bool covers(const QRect& rect) const;

    // Every pixel of the area is covered: no node beneath can show.
    bool full() const { return m_uncovered == 0; }

private:
    // Rows are taken in bands of kBandRows: a part of an outline passes over the 64 pixels of a
    // band's word at once where every one of them is covered. A node that lies wholly under
    // nodes above it then costs a look at each band and word it meets, not at each of its rows
    // (a chart's nodes never cover the pixels along the workspace's top and left edges that no
    // node reaches, so the area is seldom full before the bottom node).
    static constexpr int kBandRows = 64;

    // Covers bits lo up to hi (not included) of word w of row y (area rows, from 0) in `band`.
    void coverWord(int y, int band, int w, int lo, int hi, std::vector<Run>& shown);

    QRect m_area;
    int m_words = 0;  // per row
    int m_bands = 0;
    std::vector<std::uint64_t> m_bits;  // a set bit is covered; bits past the area's right edge are
    std::vector<int> m_fullRows;        // per band and word: the rows where the word is all covered
    std::vector<int> m_openWords;       // scratch for cover()
    std::int64_t m_uncovered = 0;
};
