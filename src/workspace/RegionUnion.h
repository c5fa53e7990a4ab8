#pragma once
// The union of many regions at once, as a layer's cut is made of its nodes' outlines: swept
// down band by band (the rows between two rows where a part begins or ends), each band's parts
// kept in order across and joined in one pass, and bands alike joined. Joining QRegions in pairs
// copies every part of the union once for each level of pairs, band against band.
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <vector>

class RegionUnion
{
public:
    // Takes what of `region` lies in `clip`, moved by `offset`, into the union.
    void add(const QRegion& region, const QRect& clip, QPoint offset);

    // The union of all that was added (the same region QRegion's own union gives), and empties
    // this for the next.
    QRegion take();

private:
    std::vector<QRect> m_rects;
};
