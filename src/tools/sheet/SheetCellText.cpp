/*
 * Chooses what a number or an overflowing text shows in a cell of given width. fitNumber first
 * tries the general form with up to 10 digits. It then tries the exponent form from 10 mantissa
 * digits down to 1, each text converted to the locale's form before the caller's fits test. "###"
 * is the last resort. runOnEnd widens a text's room over the empty cells to its right.
 */
#include "tools/sheet/SheetCellText.h"

#include "platform/VbNumber.h"

#include <cmath>

namespace sheet {
namespace {

// The exponent form with `digits` significant digits: "1.23E-05", "3E+20".
QString exponentText(double value, int digits)
{
    // 'E' with digits - 1 decimals gives `digits` significant digits; for 3e20 at 10 digits this
    // is "3.000000000E+20", trimmed below to "3E+20".
    QString text = QString::number(value, 'E', digits - 1);  // "1.23E-05"
    const int e = static_cast<int>(text.indexOf(QLatin1Char('E')));
    QString mantissa = text.left(e);
    if (mantissa.contains(QLatin1Char('.'))) {
        while (mantissa.endsWith(QLatin1Char('0')))
            mantissa.chop(1);
        if (mantissa.endsWith(QLatin1Char('.')))
            mantissa.chop(1);
    }
    QString exponent = text.mid(e + 1);  // "-05" / "+20"
    return mantissa + QLatin1Char('E') + exponent;
}

} // namespace

QString fitNumber(double value, const std::function<bool(const QString&)>& fits, const QLocale& locale)
{
    // Infinity and NaN never reach the digit search.
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    const auto shown = [&](const QString& programText) { return vb::userNumberText(programText, locale); };
    const auto fitsShown = [&](const QString& programText) { return fits(shown(programText)); };
    if (const auto text = vb::fitDigits(value, 10, fitsShown))
        return shown(*text);
    for (int digits = 10; digits >= 1; --digits) {
        const QString text = shown(exponentText(value, digits));
        if (fits(text))
            return text;
    }
    return QStringLiteral("###");
}

int runOnEnd(int column, int needed, int columns, const std::function<int(int)>& width,
             const std::function<bool(int)>& empty)
{
    int last = column;
    int room = width(column);
    // Stops at the sheet's last column, after kMaxRunOnCells extra cells, or at the first filled
    // cell, so the result may still give less room than `needed`.
    while (room < needed && last + 1 < columns && last - column < kMaxRunOnCells && empty(last + 1)) {
        ++last;
        room += width(last);
    }
    return last;
}

} // namespace sheet
