// The node's drawing: its cut, its outline (a picture shared with the nodes alike, or drawn on
// its own pixels) and its captions.
#include "controls/FlowShape.h"

#include "controls/FlowShapeGeometry.h"
#include "controls/FlowShapeOutlines.h"

#include <QCoreApplication>

QEvent::Type FlowShape::outlineChangeEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void FlowShape::cutTo(const QRegion& region)
{
    // An empty outline must not leave the node as a bare rectangle: a mask that lies outside
    // the widget shows nothing and takes no clicks.
    const QRegion cut = region.isEmpty() ? QRegion(-1, -1, 1, 1) : region;
    if (cut == mask())
        return;
    setMask(cut);
    QEvent changed(outlineChangeEvent());
    QCoreApplication::sendEvent(this, &changed);
}

void FlowShape::releaseDrawing()
{
    if (m_drawingHeld > 0 && --m_drawingHeld == 0)
        ShapeControl();
}

void FlowShape::ShapeControl()
{
    const double w = m_width, h = m_height;
    if (m_drawingHeld > 0) {
        // Only what outlasts the next full redraw: the surface's size (noted here, given when
        // the hold ends, so that a held node takes no pixels of its own meanwhile) and the cut.
        m_heldSurface = m_heldSurface.expandedTo(size());
        m_canvas.setDrawWidth(flowshape::kOutlineWidth);
        if (flowshape::hasOutline(m_shape))
            m_heldCut = Cut{m_shape, w, h};
        if (m_shape == flowshape::kBarredRectangle)
            m_canvas.setDrawWidth(1);
        return;
    }
    // The outline or the fill below covers the whole surface: captions printed in an earlier
    // state (a font since changed) are dropped, not drawn first.
    m_canvas.dropPendingText();
    // The surface keeps the largest size it was given, held or not.
    const auto grown = [](QSize image, QSize size) {
        const QSize needed = image.expandedTo(size);
        return needed.isEmpty() ? image : needed;
    };
    const QSize imageSize = grown(grown(m_canvas.imageSize(), m_heldSurface), size());
    m_heldSurface = QSize();
    m_canvas.setDrawWidth(flowshape::kOutlineWidth);
    if (!flowshape::hasOutline(m_shape) && m_heldCut)
        cutTo(flowshape::region(m_heldCut->shape, m_heldCut->width, m_heldCut->height));
    m_heldCut.reset();
    if (flowshape::hasOutline(m_shape)) {
        // A node redrawn at the size it was cut to (a new font or colour) keeps its cut.
        if (!m_cut || m_cut->shape != m_shape || m_cut->width != w || m_cut->height != h) {
            m_cut = Cut{m_shape, w, h};
            m_cutRegion = flowshape::region(m_shape, w, h);
        }
        cutTo(m_cutRegion);
        drawOutline(w, h, imageSize);
    } else {
        m_canvas.setSize(imageSize);
        m_canvas.setSize(size());
        m_canvas.cls();
    }
    PrintCaptions();
    showAnew();
}

void FlowShape::drawOutline(double w, double h, QSize imageSize)
{
    // Clears the surface to `imageSize` and draws the outline. A surface that holds nothing
    // else (no background picture) holds no pixels for it: it stands for the outline's picture
    // in the shared cache, where every node alike finds it, and takes a copy of its own only
    // when drawn on or read.
    const QColor back = vb::toQColor(m_canvas.backColor()), fore = vb::toQColor(m_canvas.foreColor()),
                 fill = vb::toQColor(m_canvas.fillColor());
    const bool shareable = m_canvas.picture().isNull() && m_canvas.holdsMadeImage() && !imageSize.isEmpty()
                           && back.alpha() == 255 && fore.alpha() == 255 && fill.alpha() == 255;
    if (shareable) {
        const flowshape::OutlineKey key{m_shape, w, h, imageSize, back.rgb(), fore.rgb(), fill.rgb(),
                                        m_canvas.fillStyle(), m_canvas.drawStyle(), m_canvas.drawMode()};
        m_canvas.showShared(flowshape::sharedOutline(key), size(), imageSize);
        const flowshape::OutlineEnd end = flowshape::outlineEnd(m_shape, w, h);
        m_canvas.setCurrentX(end.currentX);
        m_canvas.setCurrentY(end.currentY);
        m_canvas.setDrawWidth(end.drawWidth);
        return;
    }
    m_canvas.setSize(imageSize);
    m_canvas.setSize(size());
    m_canvas.cls();
    flowshape::drawOutline(m_canvas, m_shape, w, h);
}

void FlowShape::PrintCaptions()
{
    if (m_drawingHeld > 0)
        return;
    const auto box = [this](const QString& text) {
        const QSizeF size = m_canvas.textSize(text);
        return flowshape::TextBox{text.isEmpty(), size.width(), size.height()};
    };
    const flowshape::CaptionPlacement place = flowshape::placeCaptions(m_width, m_height, box(m_title), box(m_caption));
    m_canvas.setCurrentY(static_cast<float>(place.top));
    if (place.titleX) {
        m_canvas.setCurrentX(static_cast<float>(*place.titleX));
        m_canvas.printLater(m_title);
    }
    m_canvas.setCurrentX(static_cast<float>(place.captionX));
    m_canvas.printLater(m_caption);
    showAnew();
}
