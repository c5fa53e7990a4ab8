// The node's state in the host's property store: 30 keys, read and written in one order.
#include "controls/PropertyValues.h"
#include "controls/FlowShape.h"
#include "platform/AllocationSeam.h"

namespace pv = propertyvalues;

namespace {

// Defaults for BackColor and ForeColor, with the high bit set: PropertyValues stores such system
// colours as negative 32-bit integers. ReadProperties and WriteProperties pass the same constant
// for a key, so a key left out of the bag reads back as the value it would have been written with.
constexpr VbColor kButtonFace = 0x8000000F;
constexpr VbColor kButtonText = 0x80000012;
// These font, draw mode and palette mode defaults are shared by the read and the write of each
// key; changing one side alone would change what an absent key reads back as.
const QString kDefaultFontName = QStringLiteral("MS Sans Serif");
constexpr float kDefaultFontSize = 8.0f;
constexpr int kDefaultDrawMode = 13;
constexpr int kDefaultPaletteMode = 3;

// A null image stands for "no picture" in the store. Every picture key uses it as its default.
QVariant noPicture() { return pv::picture(QImage()); }

} // namespace

// Only the font and the shape are reset here; every other value keeps whatever the surface and
// members already hold.
void FlowShape::InitProperties(const QFont& ambientFont)
{
    m_canvas.setFont(ambientFont);
    m_shape = 0;
}

// The order of the reads matters. The Font object comes before the font's own keys. Pictures go
// through setters that report and print. ShapeControl and PrintCaptions run last, so they see
// every value already in place.
void FlowShape::ReadProperties(const PropertyBag& bag, const QFont& ambientFont)
{
    // A key missing from the bag gives `def`.
    auto read = [&bag](const char* key, const QVariant& def) { return bag.read(QLatin1StringView(key), def); };
    // Surface values go straight to the surface: nothing reported, nothing printed.
    m_canvas.setBackColor(pv::toColor(read("BackColor", pv::color(kButtonFace))));
    m_canvas.setForeColor(pv::toColor(read("ForeColor", pv::color(kButtonText))));
    QWidget::setEnabled(read("Enabled", true).toBool());
    m_canvas.setFont(pv::toFont(read("Font", pv::font(ambientFont))));
    m_borderStyle = read("BorderStyle", 0).toInt();
    m_caption = read("Caption", QString()).toString();
    m_title = read("Title", QString()).toString();
    // The font's own keys come after the font object and override what it carries.
    QFont& font = m_canvas.font();
    font.setBold(read("FontBold", false).toBool());
    font.setItalic(read("FontItalic", false).toBool());
    // The name goes through nameFont rather than setFamily. WriteProperties writes it back with
    // FontName(), which can differ from the family shown.
    nameFont(read("FontName", kDefaultFontName).toString());
    const float size = read("FontSize", kDefaultFontSize).toFloat();
    // A stored size of 0 or less keeps the size the Font object carried. For example, FontSize 0
    // with a Font of 8.25 points stays at 8.25.
    if (size > 0)
        font.setPointSizeF(size);
    font.setStrikeOut(read("FontStrikethru", false).toBool());
    m_canvas.setFontTransparent(read("FontTransparent", true).toBool());
    font.setUnderline(read("FontUnderline", false).toBool());
    m_canvas.setCurrentX(read("CurrentX", 0.0f).toFloat());
    m_canvas.setCurrentY(read("CurrentY", 0.0f).toFloat());
    m_canvas.setDrawStyle(read("DrawStyle", 0).toInt());
    m_canvas.setDrawWidth(read("DrawWidth", 1).toInt());
    m_canvas.setDrawMode(read("DrawMode", kDefaultDrawMode).toInt());
    m_canvas.setFillColor(pv::toColor(read("FillColor", pv::color(0))));
    m_canvas.setFillStyle(read("FillStyle", Canvas::kFillTransparent).toInt());
    m_maskColor = pv::toColor(read("MaskColor", pv::color(kButtonFace)));
    // Pictures go through their members, which report and print.
    setMaskPicture(pv::toPicture(read("MaskPicture", noPicture())));
    setMouseIcon(pv::toPicture(read("MouseIcon", noPicture())));
    m_mousePointer = read("MousePointer", 0).toInt();
    // This runs after both MouseIcon and MousePointer are read, so the cursor follows the pair.
    updateCursor();
    setPalette(pv::toPicture(read("Palette", noPicture())));
    m_paletteMode = read("PaletteMode", kDefaultPaletteMode).toInt();
    setPicture(pv::toPicture(read("Picture", noPicture())));
    // Shape is kept as a 16-bit value, so the stored integer is narrowed.
    m_shape = static_cast<qint16>(read("Shape", 0).toInt());
    m_controlData = read("ControlData", QString()).toString();
    // This runs after the last key, so the outline is drawn with the final pen, fill and size, and
    // the captions are printed over it.
    ShapeControl();
    PrintCaptions();
}

