/*
 * Implements the script's values and errors. The constructors normalise their input: whole numbers
 * outside 32 bits become doubles, non-finite doubles raise an error, and over-long strings raise
 * one too. Conversions to double, Long, Boolean and text follow fixed rules, with parseNumber and
 * numberText as the shared text-to-number and number-to-text steps. Run-time failures travel as
 * ScriptException thrown by raise(); truthValue turns a conversion failure back into a returned
 * ScriptError.
 */
#include "script/ScriptValue.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace script {

// Builds "Syntax error N at P: description" or "Run-time error N: description"; the " at P" part
// appears only when the position is positive.
QString ScriptError::message() const
{
    if (kind == Kind::None)
        return {};
    const QString what = kind == Kind::Syntax ? QStringLiteral("Syntax error %1").arg(number)
                                              : QStringLiteral("Run-time error %1").arg(number);
    const QString where = position > 0 ? QStringLiteral(" at %1").arg(position) : QString();
    return what + where + QStringLiteral(": ") + description;
}

ScriptError ScriptError::syntax(int number, const QString& description, int position)
{
    return {Kind::Syntax, number, description, position};
}

ScriptError ScriptError::runtime(int number, const QString& description, int position)
{
    return {Kind::Runtime, number, description, position};
}

// Supplies the text when raise() is given an empty description.
static QString standardDescription(int number)
{
    switch (number) {
    case kInvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case kOverflow: return QStringLiteral("Overflow");
    case kOutOfMemory: return QStringLiteral("Out of memory");
    case kDivisionByZero: return QStringLiteral("Division by zero");
    case kTypeMismatch: return QStringLiteral("Type mismatch");
    case kOutOfStringSpace: return QStringLiteral("Out of string space");
    case kTooComplex: return QStringLiteral("Expression too complex");
    default: return QStringLiteral("Unexpected error");
    }
}

// Always throws.
void raise(int number, const QString& description)
{
    throw ScriptException{ScriptError::runtime(
        number, description.isEmpty() ? standardDescription(number) : description)};
}

// Whole numbers outside the 32-bit range become doubles: 2147483648 gives a Double.
Value Value::whole(std::int64_t n)
{
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
        return number(static_cast<double>(n));
    Value v;
    v.m_kind = Kind::Long;
    v.m_long = n;
    return v;
}

// NaN raises "Invalid procedure call" and an infinity raises Overflow, so a stored Double is
// always finite.
Value Value::number(double d)
{
    if (!std::isfinite(d))
        raise(std::isnan(d) ? kInvalidCall : kOverflow);
    Value v;
    v.m_kind = Kind::Double;
    v.m_double = d;
    return v;
}

Value Value::text(QString s)
{
    if (s.size() > kMaxStringLength)
        raise(kOutOfStringSpace);
    Value v;
    v.m_kind = Kind::String;
    v.m_string = std::move(s);
    return v;
}

// Blank characters trimmed from both ends of a numeric text.
static bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
           || c == QLatin1Char('\n');
}

