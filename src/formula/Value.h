#pragma once
// The values of the spreadsheet and the rules that turn one kind into another, as spreadsheets
// have them: a number, a text, a truth value (TRUE, FALSE), an error ("#DIV/0!", ...) or
// nothing (an empty cell).
//
// - A number is finite; a calculation past the largest number gives #NUM! (Value::fromNumber).
// - A text is at most kMaxTextLength characters; a longer one is #VALUE! (Value::fromText).
// - In arithmetic, an empty cell is 0, TRUE and FALSE are 1 and 0, and a text that reads as a
//   number (readNumber) is that number; any other text is #VALUE!.
// - A text reads as a number as a spreadsheet reads what is typed into a cell, in the user's
//   form: blanks around it aside, an optional sign, digits with at most one decimal sign of the
//   locale, an optional exponent ("1E3", "2.5e-7"), then an optional percent sign, which makes
//   it the hundredth ("8%" and "8 %" are 0.08, "12.5%" 0.125). The whole part may have the
//   locale's group separator between thousands: "1,000" and "1,234.5" where the decimal sign is
//   '.', "1.000" and "1.234,5" where it is ','; the first group has one to three digits and
//   every other exactly three, so "1.5" there and "1,00" or "1234,567" here are texts. Nothing
//   else is a number: not the "&H10" and "&O17" of the program's number boxes, nor dates,
//   times, currency signs, fractions ("1/2") or a number in brackets ("(5)").
// - As text, a number is written as the property toolbox's Value shows it: at most 15
//   significant digits, the user's decimal sign (vb::formatDouble, vb::userNumberText); TRUE and
//   FALSE are "TRUE" and "FALSE" in every locale; an empty cell is "".
// - Compared, numbers come before texts and texts before truth values, whatever they hold; texts
//   compare without regard to case; an empty cell is 0, "" or FALSE beside the other side.
#include <QLocale>
#include <QString>
#include <optional>

namespace formula {

// The longest text a cell holds, typed or computed.
constexpr int kMaxTextLength = 32767;

enum class Error : quint8 { Null, Div0, Value, Ref, Name, Num, NA };

// "#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A".
QString errorText(Error error);
// The error a text names ("#n/a" too), or nothing.
std::optional<Error> errorNamed(QStringView text);
// The error whose name the text starts with ("#N/A+1"), or nothing.
std::optional<Error> errorAtStart(QStringView text);
// The truth value a text names: "TRUE" or "FALSE" in any case; nothing for any other text.
std::optional<bool> truthNamed(QStringView text);

class Value
{
public:
    enum class Type : quint8 { Empty, Number, Text, Boolean, Error };

    Value() = default;
    // #NUM! for a number that is not finite.
    static Value fromNumber(double number);
    // #VALUE! for a text longer than kMaxTextLength.
    static Value fromText(const QString& text);
    static Value fromBoolean(bool value);
    static Value fromError(Error error);

    Type type() const { return m_type; }
    bool isEmpty() const { return m_type == Type::Empty; }
    bool isNumber() const { return m_type == Type::Number; }
    bool isText() const { return m_type == Type::Text; }
    bool isBoolean() const { return m_type == Type::Boolean; }
    bool isError() const { return m_type == Type::Error; }

    double number() const { return m_number; }        // a number's
    const QString& text() const { return m_text; }    // a text's
    bool boolean() const { return m_boolean; }        // a truth value's
    Error error() const { return m_error; }           // an error's

    friend bool operator==(const Value& a, const Value& b)
    {
        return a.m_type == b.m_type && a.m_number == b.m_number && a.m_text == b.m_text
               && a.m_boolean == b.m_boolean && a.m_error == b.m_error;
    }

private:
    Type m_type = Type::Empty;
    bool m_boolean = false;
    Error m_error = Error::Value;
    double m_number = 0;
    QString m_text;
};

// A number, or the error that stands in its place.
struct NumberOr
{
    double value = 0;
    std::optional<Error> error;
    bool ok() const { return !error; }
};

// A text read as a number (see above).
struct NumberReading
{
    enum class Kind : quint8 {
        None,         // no number
        Number,       // `value`
        PastLargest,  // a number's form, but past the largest number ("1e400")
    };
    Kind kind = Kind::None;
    double value = 0;
    bool percent = false;  // written with a percent sign: `value` is the hundredth already
    bool ok() const { return kind == Kind::Number; }
};
NumberReading readNumber(QStringView text, const QLocale& locale);

// The value as a number in arithmetic (see above); an error is itself.
NumberOr toNumber(const Value& value, const QLocale& locale);
// The value as text (see above); an error gives its name, but callers pass errors on first.
QString toText(const Value& value, const QLocale& locale);
// The value as a truth value, as IF, AND, OR and NOT read it: a number is TRUE unless 0, an
// empty cell FALSE, "TRUE" and "FALSE" (any case) themselves; any other text is #VALUE!. An
// error is itself.
struct BooleanOr
{
    bool value = false;
    std::optional<Error> error;
    bool ok() const { return !error; }
};
BooleanOr toBoolean(const Value& value);

// Negative, zero or positive as `a` comes before, with or after `b` (see above). Neither may be
// an error.
int compare(const Value& a, const Value& b);
// Texts compared without regard to case: negative, zero or positive.
int compareTexts(const QString& a, const QString& b);

// A number written as text in the user's form: at most 15 significant digits, the locale's
// decimal sign ("0,333333333333333" in de_DE).
QString numberText(double number, const QLocale& locale);

// Characters as spreadsheets count them: a character past U+FFFF is one, as is every other.
qsizetype characterCount(const QString& text);
// The characters [start, start + count) of `text` counted as characterCount does (both clipped
// to the text).
QString characters(const QString& text, qsizetype start, qsizetype count);

} // namespace formula
