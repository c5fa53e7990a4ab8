// The toolbar's state in the host's property store.
#include "controls/CoolerBar.h"
#include "controls/PropertyValues.h"

#include <QPainter>

namespace pv = propertyvalues;

namespace {

// These defaults are used both when reading and when writing, so an absent key reads back as the
// colour that writing treats as its default.
constexpr VbColor kButtonFace = 0x8000000F;
constexpr VbColor kButtonText = 0x80000012;

} // namespace

// Sets only the font, the mask colour, the button sizes, the style, the alignment and the margin,
// and nothing is redrawn. Every other member keeps its value.
void CoolerBar::InitProperties(const QFont& ambientFont)
{
    m_canvas.setFont(ambientFont);
    m_maskColor = kDefaultMaskColor;
    m_buttonHeight = 32;
    m_buttonWidth = 32;
    m_style = 0;
    m_align = 0;
    m_margin = 8;
}

void CoolerBar::ReadProperties(const PropertyBag& bag, const QFont& ambientFont)
{
    // Each key is read with the same default that WriteProperties gives it.
    m_canvas.setBackColor(pv::toColor(bag.read(QStringLiteral("BackColor"), pv::color(kButtonFace))));
    m_canvas.setForeColor(pv::toColor(bag.read(QStringLiteral("ForeColor"), pv::color(kButtonText))));
    QWidget::setEnabled(bag.read(QStringLiteral("Enabled"), true).toBool());
    m_canvas.setFont(pv::toFont(bag.read(QStringLiteral("Font"), pv::font(ambientFont))));
    m_backStyle = bag.read(QStringLiteral("BackStyle"), 1).toInt();
    m_borderStyle = bag.read(QStringLiteral("BorderStyle"), 0).toInt();
    m_buttonHeight = bag.read(QStringLiteral("ButtonHeight"), 32).toInt();
    m_buttonWidth = bag.read(QStringLiteral("ButtonWidth"), 32).toInt();
    const QImage strip = pv::toPicture(bag.read(QStringLiteral("ButtonImages"), pv::picture(QImage())));
    // The strip is kept as RGB32 whatever format it was stored in. A missing picture stays null.
    m_strip = strip.isNull() ? QImage() : strip.convertToFormat(QImage::Format_RGB32);
    m_maskColor = pv::toColor(bag.read(QStringLiteral("MaskColor"), pv::color(kDefaultMaskColor)));

    // The prepared bitmap as saved, in a picture as wide as the strip and three strips tall.
    const QImage stored = pv::toPicture(bag.read(QStringLiteral("PTmp"), pv::picture(QImage())));
    // Without a strip, the prepared bitmap is dropped even when a PTmp was saved.
    if (m_strip.isNull()) {
        m_prepared = QImage();
    } else {
        // The bitmap is three strips tall and starts black. A saved PTmp is drawn at its top-left,
        // so any part that PTmp does not cover stays black.
        m_prepared = QImage(m_strip.width(), 3 * m_strip.height(), QImage::Format_RGB32);
        m_prepared.fill(Qt::black);
        if (!stored.isNull()) {
            QPainter p(&m_prepared);
            p.drawImage(0, 0, stored);
        }
    }

    m_style = bag.read(QStringLiteral("Style"), 0).toInt();
    setPicture(pv::toPicture(bag.read(QStringLiteral("Picture"), pv::picture(QImage()))));
    // Only the low byte is kept: a stored Align of 257 reads as 1.
    m_align = bag.read(QStringLiteral("Align"), 0).toInt() & 0xFF;
    m_selectionColor = pv::toColor(bag.read(QStringLiteral("SelectionColor"), pv::color(kDefaultSelectionColor)));
    m_margin = bag.read(QStringLiteral("Margin"), 8).toInt();
    // Runs last, once every key has been read, so these calls see the new sizes, margin and
    // alignment rather than a mix of old and new.
    sizeSelection();
    RedrawButtons();
}

void CoolerBar::WriteProperties(PropertyBag& bag, const QFont& ambientFont) const
{
    // Writes the same keys in the same order as ReadProperties reads them, each with a matching
    // default.
    bag.write(QStringLiteral("BackColor"), pv::color(m_canvas.backColor()), pv::color(kButtonFace));
    bag.write(QStringLiteral("ForeColor"), pv::color(m_canvas.foreColor()), pv::color(kButtonText));
    bag.write(QStringLiteral("Enabled"), isEnabled(), true);
    bag.write(QStringLiteral("Font"), pv::font(m_canvas.font()), pv::font(ambientFont));
    bag.write(QStringLiteral("BackStyle"), m_backStyle, 1);
    bag.write(QStringLiteral("BorderStyle"), m_borderStyle, 0);
    bag.write(QStringLiteral("ButtonHeight"), m_buttonHeight, 32);
    bag.write(QStringLiteral("ButtonWidth"), m_buttonWidth, 32);
    bag.write(QStringLiteral("ButtonImages"), pv::picture(m_strip), pv::picture(QImage()));
    bag.write(QStringLiteral("MaskColor"), pv::color(m_maskColor), pv::color(kDefaultMaskColor));
    // The bitmap is saved whole. ReadProperties paints it back onto a fresh black bitmap sized
    // from the strip.
    bag.write(QStringLiteral("PTmp"), pv::picture(m_prepared), pv::picture(QImage()));
    bag.write(QStringLiteral("Style"), m_style, 0);
    bag.write(QStringLiteral("Picture"), pv::picture(m_canvas.picture()), pv::picture(QImage()));
    // The value written was already masked to its low byte when it was read.
    bag.write(QStringLiteral("Align"), m_align, 0);
    bag.write(QStringLiteral("SelectionColor"), pv::color(m_selectionColor), pv::color(kDefaultSelectionColor));
    bag.write(QStringLiteral("Margin"), m_margin, 8);
}