// Trims blanks, then rejects an empty text or one over 400 characters. Decimal text allows one
// leading sign, one point, and an exponent introduced by e, E, d or D after at least one digit,
// with its own sign and digits. Examples: " 1.5 " gives 1.5, "1d3" gives 1000, "-.5" gives -0.5,
// while "1e" and "+" fail.
bool parseNumber(const QString& text, double* out)
{
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    if (b == e || e - b > 400)
        return false;
    // Hex: &H followed by up to 8 hex digits; 16-bit and 32-bit values are signed.
    if (e - b > 2 && text[b] == QLatin1Char('&') && text[b + 1].toUpper() == QLatin1Char('H')) {
        std::uint64_t v = 0;
        for (qsizetype i = b + 2; i < e; ++i) {
            const int d = QChar(text[i]).isDigit() && text[i].unicode() < 128
                              ? text[i].unicode() - '0'
                              : (text[i].toUpper() >= QLatin1Char('A') && text[i].toUpper() <= QLatin1Char('F'))
                                    ? text[i].toUpper().unicode() - 'A' + 10
                                    : -1;
            // Fails on a non-hex character or a ninth digit. The digit test is limited to ASCII,
            // so digits from other scripts are refused.
            if (d < 0 || i - b - 2 >= 8)
                return false;
            v = v * 16 + static_cast<std::uint64_t>(d);
        }
        *out = v <= 0xFFFF ? static_cast<std::int16_t>(v)
                           : static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        return true;
    }
    // Collected in ASCII, with the exponent letter normalised to 'e' for from_chars.
    std::string ascii;
    ascii.reserve(static_cast<size_t>(e - b));
    bool digits = false, point = false, exponent = false, expDigits = false;
    for (qsizetype i = b; i < e; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= '0' && c <= '9') {
            (exponent ? expDigits : digits) = true;
        } else if ((c == '+' || c == '-') && (i == b || (exponent && ascii.back() == 'e'))) {
        } else if (c == '.' && !point && !exponent) {
            point = true;
        } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && digits && !exponent) {
            exponent = true;
            ascii.push_back('e');
            continue;
        } else {
            return false;
        }
        ascii.push_back(static_cast<char>(c));
    }
    if (!digits || (exponent && !expDigits))
        return false;
    const char* first = ascii.data();
    if (*first == '+')
        ++first;
    double v = 0;
    const auto [ptr, ec] = std::from_chars(first, ascii.data() + ascii.size(), v);
    // Out-of-range results such as "1e400" report an error code, so the text is refused.
    if (ec != std::errc() || ptr != ascii.data() + ascii.size() || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

// Uses 15 significant digits in general format with an upper-case exponent letter: 1e20 gives
// "1E+20", and 0.1 + 0.2 gives "0.3". Negative zero prints as "0".
QString numberText(double d)
{
    if (d == 0)
        return QStringLiteral("0");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    const qsizetype ePos = s.indexOf(QLatin1Char('e'));
    if (ePos >= 0)
        s[ePos] = QLatin1Char('E');
    return s;
}

// A String must parse as a number; any other text, including "True", raises Type mismatch.
double Value::toDouble() const
{
    switch (m_kind) {
    case Kind::Empty: return 0;
    case Kind::Boolean:
    case Kind::Long: return static_cast<double>(m_long);
    case Kind::Double: return m_double;
    case Kind::String: {
        double d = 0;
        if (!parseNumber(m_string, &d))
            raise(kTypeMismatch);
        return d;
    }
    }
    return 0;
}

// Rounds half to even, so 2.5 gives 2 and 3.5 gives 4; a result outside the 32-bit range raises
// Overflow.
static std::int32_t roundToLong(double d)
{
    const double r = std::nearbyint(d);   // the default rounding mode: half to even
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        raise(kOverflow);
    return static_cast<std::int32_t>(r);
}

std::int32_t Value::toLong() const
{
    if (m_kind == Kind::Boolean || m_kind == Kind::Long)
        return static_cast<std::int32_t>(m_long);
    if (m_kind == Kind::String) {
        if (m_string.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return -1;
        if (m_string.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return 0;
    }
    return roundToLong(toDouble());
}

// Strings are first checked against "True" and "False" in any case, then compared with zero as
// numbers; a non-numeric string raises Type mismatch.
bool Value::toBool() const
{
    switch (m_kind) {
    case Kind::Empty: return false;
    case Kind::Boolean:
    case Kind::Long: return m_long != 0;
    case Kind::Double: return m_double != 0;
    case Kind::String:
        if (m_string.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (m_string.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        return toDouble() != 0;
    }
    return false;
}

// Reports a conversion failure as a return value instead of an exception; success returns a
// default ScriptError.
ScriptError truthValue(const Value& v, bool* out)
{
    try {
        *out = v.toBool();
    } catch (const ScriptException& e) {
        return e.error;
    }
    return {};
}

QString Value::toText() const
{
    switch (m_kind) {
    case Kind::Empty: return {};
    case Kind::Boolean: return m_long ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Long: return QString::number(m_long);
    case Kind::Double: return numberText(m_double);
    case Kind::String: return m_string;
    }
    return {};
}

// Equality requires the same kind, so whole 1 and double 1.0 differ. String comparison is
// case-sensitive.
bool Value::operator==(const Value& o) const
{
    if (m_kind != o.m_kind)
        return false;
    switch (m_kind) {
    case Kind::Empty: return true;
    case Kind::Boolean:
    case Kind::Long: return m_long == o.m_long;
    case Kind::Double: return m_double == o.m_double;
    case Kind::String: return m_string == o.m_string;
    }
    return false;
}

} // namespace script
