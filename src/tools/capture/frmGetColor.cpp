/*
 * Builds the colour picker's swatch and label and drives them from the mouse. Each move places the
 * swatch beside the pointer, maps the window position to a frozen-screen pixel with frozenPoint,
 * reads it through picker::readPixel, and shows the colour, caption and code. A press copies the
 * last code to the clipboard and unloads the window.
 */
#include "tools/capture/frmGetColor.h"

#include "platform/VbNumber.h"
#include "platform/Twips.h"
#include "tools/capture/ColorPicker.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>

namespace {

constexpr VbColor kWindowBackground = 0x80000005;
constexpr VbColor kWindowText = 0x80000008;
constexpr int kSwatchBorderPixels = 2;  // the picture box's sunken 3D border

// Geometry below is given in twips and converted here to whole pixels, rounded with vbRound rather
// than truncated.
int px(double twipValue) { return vbRound(twipValue / twips::kFixedPerPixel); }

// The colour is set on a copy of the palette, and that copy is written back whole; changing the
// palette the widget returns does not reach the widget.
void paintWith(QWidget* w, QPalette::ColorRole role, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

} // namespace

frmGetColor::frmGetColor(QWidget* parent)
    : FrozenScreenWindow(kFormName, parent)
{
    setCursor(eyedropperCursor());
    createControls();
}

QCursor frmGetColor::eyedropperCursor()
{
    return QCursor(QPixmap(QStringLiteral(":/icons/eyedropper.png")), 9, 23);
}

void frmGetColor::createControls()
{
    m_picPixel = new QFrame(this);
    m_picPixel->setObjectName(QStringLiteral("picPixel"));
    m_picPixel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_picPixel->setLineWidth(kSwatchBorderPixels);
    m_picPixel->setGeometry(px(75), px(105), px(2040), px(630));
    m_picPixel->setAutoFillBackground(true);
    setSwatchColour(Qt::black);
    // The swatch passes the mouse on to the window, so a click on it still picks.
    m_picPixel->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The label lives in the box's inner area, which clips it as the box's border does.
    auto* inner = new QWidget(m_picPixel);
    // contentsRect is read once, after setLineWidth; a later change of the border width leaves the
    // inner area where it was.
    inner->setGeometry(m_picPixel->contentsRect());
    m_lblColor = new QLabel(picker::kNoColourCaption, inner);
    m_lblColor->setObjectName(QStringLiteral("lblColor"));
    m_lblColor->setFont(Canvas::makeFont(QStringLiteral("MS Sans Serif"), 8.25));
    m_lblColor->setAutoFillBackground(true);
    paintWith(m_lblColor, QPalette::Window, vb::toQColor(kWindowBackground));
    paintWith(m_lblColor, QPalette::WindowText, vb::toQColor(kWindowText));
    m_lblColor->setGeometry(px(15), px(375), px(1980), px(210));
}

void frmGetColor::setSwatchColour(const QColor& colour)
{
    paintWith(m_picPixel, QPalette::Window, colour);
}

void frmGetColor::Form_MouseMove(int, int, float x, float y)
{
    // The swatch moves before the pixel is read, so it follows the pointer even where no reading
    // comes back.
    m_picPixel->move(picker::swatchPlace(size(), x, y));
    const QPointF pixel = frozenPoint(x, y);
    const auto reading = picker::readPixel(frozenScreen(), float(pixel.x()), float(pixel.y()));
    // When readPixel gives nothing, the swatch, the label and the stored code keep their last
    // values, so a click then copies the previous code.
    if (!reading)
        return;
    setSwatchColour(vb::toQColor(reading->colour));
    m_colorText = reading->colorText;
    m_lblColor->setText(reading->caption);
}

void frmGetColor::Form_MouseDown(int, int, float, float)
{
    if (!screenGrabbed()) {
        unloadWindow();  // nothing was shown: the clipboard stays as it was
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    // With no mouse move yet, m_colorText is still empty and an empty string is put on the
    // clipboard.
    clipboard->clear();
    clipboard->setText(m_colorText);
    unloadWindow();
}
