/*
 * Implements the program's number conventions: half-to-even rounding, significant-digit formatting
 * with '.', Val-style parsing, and reading numbers the user types in their locale. readUserNumber
 * sends &H text through isNumeric and vbVal and decimal text through readDecimal, which
 * isPastLargest shares, so both agree on what a number looks like. fitDigits builds its candidates
 * with formatDouble, and CNumericScope switches the calling thread's C locale for its lifetime.
 */
#include "platform/VbNumber.h"

#include <cmath>
#include <locale.h>
#include <charconv>
#include <limits>

namespace vb {

std::int64_t roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Doubles this large are already whole, and 9.2e18 lies below the int64 maximum (about
    // 9.22e18), so the cast below cannot overflow; beyond it the result saturates.
    constexpr double limit = 9.2e18;
    if (value > limit)
        return std::numeric_limits<std::int64_t>::max();
    if (value < -limit)
        return std::numeric_limits<std::int64_t>::min();
    const double floorValue = std::floor(value);
    const double diff = value - floorValue;
    auto result = static_cast<std::int64_t>(floorValue);
    // A half goes up only from an odd floor: 2.5 has floor 2 and stays 2, 3.5 has floor 3 and
    // becomes 4, and -2.5 has floor -3, which is odd, so it becomes -2.
    if (diff > 0.5 || (diff == 0.5 && (result % 2 != 0)))
        ++result;
    return result;
}

static QString formatSignificant(double value, int digits)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0)
        return QStringLiteral("0");
    // std::to_chars ignores the C library's locale (printf follows LC_NUMERIC and would write
    // "3,14" in a "," decimal locale): the text always has '.' and callers localise it.
    char buf[64];
    // Scientific form with digits - 1 decimals gives exactly `digits` significant digits, already
    // rounded: 7 digits of 0.1f give 1.000000e-01.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                                   digits - 1);
    // buf: [-]d.dddddde[+-]xx
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    const int ePos = s.indexOf(QLatin1Char('e'));
    QString mantissa = s.left(ePos);
    const int exponent = s.mid(ePos + 1).toInt();
    const bool negative = mantissa.startsWith(QLatin1Char('-'));
    if (negative)
        mantissa.remove(0, 1);
    QString digitsOnly = mantissa;
    digitsOnly.remove(QLatin1Char('.'));
    while (digitsOnly.size() > 1 && digitsOnly.endsWith(QLatin1Char('0')))
        digitsOnly.chop(1);
    QString out;
    // With 7 digits the plain form covers exponents -7 to 6: 1234567 stays plain, while 12345678
    // (exponent 7) becomes 1.234568E+07.
    if (exponent >= digits || exponent < -digits) {
        // exponent form: d[.ddd]E+xx
        out = digitsOnly.left(1);
        if (digitsOnly.size() > 1)
            out += QLatin1Char('.') + digitsOnly.mid(1);
        out += QLatin1Char('E');
        out += exponent < 0 ? QLatin1Char('-') : QLatin1Char('+');
        out += QString::number(std::abs(exponent)).rightJustified(2, QLatin1Char('0'));
    } else if (exponent >= 0) {
        // Whole numbers are padded with zeros: 1.5e3, with digits "15", gives "1500"; otherwise
        // the point goes after exponent + 1 digits, so 1.25 gives "1.25".
        if (digitsOnly.size() <= exponent + 1) {
            out = digitsOnly + QString(exponent + 1 - digitsOnly.size(), QLatin1Char('0'));
        } else {
            out = digitsOnly.left(exponent + 1) + QLatin1Char('.') + digitsOnly.mid(exponent + 1);
        }
    } else {
        // For example 2.5e-3 gives "0." followed by two zeros and "25", which is 0.0025.
        out = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digitsOnly;
    }
    // Text conversion keeps the leading zero of a fraction ("0.5").
    return negative ? QLatin1Char('-') + out : out;
}

QString formatSingle(float value) { return formatSignificant(static_cast<double>(value), 7); }
QString formatDouble(double value) { return formatSignificant(value, 15); }

