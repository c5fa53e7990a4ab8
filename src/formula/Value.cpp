/*
 * Holds the values a formula works with (empty, number, text, truth value, error) and converts
 * between their kinds. readNumber reads a number as the user types it: it copies the digits into a
 * C-form buffer and parses that with std::from_chars, using the locale's signs that numberSigns
 * caches per thread. toNumber, toText and toBoolean build on readNumber, numberText and
 * truthNamed. compare orders mixed kinds, and characterCount and characters count a surrogate pair
 * as one character.
 */
#include "formula/Value.h"

#include "platform/VbNumber.h"

#include <QVarLengthArray>
#include <charconv>
#include <cmath>

namespace formula {

namespace {

// errorText indexes this table by int(error) and errorAtStart turns index k back into Error(k), so
// its order must follow the Error enum's; errorAtStart returns the first entry that prefixes the
// text.
constexpr const char* kErrorTexts[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};

// Order of the kinds when values of two kinds are compared.
int typeRank(Value::Type t)
{
    switch (t) {
    case Value::Type::Number: return 0;
    case Value::Type::Text: return 1;
    case Value::Type::Boolean: return 2;
    default: return 3;
    }
}

// The signs a locale writes numbers with, taken once for the locale last asked about.
struct NumberSigns
{
    QString decimal, group, minus, plus;
    bool spaceGroups = false;  // the group separator is a space: any of the spaces stands for it
};

const NumberSigns& numberSigns(const QLocale& locale)
{
    // One cache per thread, so threads never share it; it is refreshed only when a different
    // locale is asked about, and keeps the C locale's signs until then.
    thread_local QLocale cachedLocale = QLocale::c();
    thread_local NumberSigns cached = [] {
        const QLocale c = QLocale::c();
        return NumberSigns{c.decimalPoint(), c.groupSeparator(), c.negativeSign(), c.positiveSign(), false};
    }();
    if (!(locale == cachedLocale)) {
        cachedLocale = locale;
        cached = {locale.decimalPoint(), locale.groupSeparator(), locale.negativeSign(), locale.positiveSign(),
                  false};
        // With the group sign cleared, at() never matches a group, so a sign the locale uses for
        // both reads only as the decimal sign.
        if (cached.group == cached.decimal)
            cached.group.clear();
        // E.g. a locale grouping with a no-break space still reads "1 234" typed with an ordinary
        // space as 1234.
        cached.spaceGroups = cached.group.size() == 1 && cached.group[0].isSpace();
    }
    return cached;
}

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Exponents beyond this give 0 or a number past the largest whatever their digits.
constexpr long kExponentBound = 100000;

} // namespace

NumberReading readNumber(QStringView text, const QLocale& locale)
{
    const NumberSigns& signs = numberSigns(locale);
    qsizetype p = 0, end = text.size();
    while (p < end && text[p].isSpace())
        ++p;
    while (end > p && text[end - 1].isSpace())
        --end;
    // Only trailing blanks are cut from t; p already skips the leading ones, so positions in t
    // match positions in text, and the final p != t.size() check lets trailing blanks pass.
    const QStringView t = text.first(end);
    auto at = [&t](qsizetype i, QStringView sign) { return !sign.isEmpty() && t.sliced(i).startsWith(sign); };
    auto digitsFrom = [&t](qsizetype i) {
        qsizetype j = i;
        while (j < t.size() && isAsciiDigit(t[j]))
            ++j;
        return j - i;
    };

    // The number in the C library's form for std::from_chars: "-1234.5e-2".
    QVarLengthArray<char, 64> c;
    // The ASCII signs are tried before the locale's own minus and plus, so "-5" reads in every
    // locale.
    if (p < t.size() && (t[p] == QLatin1Char('-') || t[p] == QLatin1Char('+'))) {
        if (t[p] == QLatin1Char('-'))
            c.append('-');
        ++p;
    } else if (at(p, signs.minus)) {
        c.append('-');
        p += signs.minus.size();
    } else if (at(p, signs.plus)) {
        p += signs.plus.size();
    }
    const qsizetype mantissaStart = c.size();
    // The whole part: digits, or groups of three after a first group of one to three.
    qsizetype run = digitsFrom(p);
    for (qsizetype k = 0; k < run; ++k)
        c.append(char(t[p + k].unicode()));
    p += run;
    if (run >= 1 && run <= 3 && !signs.group.isEmpty()) {
        for (;;) {
            qsizetype separator = 0;
            if (at(p, signs.group))
                separator = signs.group.size();
            else if (signs.spaceGroups && p < t.size() && t[p].isSpace())
                separator = 1;
            if (!separator || digitsFrom(p + separator) < 3)
                break;
            p += separator;
            for (int k = 0; k < 3; ++k)
                c.append(char(t[p++].unicode()));
        }
    }
    // Counts every whole digit copied, grouped ones too; the out-of-range branch needs it for the
    // place of the first digit.
    const qsizetype wholeDigits = c.size() - mantissaStart;
    qsizetype fractionDigits = 0;
    if (at(p, signs.decimal)) {
        p += signs.decimal.size();
        fractionDigits = digitsFrom(p);
        c.append('.');
        for (qsizetype k = 0; k < fractionDigits; ++k)
            c.append(char(t[p + k].unicode()));
        p += fractionDigits;
    }
    // "", "-" and "." carry no digit and are no number; "5." and ".5" are.
    if (wholeDigits + fractionDigits == 0)
        return {};
    long exponent = 0;
    if (p < t.size() && (t[p] == QLatin1Char('e') || t[p] == QLatin1Char('E'))) {
        qsizetype q = p + 1;
        bool negative = false;
        if (q < t.size() && (t[q] == QLatin1Char('-') || t[q] == QLatin1Char('+')))
            negative = t[q++] == QLatin1Char('-');
        const qsizetype n = digitsFrom(q);
        if (n == 0)
            return {};
        for (qsizetype k = 0; k < n; ++k)
            exponent = std::min(exponent * 10 + t[q + k].digitValue(), kExponentBound);
        if (negative)
            exponent = -exponent;
        p = q + n;
    }
    NumberReading reading;
    qsizetype q = p;
    while (q < t.size() && t[q].isSpace())
        ++q;
    // Blanks may stand before the percent sign: "5 %" reads as 0.05.
    if (q < t.size() && t[q] == QLatin1Char('%')) {
        reading.percent = true;
        exponent -= 2;  // in the exponent, so "0.07%" is the number nearest 0.0007
        p = q + 1;
    }
    // Anything left, such as letters, a second decimal sign or text after '%', makes the text no
    // number.
    if (p != t.size())
        return {};
    // E.g. "12.5e3%" leaves exponent 1 and the buffer "12.5e1".
    if (exponent != 0) {
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, exponent);
        c.append('e');
        c.append(digits, written.ptr - digits);
    }
    double value = 0;
    const auto [ptr, error] = std::from_chars(c.data(), c.data() + c.size(), value);
    if (ptr != c.data() + c.size())
        return {};
    if (error == std::errc::result_out_of_range) {
        // Too large or too small: which one the place of the first digit that is not 0 tells.
        const char* digit = c.data() + mantissaStart;
        // place is the power of ten of the first non-zero digit: "0.001e-400" starts at 0, drops
        // to -3 over three zeros, and -403 is too small, so 0; "1e400" gives 0 + 400 > 0, so past
        // the largest.
        qsizetype place = wholeDigits - 1;
        for (const char* last = c.data() + c.size(); digit != last && (*digit == '0' || *digit == '.'); ++digit)
            place -= *digit == '0';
        if (place + exponent > 0) {
            reading.kind = NumberReading::Kind::PastLargest;
            return reading;
        }
        value = 0;
    } else if (error != std::errc()) {
        return {};
    }
    reading.kind = NumberReading::Kind::Number;
    // "-0" and an underflowed negative read as plain 0.
    reading.value = value == 0 ? 0.0 : value;
    return reading;
}

