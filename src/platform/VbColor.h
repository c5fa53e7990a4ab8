#pragma once
// The program's colours: 32-bit &H00BBGGRR values; &H800000xx are system colours.
#include <QColor>
#include <cstdint>

namespace vb {

using ColorValue = std::uint32_t;

constexpr ColorValue rgb(int r, int g, int b)
{
    return static_cast<ColorValue>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

constexpr bool isSystemColor(ColorValue v) { return (v & 0xFF000000u) == 0x80000000u; }

// &H00BBGGRR (or a system colour, mapped to the application palette) to QColor.
QColor toQColor(ColorValue value);
// QColor to &H00BBGGRR.
ColorValue fromQColor(const QColor& color);

// A colour as the settings store keeps it: decimal text of the signed 32-bit value.
QString colorToText(ColorValue value);
// Parses such a text; false when it is not a whole decimal number in the 32-bit range or names
// no valid colour (only &H00BBGGRR values and known system colours are accepted).
bool colorFromText(const QString& text, ColorValue* out);

} // namespace vb

using VbColor = vb::ColorValue;
