/*
 * Converts between &H00BBGGRR colour values, Qt colours and the settings store's decimal text.
 * toQColor sends system colours through systemColor to the application palette and unpacks the
 * rest byte by byte, while colorFromText checks stored text before it becomes a value.
 */
#include "platform/VbColor.h"

#include <QApplication>
#include <QPalette>

namespace vb {

static QColor systemColor(ColorValue value)
{
    const QPalette pal = QGuiApplication::palette();
    // Only the low byte picks the system colour; any index not listed falls back to the window
    // colour.
    switch (value & 0xFF) {
    case 0x00: return pal.color(QPalette::Base);             // scroll bars
    case 0x01: return pal.color(QPalette::Window);           // desktop
    case 0x02: return pal.color(QPalette::Highlight);        // active title bar
    case 0x05: return pal.color(QPalette::Base);             // window background
    case 0x06: return pal.color(QPalette::WindowText);       // window frame
    case 0x07: return pal.color(QPalette::Text);             // menu text
    case 0x08: return pal.color(QPalette::Text);             // window text
    case 0x0D: return pal.color(QPalette::Highlight);        // highlight
    case 0x0E: return pal.color(QPalette::HighlightedText);  // highlight text
    case 0x0F: return pal.color(QPalette::Button);           // button face
    case 0x10: return pal.color(QPalette::Dark);             // button shadow
    case 0x11: return pal.color(QPalette::PlaceholderText);  // grey text
    case 0x12: return pal.color(QPalette::ButtonText);       // button text
    case 0x14: return pal.color(QPalette::Light);            // button highlight
    case 0x18: return pal.color(QPalette::ToolTipBase);      // info background
    default:   return pal.color(QPalette::Window);
    }
}

QColor toQColor(ColorValue value)
{
    if (isSystemColor(value))
        return systemColor(value);
    // Red is the low byte: 0x0000FF00 gives QColor(0, 255, 0).
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

ColorValue fromQColor(const QColor& color)
{
    return rgb(color.red(), color.green(), color.blue());
}

QString colorToText(ColorValue value)
{
    // Written signed, so a system colour such as 0x80000005 is stored as -2147483643.
    return QString::number(static_cast<qint32>(value));
}

bool colorFromText(const QString& text, ColorValue* out)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    // Both signed and unsigned readings are taken, so -2147483643 and 2147483653 give the same
    // value.
    if (!ok || v < INT32_MIN || v > UINT32_MAX)
        return false;
    const auto value = static_cast<ColorValue>(static_cast<std::uint32_t>(v));
    const bool plain = (value & 0xFF000000u) == 0;
    // A system colour must have zero middle bytes and an index no higher than 0x18.
    const bool system = isSystemColor(value) && (value & 0x00FFFF00u) == 0 && (value & 0xFF) <= 0x18;
    if (!plain && !system)
        return false;
    if (out)
        *out = value;
    return true;
}

} // namespace vb
