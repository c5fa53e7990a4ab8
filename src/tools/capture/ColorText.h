#pragma once
// Colour-to-text procedures of the colour picker: the bytes of a colour and its web colour text.
// Colours are 32-bit &H00BBGGRR values.
#include <QString>
#include <cstdint>

namespace colortext {

// digits - 1 zeros, then the upper-case hexadecimal text of `value` (two's complement for a
// negative value), of which only the last `digits` characters remain: PadHex(10, 2) "0A",
// PadHex(256, 2) "00". No digits give an empty text.
QString PadHex(std::int32_t value, std::int16_t digits);

// Six upper-case hexadecimal digits, red, green, blue: &H0080FF gives "FF8000".
QString WebColor(std::int32_t colour);

// The red byte (bits 0 to 7), the green byte (bits 8 to 15) and the blue byte (bits 16 to 23).
std::int16_t RedOf(std::int32_t colour);
std::int16_t GreenOf(std::int32_t colour);
std::int16_t BlueOf(std::int32_t colour);

} // namespace colortext
