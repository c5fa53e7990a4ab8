#include "controls/FlowShapeOutlines.h"

#include "controls/FlowShapeGeometry.h"

#include <QHashFunctions>

namespace flowshape {

size_t qHash(const OutlineKey& key, size_t seed) noexcept
{
    return qHashMulti(seed, key.shape, key.width, key.height, key.imageSize.width(),
                      key.imageSize.height(), key.back, key.fore, key.fill, key.fillStyle,
                      key.drawStyle, key.drawMode);
}

void drawOutline(Canvas& canvas, int shape, double w, double h)
{
    if (shape == kEllipse) {
        const Ellipse e = ellipse(w, h);
        canvas.circle(e.centre, e.radius, std::nullopt, 0, 0, e.aspect);
    } else {
        canvas.polygon(vertices(shape, w, h));
    }
    if (shape == kBarredRectangle) {
        canvas.setDrawWidth(1);
        for (const QLineF& bar : bars(w, h))
            canvas.line(bar.p1(), bar.p2());
    }
}

namespace {

// A surface in the key's pen and fill, before its outline is drawn: `size` pixels (none for
// a surface that only follows the print position).
Canvas penOf(const OutlineKey& key, QSize size)
{
    Canvas canvas(size);
    canvas.setBackColor(vb::fromQColor(QColor::fromRgb(key.back)));
    canvas.setForeColor(vb::fromQColor(QColor::fromRgb(key.fore)));
    canvas.setFillColor(vb::fromQColor(QColor::fromRgb(key.fill)));
    canvas.setFillStyle(key.fillStyle);
    canvas.setDrawStyle(key.drawStyle);
    canvas.setDrawMode(key.drawMode);
    canvas.setDrawWidth(kOutlineWidth);
    return canvas;
}

} // namespace

QImage outlinePicture(const OutlineKey& key)
{
    Canvas canvas = penOf(key, key.imageSize);
    canvas.cls();
    drawOutline(canvas, key.shape, key.width, key.height);
    return canvas.image();
}

OutlineEnd outlineEnd(int shape, double w, double h)
{
    // The same drawing on a surface without pixels: only the position and the pen move.
    Canvas canvas(QSize(0, 0));
    canvas.setDrawWidth(kOutlineWidth);
    canvas.cls();
    drawOutline(canvas, shape, w, h);
    return OutlineEnd{canvas.currentX(), canvas.currentY(), canvas.drawWidth()};
}

QImage OutlinePictures::picture(const OutlineKey& key)
{
    if (const auto it = m_index.constFind(key); it != m_index.constEnd()) {
        m_used.splice(m_used.begin(), m_used, *it);
        return (*it)->image;
    }
    QImage image = outlinePicture(key);
    const qsizetype size = image.sizeInBytes();
    if (image.isNull() || size > m_bound)
        return image;
    shrinkTo(m_bound - size);
    m_used.push_front(Entry{key, image});
    m_index.insert(key, m_used.begin());
    m_bytes += size;
    return image;
}

void OutlinePictures::shrinkTo(qsizetype bytes)
{
    while (m_bytes > bytes && !m_used.empty()) {
        m_bytes -= m_used.back().image.sizeInBytes();
        m_index.remove(m_used.back().key);
        m_used.pop_back();
    }
}

void OutlinePictures::setBound(qsizetype boundBytes)
{
    m_bound = boundBytes;
    shrinkTo(m_bound);
}

void OutlinePictures::clear() { shrinkTo(0); }

OutlinePictures& outlinePictures()
{
    // Kept for the whole run: never destroyed after the application.
    static OutlinePictures* const pictures = new OutlinePictures;
    return *pictures;
}

namespace {

class OutlineSource final : public Canvas::SharedPixels
{
public:
    explicit OutlineSource(const OutlineKey& key) : m_key(key) {}
    QImage pixels() const override { return outlinePictures().picture(m_key); }
    const OutlineKey& key() const { return m_key; }

private:
    OutlineKey m_key;
};

} // namespace

std::shared_ptr<const Canvas::SharedPixels> sharedOutline(const OutlineKey& key)
{
    // Nodes alike come one after another (a chart's nodes are mostly alike): they share one.
    thread_local std::shared_ptr<const OutlineSource> last;
    if (!last || last->key() != key)
        last = std::make_shared<const OutlineSource>(key);
    return last;
}

} // namespace flowshape