QString errorText(Error error) { return QString::fromLatin1(kErrorTexts[int(error)]); }

std::optional<Error> errorAtStart(QStringView text)
{
    for (int k = 0; k < int(std::size(kErrorTexts)); ++k) {
        if (text.startsWith(QLatin1String(kErrorTexts[k]), Qt::CaseInsensitive))
            return Error(k);
    }
    return std::nullopt;
}

std::optional<Error> errorNamed(QStringView text)
{
    const std::optional<Error> e = errorAtStart(text);
    // Only a text that is exactly one error name, in any case: "#n/a" is #N/A, while "#N/Ax" is
    // not, though errorAtStart accepts it.
    return e && qstrlen(kErrorTexts[int(*e)]) == std::size_t(text.size()) ? e : std::nullopt;
}

std::optional<bool> truthNamed(QStringView text)
{
    // Whole text, any case, no blanks trimmed: " TRUE" is no truth value here.
    if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

Value Value::fromNumber(double number)
{
    // Infinities and NaN become #NUM!, so a Number value is always finite.
    if (!std::isfinite(number))
        return fromError(Error::Num);
    Value v;
    v.m_type = Type::Number;
    v.m_number = number == 0 ? 0.0 : number;  // no negative zero
    return v;
}

Value Value::fromText(const QString& text)
{
    // An over-long text becomes #VALUE!, never a shortened text.
    if (text.size() > kMaxTextLength)
        return fromError(Error::Value);
    Value v;
    v.m_type = Type::Text;
    v.m_text = text;
    return v;
}

Value Value::fromBoolean(bool value)
{
    Value v;
    v.m_type = Type::Boolean;
    v.m_boolean = value;
    return v;
}

Value Value::fromError(Error error)
{
    Value v;
    v.m_type = Type::Error;
    v.m_error = error;
    return v;
}

NumberOr toNumber(const Value& value, const QLocale& locale)
{
    switch (value.type()) {
    case Value::Type::Empty: return {0, std::nullopt};
    case Value::Type::Number: return {value.number(), std::nullopt};
    case Value::Type::Boolean: return {value.boolean() ? 1.0 : 0.0, std::nullopt};
    case Value::Type::Error: return {0, value.error()};
    // A text must read whole as a number of the locale: "" and "abc" are #VALUE!, "1,234.5" is
    // 1234.5 where ',' groups.
    case Value::Type::Text:
        if (const NumberReading n = readNumber(value.text(), locale); n.ok())
            return {n.value, std::nullopt};
        return {0, Error::Value};
    }
    return {0, Error::Value};
}

QString numberText(double number, const QLocale& locale)
{
    return vb::userNumberText(vb::formatDouble(number), locale);
}

QString toText(const Value& value, const QLocale& locale)
{
    switch (value.type()) {
    case Value::Type::Empty: return QString();
    case Value::Type::Number: return numberText(value.number(), locale);
    case Value::Type::Text: return value.text();
    // In capitals in every locale.
    case Value::Type::Boolean: return value.boolean() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Value::Type::Error: return errorText(value.error());
    }
    return QString();
}

BooleanOr toBoolean(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Empty: return {false, std::nullopt};
    case Value::Type::Number: return {value.number() != 0, std::nullopt};
    case Value::Type::Boolean: return {value.boolean(), std::nullopt};
    case Value::Type::Error: return {false, value.error()};
    case Value::Type::Text:
        // "true" in any case is TRUE; the text "1" is #VALUE!, unlike the number 1.
        if (const std::optional<bool> named = truthNamed(value.text()))
            return {*named, std::nullopt};
        return {false, Error::Value};
    }
    return {false, Error::Value};
}

