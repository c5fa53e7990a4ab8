#include "formula/Value.h"

#include "platform/VbNumber.h"

#include <cmath>

namespace formula {

namespace {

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

} // namespace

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
    return e && qstrlen(kErrorTexts[int(*e)]) == std::size_t(text.size()) ? e : std::nullopt;
}

std::optional<bool> truthNamed(QStringView text)
{
    if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

Value Value::fromNumber(double number)
{
    if (!std::isfinite(number))
        return fromError(Error::Num);
    Value v;
    v.m_type = Type::Number;
    v.m_number = number == 0 ? 0.0 : number;  // no negative zero
    return v;
}

Value Value::fromText(const QString& text)
{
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
    case Value::Type::Text:
        if (const std::optional<double> n = vb::readUserNumber(value.text(), locale))
            return {*n, std::nullopt};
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