// This writes the same 30 keys in the same order as ReadProperties, each with the same default, so
// a write followed by a read restores the node.
void FlowShape::WriteProperties(PropertyBag& bag, const QFont& ambientFont) const
{
    auto write = [&bag](const char* key, const QVariant& value, const QVariant& def) {
        bag.write(QString::fromLatin1(key), value, def);
    };
    // The font under the name it was given, not the family it shows in.
    QFont font = m_canvas.font();
    const QString fontName = FontName();
    if (font.family() != fontName)
        font.setFamily(fontName);
    write("BackColor", pv::color(m_canvas.backColor()), pv::color(kButtonFace));
    write("ForeColor", pv::color(m_canvas.foreColor()), pv::color(kButtonText));
    write("Enabled", isEnabled(), true);
    write("Font", pv::font(font), pv::font(ambientFont));
    write("BorderStyle", m_borderStyle, 0);
    write("Caption", m_caption, QString());
    write("Title", m_title, QString());
    write("FontBold", font.bold(), false);
    write("FontItalic", font.italic(), false);
    write("FontName", fontName, kDefaultFontName);
    write("FontSize", static_cast<float>(font.pointSizeF()), kDefaultFontSize);
    write("FontStrikethru", font.strikeOut(), false);
    write("FontTransparent", m_canvas.fontTransparent(), true);
    write("FontUnderline", font.underline(), false);
    write("CurrentX", m_canvas.currentX(), 0.0f);
    write("CurrentY", m_canvas.currentY(), 0.0f);
    write("DrawStyle", m_canvas.drawStyle(), 0);
    write("DrawWidth", m_canvas.drawWidth(), 1);
    write("DrawMode", m_canvas.drawMode(), kDefaultDrawMode);
    write("FillColor", pv::color(m_canvas.fillColor()), pv::color(0));
    write("FillStyle", m_canvas.fillStyle(), Canvas::kFillTransparent);
    write("MaskColor", pv::color(m_maskColor), pv::color(kButtonFace));
    write("MaskPicture", pv::picture(m_maskPicture), noPicture());
    write("MouseIcon", pv::picture(m_mouseIcon), noPicture());
    write("MousePointer", m_mousePointer, 0);
    write("Palette", pv::picture(m_palette), noPicture());
    write("PaletteMode", m_paletteMode, kDefaultPaletteMode);
    write("Picture", pv::picture(m_canvas.picture()), noPicture());
    write("Shape", m_shape, 0);
    write("ControlData", m_controlData, QString());
}

// These are the template node's values that differ from the read defaults. Every key not written
// here reads its default in ReadProperties.
PropertyBag FlowShape::templateProperties(const QFont& ambientFont)
{
    PropertyBag bag;
    const QFont font = Canvas::makeFont(kDefaultFontName, 8.25);
    bag.write(QStringLiteral("BackColor"), pv::color(0xE0E0E0), pv::color(kButtonFace));
    bag.write(QStringLiteral("ForeColor"), pv::color(0), pv::color(kButtonText));
    bag.write(QStringLiteral("Font"), pv::font(font), pv::font(ambientFont));
    bag.write(QStringLiteral("FontName"), kDefaultFontName, kDefaultFontName);
    bag.write(QStringLiteral("FontSize"), 8.25f, kDefaultFontSize);
    bag.write(QStringLiteral("CurrentY"), 24.0f, 0.0f);
    bag.write(QStringLiteral("DrawWidth"), 2, 1);
    bag.write(QStringLiteral("FillColor"), pv::color(0xFFFFFF), pv::color(0));
    bag.write(QStringLiteral("FillStyle"), Canvas::kFillSolid, Canvas::kFillTransparent);
    return bag;
}

// The template is the hidden element 0 of the array, placed at kTemplateRect. Its geometry is
// applied before the properties so that ShapeControl draws at that size.
FlowShape* FlowShape::createTemplate(QWidget* workspace, const QFont& ambientFont)
{
    auto* node = new FlowShape(workspace);
    node->setObjectName(QString::fromLatin1(kArrayName));
    node->setIndex(0);
    node->hide();
    node->m_left = static_cast<float>(kTemplateRect.left());
    node->m_top = static_cast<float>(kTemplateRect.top());
    node->m_width = static_cast<float>(kTemplateRect.width());
    node->m_height = static_cast<float>(kTemplateRect.height());
    node->applyGeometry(false);
    node->ReadProperties(templateProperties(ambientFont), ambientFont);
    return node;
}

// The source's state is copied by writing it into a fresh bag and reading that bag into the new
// node, the same path a saved node takes.
FlowShape* FlowShape::loadElement(const FlowShape& source, int index, const QFont& ambientFont, bool held,
                                  QWidget* parent)
{
    PropertyBag bag;
    source.WriteProperties(bag, ambientFont);
    return loadElement(source, bag, index, ambientFont, held, parent);
}

// This overload takes a bag already written, so many copies of one source can share a single
// WriteProperties.
FlowShape* FlowShape::loadElement(const FlowShape& source, const PropertyBag& sourceProperties,
                                  int index, const QFont& ambientFont, bool held, QWidget* parent)
{
    allocationseam::point();
    // A held copy gets its surface when the hold ends and it is drawn whole.
    auto* node = new FlowShape(parent ? parent : source.parentWidget(), held ? QSize(0, 0) : source.size());
    if (held)
        node->holdDrawing();
    node->setObjectName(source.objectName());
    node->setIndex(index);
    node->hide();
    node->m_left = source.m_left;
    node->m_top = source.m_top;
    node->m_width = source.m_width;
    node->m_height = source.m_height;
    // Geometry comes before ReadProperties, so ShapeControl at its end sees the copied size.
    node->applyGeometry(false);
    node->ReadProperties(sourceProperties, ambientFont);
    return node;
}
