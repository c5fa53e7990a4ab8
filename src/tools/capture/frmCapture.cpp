#include "tools/capture/frmCapture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPixmap>

namespace {

constexpr int kDrawModeInvert = 6;

} // namespace

frmCapture::frmCapture(QWidget* parent)
    : FrozenScreenWindow(kFormName, parent)
{
    Canvas& c = canvas();
    c.setDrawMode(kDrawModeInvert);
    // The label is drawn in the frozen screen's pixels: as large as the window's own text.
    c.setFont(Canvas::makeFont(QStringLiteral("MS Sans Serif"), 9.75 * frozenRatio(), true));
    m_picTemp.setBackColor(0);
    m_picTemp.setFont(Canvas::makeFont(QStringLiteral("MS Sans Serif"), 8.25));
}

QCursor frmCapture::crosshairCursor()
{
    return QCursor(QPixmap(QStringLiteral(":/icons/crosshair.png")), 15, 14);
}

void frmCapture::Form_MouseDown(int button, int, float windowX, float windowY)
{
    const QPointF at = frozenPoint(windowX, windowY);
    const float x = float(at.x()), y = float(at.y());
    switch (m_region.mouseDown(button, x, y)) {
    case capture::Press::Start:
        setCursor(crosshairCursor());
        break;
    case capture::Press::Reset:
        unsetCursor();
        canvas().cls();
        update();
        break;
    case capture::Press::Finish:
        CopyRegionToClipboard(m_region.startX(), x, m_region.startY(), y);
        unloadWindow();
        break;
    case capture::Press::Nothing:
        break;
    }
}

void frmCapture::Form_MouseMove(int, int, float windowX, float windowY)
{
    if (!m_region.started())
        return;
    Canvas& c = canvas();
    c.cls();
    const QPointF anchor(m_region.startX(), m_region.startY()), to = frozenPoint(windowX, windowY);
    c.box(anchor, to);  // inverted outline: every pixel of the frame flips
    const auto label = capture::bandLabel(anchor, to, frozenScreen(), [&c](const QString& text) {
        return QSizeF(c.textWidth(text), c.textHeight(text));
    });
    if (label) {
        // Text is drawn in its own colour, whatever the draw mode.
        c.setDrawMode(Canvas::kDrawModeCopyPen);
        c.setForeColor(label->colour);
        c.setCurrentX(float(label->at.x()));
        c.setCurrentY(float(label->at.y()));
        c.print(label->text, false);
        c.setDrawMode(kDrawModeInvert);
    }
    update();
}

void frmCapture::CopyRegionToClipboard(float x0, float x1, float y0, float y1)
{
    m_region.stop();
    const QRect rect = capture::normalised(x0, x1, y0, y1);
    if (rect.width() <= 0 || rect.height() <= 0 || !screenGrabbed())
        return;
    m_picTemp.setSize(rect.size());
    m_picTemp.cls();
    canvas().cls();  // only the frozen screen remains
    m_picTemp.bitBlt(QPoint(0, 0), rect.size(), frozenScreen(), rect.topLeft());
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // The kept image may be larger than the box once it has been bigger: w x h of it.
    clipboard->setImage(m_picTemp.image().copy(QRect(QPoint(0, 0), rect.size())));
}
