/*
 * Splits an &H00BBGGRR colour into bytes and writes them as fixed-width upper-case hexadecimal
 * text.
 */
#include "tools/capture/ColorText.h"

namespace colortext {

QString PadHex(std::int32_t value, std::int16_t digits)
{
    if (digits <= 0)
        return {};
    // Casting to unsigned gives -1 the text "FFFFFFFF"; right(2) keeps "FF".
    const QString padded = QString(digits - 1, QLatin1Char('0'))
                           + QString::number(std::uint32_t(value), 16).toUpper();
    return padded.right(digits);
}

QString WebColor(std::int32_t colour)
{
    return PadHex(RedOf(colour), 2) + PadHex(GreenOf(colour), 2) + PadHex(BlueOf(colour), 2);
}

std::int16_t RedOf(std::int32_t colour)
{
    return std::int16_t(colour & 0xFF);
}

std::int16_t GreenOf(std::int32_t colour)
{
    return std::int16_t((colour & 0xFF00) / 256);
}

std::int16_t BlueOf(std::int32_t colour)
{
    return std::int16_t((colour & 0xFF0000) / 65536);
}

} // namespace colortext