double vbVal(const QString& text)
{
    int i = 0;
    const int n = text.size();
    auto skipBlanks = [&] {
        while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')
                         || text[i] == QLatin1Char('\n') || text[i] == QLatin1Char('\r')))
            ++i;
    };
    skipBlanks();
    // &H and &O need a character after the '&'; any other letter falls through to decimal parsing,
    // which reads nothing at the '&' and returns 0.
    if (i + 1 < n && text[i] == QLatin1Char('&')) {
        const QChar kind = text[i + 1].toUpper();
        int base = kind == QLatin1Char('H') ? 16 : kind == QLatin1Char('O') ? 8 : 0;
        if (base) {
            i += 2;
            qint64 v = 0;
            bool any = false;
            while (i < n) {
                const int d = text[i].isDigit() ? text[i].digitValue()
                              : (base == 16 && text[i].toUpper() >= QLatin1Char('A')
                                 && text[i].toUpper() <= QLatin1Char('F'))
                                  ? text[i].toUpper().unicode() - 'A' + 10
                                  : -1;
                if (d < 0 || d >= base)
                    break;
                v = v * base + d;
                any = true;
                ++i;
                // Reading stops once the value passes 32 bits, so v stays well inside qint64.
                if (v > 0xFFFFFFFFLL)
                    break;
            }
            if (!any)
                return 0;
            // &H values up to 16 bits are Integers, up to 32 bits Longs: both signed.
            if (v <= 0xFFFF)
                return static_cast<double>(static_cast<qint16>(v));
            // &HFFFF reads as -1 as a 16-bit value; &H10000 is 65536, and &HFFFFFFFF is -1 as a
            // 32-bit value.
            return static_cast<double>(static_cast<qint32>(static_cast<quint32>(v)));
        }
    }
    QString number;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        number += text[i];
        ++i;
    }
    bool digits = false, point = false;
    while (i < n) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            number += c;
            point = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            // Val skips blanks inside a number ("1 2" gives 12).
        } else {
            break;
        }
        ++i;
    }
    if (!digits)
        return 0;
    // An exponent marker counts only with digits after it, so "1e" and "1e+" read as 1; D is taken
    // like E.
    if (i < n && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e')
                  || text[i] == QLatin1Char('D') || text[i] == QLatin1Char('d'))) {
        QString exp = QStringLiteral("e");
        int j = i + 1;
        if (j < n && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
            exp += text[j++];
        bool expDigits = false;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            exp += text[j++];
            expDigits = true;
        }
        if (expDigits)
            number += exp;
    }
    bool ok = false;
    const double v = number.toDouble(&ok);
    // A number past the double range, such as 1e400, gives 0.
    return ok && std::isfinite(v) ? v : 0;
}

bool isNumeric(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // Texts that Qt reads as infinities, such as "inf", are refused by the isfinite check.
    const double v = t.toDouble(&ok);
    if (ok)
        return std::isfinite(v);
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) && t.size() > 2) {
        t.mid(2).toLongLong(&ok, 16);
        return ok;
    }
    return false;
}

namespace {

// The decimal part of readUserNumber's rule: the text read in the locale's form without group
// separators. Qt gives an infinity, and `ok` false, for a number past the largest double, and
// 0 for every other text it refuses.
double readDecimal(const QString& trimmed, const QLocale& locale, bool* ok)
{
    QLocale strict = locale;
    strict.setNumberOptions(QLocale::RejectGroupSeparator);
    return strict.toDouble(trimmed, ok);
}

} // namespace

std::optional<double> readUserNumber(const QString& text, const QLocale& locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Val reads &H text only after isNumeric accepted the whole text.
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        return isNumeric(t) ? std::optional<double>(vbVal(t)) : std::nullopt;
    bool ok = false;
    const double v = readDecimal(t, locale, &ok);
    // Both "1e400" (ok false) and "inf" (ok true but infinite) end here as no number.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool isPastLargest(const QString& text, const QLocale& locale)
{
    // "inf" is read as an infinity with `ok` true: a word, not a number past the largest.
    bool ok = false;
    const double v = readDecimal(text.trimmed(), locale, &ok);
    return !ok && std::isinf(v);
}

std::optional<QString> fitDigits(double value, int maxDigits,
                                 const std::function<bool(const QString&)>& fits)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double magnitude = std::fabs(value);
    // Fewer decimals first: never fewer digits than the whole part has, which would show
    // another number.
    const int wholeDigits = magnitude >= 1 ? static_cast<int>(std::floor(std::log10(magnitude))) + 1 : 1;
    for (int digits = maxDigits; digits >= wholeDigits; --digits) {
        // Each try rounds to `digits` significant digits with 'g' and then formats that value
        // again by the program's rules: 2.345678 with 3 digits becomes 2.35.
        const QString text = formatDouble(QString::number(value, 'g', digits).toDouble());
        if (text.contains(QLatin1Char('E')))
            return std::nullopt;
        if (fits(text))
            return text;
    }
    return std::nullopt;
}

QString userNumberText(const QString& programText, const QLocale& locale)
{
    QString text = programText;
    const QString point = locale.decimalPoint();
    // Only '.' is swapped; program text has no group separators, so 1234.5 becomes 1234,5 in a ','
    // locale.
    if (point != QLatin1String("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}

CNumericScope::CNumericScope()
{
    // One "C" locale object for the program's lifetime; uselocale changes this thread only.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    // uselocale returns the thread's previous locale, which the destructor puts back.
    m_previous = cLocale ? uselocale(cLocale) : nullptr;
}

CNumericScope::~CNumericScope()
{
    if (m_previous)
        uselocale(static_cast<locale_t>(m_previous));
}

} // namespace vb
