// The surface's block transfers: BitBlt's raster operations, a constant-alpha blend and
// PaintPicture, pixel by pixel on the retained image.
#include "platform/Canvas.h"

#include "platform/VbNumber.h"

#include <algorithm>
#include <cstdlib>

namespace {

QRgb combine(Canvas::RasterOp op, QRgb s, QRgb d)
{
    using Op = Canvas::RasterOp;
    quint32 r = 0;
    switch (op) {
    case Op::SrcCopy: r = s; break;
    case Op::SrcPaint: r = s | d; break;
    case Op::SrcAnd: r = s & d; break;
    case Op::SrcInvert: r = s ^ d; break;
    case Op::SrcErase: r = s & ~d; break;
    case Op::NotSrcCopy: r = ~s; break;
    case Op::NotSrcErase: r = ~(s | d); break;
    case Op::DstInvert: r = ~d; break;
    case Op::Blackness: r = 0; break;
    case Op::Whiteness: r = 0xFFFFFF; break;
    }
    // Only the colour bits of the result are kept, and alpha is forced to opaque. For example,
    // NotSrcCopy of 0xFF102030 gives 0xFFEFDFCF.
    return (r & 0x00FFFFFFu) | 0xFF000000u;
}

} // namespace

Canvas::RasterOp Canvas::rasterOpFromCode(unsigned code)
{
    for (RasterOp op : {RasterOp::SrcCopy, RasterOp::SrcPaint, RasterOp::SrcAnd, RasterOp::SrcInvert,
                        RasterOp::SrcErase, RasterOp::NotSrcCopy, RasterOp::NotSrcErase,
                        RasterOp::DstInvert, RasterOp::Blackness, RasterOp::Whiteness}) {
        if (static_cast<unsigned>(op) == code)
            return op;
    }
    // Any code that matches none of the operations copies the source unchanged.
    return RasterOp::SrcCopy;
}

void Canvas::bitBlt(QPoint destination, QSize size, const QImage& source, QPoint sourceAt, RasterOp op)
{
    drawPendingText();
    // Pending text is drawn first, so the transfer reads and writes the image as it stands after
    // that text.
    if (m_image.isNull() || source.isNull() || size.isEmpty())
        return;
    // The source is read as 32-bit QRgb scan lines, so any other format is converted to RGB32
    // first.
    const QImage src = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    // Clip the transfer to both images.
    QRect dst(destination, size);
    QPoint offset = sourceAt - destination;  // source = destination + offset
    // The destination rectangle is clipped to the canvas and to the source moved into destination
    // coordinates. For example, destination (-5,0), size 20x10 and sourceAt (0,0) give offset
    // (5,0): x runs 0..14 on the canvas and reads source x 5..19.
    dst = dst.intersected(m_image.rect()).intersected(src.rect().translated(-offset));
    if (dst.isEmpty())
        return;
    for (int y = dst.top(); y <= dst.bottom(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y + offset.y()));
        for (int x = dst.left(); x <= dst.right(); ++x)
            out[x] = combine(op, in[x + offset.x()], out[x]);
    }
}

bool Canvas::alphaBlendConst(QRect destination, const QImage& source, QRect sourceRect, int alpha)
{
    drawPendingText();
    if (m_image.isNull() || source.isNull() || destination.width() <= 0 || destination.height() <= 0
        || sourceRect.width() <= 0 || sourceRect.height() <= 0 || !source.rect().contains(sourceRect))
        return false;
    const int a = std::clamp(alpha, 0, 255);
    const QRect clipped = destination.intersected(m_image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        // Rows are picked by nearest-neighbour integer division. A 20-pixel-high destination over
        // a 10-pixel source maps row 7 to source row 7*10/20 = 3.
        const int sy = sourceRect.top() + (y - destination.top()) * sourceRect.height() / destination.height();
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const int sx = sourceRect.left() + (x - destination.left()) * sourceRect.width() / destination.width();
            const QRgb s = source.pixel(sx, sy);
            const QRgb d = out[x];
            // This is a rounded integer blend. With a=128, source 255 and destination 0, it gives
            // (32640+127)/255 = 128.
            auto mix = [a](int sc, int dc) { return (sc * a + dc * (255 - a) + 127) / 255; };
            out[x] = qRgb(mix(qRed(s), qRed(d)), mix(qGreen(s), qGreen(d)), mix(qBlue(s), qBlue(d)));
        }
    }
    // False means only that the input was rejected; a destination lying wholly off the canvas
    // still returns true.
    return true;
}

void Canvas::paintPicture(const QImage& picture, float x1, float y1, std::optional<float> width1,
                          std::optional<float> height1, std::optional<float> x2, std::optional<float> y2,
                          std::optional<float> width2, std::optional<float> height2,
                          std::optional<unsigned> opcode)
{
    if (picture.isNull())
        return;
    // Without x2 and y2 the source starts at 0,0. Without a source size, the rest of the picture
    // from that point is taken. Without a destination size, the source size's magnitude is used.
    const int sx = vbRound(x2.value_or(0)), sy = vbRound(y2.value_or(0));
    const int sw = vbRound(width2.value_or(static_cast<float>(picture.width() - sx)));
    const int sh = vbRound(height2.value_or(static_cast<float>(picture.height() - sy)));
    const int dw = vbRound(width1.value_or(static_cast<float>(std::abs(sw))));
    const int dh = vbRound(height1.value_or(static_cast<float>(std::abs(sh))));
    if (sw == 0 || sh == 0 || dw == 0 || dh == 0)
        return;
    QImage part = picture.copy(QRect(sx, sy, std::abs(sw), std::abs(sh)).normalized());
    // A negative width or height flips the picture only when the source and destination signs
    // differ. For example, sw=-40 with dw=40 mirrors it horizontally, while both negative leaves
    // it as it is.
    const bool flipX = (sw < 0) != (dw < 0), flipY = (sh < 0) != (dh < 0);
    if (flipX || flipY)
        part = part.mirrored(flipX, flipY);
    if (part.width() != std::abs(dw) || part.height() != std::abs(dh))
        part = part.scaled(std::abs(dw), std::abs(dh), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // A negative destination size extends the picture left of or above the given point. For
    // example, x1=100 with dw=-30 places it at x=70.
    const QPoint at(vbRound(x1) + std::min(dw, 0), vbRound(y1) + std::min(dh, 0));
    bitBlt(at, part.size(), part, QPoint(0, 0), rasterOpFromCode(opcode.value_or(0x00CC0020)));
}
