#pragma once
// The pictures of the nodes' outlines, and the cache that keeps them.
//
// What a node draws on its own (cleared to BackColor, the outline in ForeColor filled with
// FillColor, kind 5's bars) follows from a few values: the kind, the unrounded size, the size of
// the retained image and the pen and fill. A node that holds nothing else keeps only those
// values (an OutlineKey) and shows the picture they give from a cache shared by every node
// (Canvas::showShared); the picture is drawn when a node alike is first shown, and drawn again
// if the cache let it go meanwhile. The cache is bounded in bytes and lets go of the picture
// used longest ago, so a chart of a hundred thousand nodes of their own colours and sizes holds
// about as many pictures as it shows at once, not one per node.
#include "platform/Canvas.h"

#include <QHash>
#include <QImage>
#include <QSize>
#include <list>
#include <memory>

namespace flowshape {

// Everything a cleared surface with an outline drawn on it follows from.
struct OutlineKey
{
    int shape = 0;
    double width = 0, height = 0;
    QSize imageSize;
    QRgb back = 0, fore = 0, fill = 0;  // opaque colours
    int fillStyle = 0, drawStyle = 0, drawMode = 0;
    bool operator==(const OutlineKey&) const = default;
};
size_t qHash(const OutlineKey& key, size_t seed = 0) noexcept;

// Draws the outline of `shape` (w x h, unrounded) on `canvas` as it stands: the pen as set
// (the outline's width), then kind 5's bars with a pen one pixel wide, which it keeps.
void drawOutline(Canvas& canvas, int shape, double w, double h);

// The pixels of a surface of key.imageSize cleared and drawn on with `key`'s outline (RGB32 at
// 96 dpi; null when there is no memory for them).
QImage outlinePicture(const OutlineKey& key);

// Where drawing an outline leaves the print position and the pen's width.
struct OutlineEnd
{
    float currentX = 0, currentY = 0;
    int drawWidth = 1;
};
OutlineEnd outlineEnd(int shape, double w, double h);

// Outline pictures by their key, at most bound() bytes of them; the one used longest ago makes
// room. For the GUI thread.
class OutlinePictures
{
public:
    static constexpr qsizetype kDefaultBound = 96 * 1024 * 1024;

    explicit OutlinePictures(qsizetype boundBytes = kDefaultBound) : m_bound(boundBytes) {}

    // The picture for `key`: kept, or drawn now and kept (a picture larger than the bound is
    // drawn each time and not kept).
    QImage picture(const OutlineKey& key);
    qsizetype bytes() const { return m_bytes; }
    qsizetype bound() const { return m_bound; }
    int count() const { return static_cast<int>(m_index.size()); }
    // A new bound; pictures beyond it go at once.
    void setBound(qsizetype boundBytes);
    void clear();

private:
    struct Entry
    {
        OutlineKey key;
        QImage image;
    };
    void shrinkTo(qsizetype bytes);

    std::list<Entry> m_used;  // the most recently used first
    QHash<OutlineKey, std::list<Entry>::iterator> m_index;
    qsizetype m_bytes = 0;
    qsizetype m_bound;
};

// The program's outline pictures.
OutlinePictures& outlinePictures();

// A surface's pixels as the program's outline pictures keep them, for Canvas::showShared.
std::shared_ptr<const Canvas::SharedPixels> sharedOutline(const OutlineKey& key);

} // namespace flowshape