int compareTexts(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// Kinds rank number, text, truth value, error: any number is below any text. Two errors compare
// equal whatever they are. An empty cell against TRUE gives -1, against FALSE 0.
int compare(const Value& a, const Value& b)
{
    // An empty cell takes the other side's kind: 0, "" or FALSE.
    if (a.isEmpty() && b.isEmpty())
        return 0;
    if (a.isEmpty()) {
        if (b.isText()) return compareTexts(QString(), b.text());
        if (b.isBoolean()) return b.boolean() ? -1 : 0;
        return compare(Value::fromNumber(0), b);
    }
    // Swapping the sides lets the branch above handle an empty b too, the sign undone by the
    // minus.
    if (b.isEmpty())
        return -compare(b, a);
    if (a.type() != b.type())
        return typeRank(a.type()) < typeRank(b.type()) ? -1 : 1;
    switch (a.type()) {
    case Value::Type::Number: return a.number() < b.number() ? -1 : a.number() > b.number() ? 1 : 0;
    case Value::Type::Text: return compareTexts(a.text(), b.text());
    case Value::Type::Boolean: return int(a.boolean()) - int(b.boolean());
    default: return 0;
    }
}

// A high surrogate followed by a low one counts once; a lone surrogate counts as one character
// itself.
qsizetype characterCount(const QString& text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

// A negative start is taken as 0; a start or count past the end stops at the text's end, so start
// beyond it gives "". E.g. "a", one surrogate pair, then "b", with start 1 and count 1: begin is
// unit 1, end unit 3, giving the pair whole.
QString characters(const QString& text, qsizetype start, qsizetype count)
{
    if (start < 0)
        start = 0;
    if (count <= 0)
        return QString();
    // Walk to the code unit where character `start` begins, then on for `count` characters.
    auto advance = [&text](qsizetype from, qsizetype chars) {
        qsizetype i = from;
        while (chars > 0 && i < text.size()) {
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            ++i;
            --chars;
        }
        return i;
    };
    const qsizetype begin = advance(0, start);
    const qsizetype end = advance(begin, count);
    return text.mid(begin, end - begin);
}

} // namespace formula
