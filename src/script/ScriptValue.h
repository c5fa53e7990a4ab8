#pragma once
// The value a chart script computes with: Empty, Boolean (True is -1), a whole number in the
// 32-bit range, a double or a string, with the language's conversions between them. Every
// conversion that cannot be made raises a ScriptError.
#include <QString>
#include <cstdint>

namespace script {

// Error numbers as the script language reports them.
enum ErrorNumber : int {
    kInvalidCall = 5,         // "Invalid procedure call or argument"
    kOverflow = 6,
    kOutOfMemory = 7,
    kDivisionByZero = 11,
    kTypeMismatch = 13,
    kOutOfStringSpace = 14,
    kTooComplex = 16,         // "Expression too complex"
    kWrongArguments = 450,
    kUnknownFunction = 501,
    kSyntaxError = 1002,
    kExpectedParen = 1006,
    kExpectedEquals = 1011,
    kExpectedExpression = 1015,
    kExpectedStatement = 1024,
    kExpectedEndOfStatement = 1025,
    kUnterminatedString = 1033,
    kInvalidCharacter = 1032,
    kNotAllowed = 1050,
    kTextTooLong = 1051,
};

// A failure: syntax errors are found before any part of a text runs; run-time errors while it
// runs. `position` is the 1-based character offset in the text where it was found.
struct ScriptError
{
    enum class Kind { None, Syntax, Runtime };
    Kind kind = Kind::None;
    int number = 0;
    QString description;
    int position = 0;

    bool isError() const { return kind != Kind::None; }
    // "Syntax error 1002 at 5: Expected expression" / "Run-time error 11: Division by zero".
    QString message() const;

    static ScriptError syntax(int number, const QString& description, int position);
    static ScriptError runtime(int number, const QString& description, int position = 0);
};

// Thrown inside the interpreter; ScriptControl turns it into a returned ScriptError.
struct ScriptException
{
    ScriptError error;
};
[[noreturn]] void raise(int number, const QString& description = {});

// Bounds that keep a script from any input inside memory and time.
constexpr int kMaxStringLength = 1 << 20;   // characters in one string value

class Value
{
public:
    enum class Kind : std::uint8_t { Empty, Boolean, Long, Double, String };

    Value() = default;
    static Value boolean(bool b) { Value v; v.m_kind = Kind::Boolean; v.m_long = b ? -1 : 0; return v; }
    static Value whole(std::int64_t n);   // a Long inside the 32-bit range, else a Double
    static Value number(double d);        // Overflow for an infinite or undefined result
    static Value text(QString s);         // Out of string space past kMaxStringLength

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isString() const { return m_kind == Kind::String; }
    bool isWhole() const { return m_kind == Kind::Empty || m_kind == Kind::Boolean || m_kind == Kind::Long; }
    bool isNumeric() const { return m_kind != Kind::String; }

    // Numeric value (Empty 0, True -1, a numeric string its number; Type mismatch otherwise).
    double toDouble() const;
    // Whole value for the bitwise and integer operators: a fraction rounds half to even;
    // Overflow outside the 32-bit range.
    std::int32_t toLong() const;
    // Truth value: Empty False, numbers non-zero, "True"/"False", numeric strings.
    bool toBool() const;
    // Text form: "" for Empty, "True"/"False", numbers with up to 15 significant digits.
    QString toText() const;
    const QString& string() const { return m_string; }
    std::int64_t wholeValue() const { return m_long; }
    double doubleValue() const { return m_double; }

    bool operator==(const Value& o) const;   // same kind and same content (tests)

private:
    Kind m_kind = Kind::Empty;
    std::int64_t m_long = 0;
    double m_double = 0;
    QString m_string;
};

// The truth value of `v` for a host: Empty False, numbers non-zero, "True"/"False" and
// numeric texts; a Type mismatch error for any other text.
ScriptError truthValue(const Value& v, bool* out);

// The number text of the script language: up to 15 significant digits, '.' as the decimal
// point whatever the locale, exponent form ("1E+20", "1E-05") for large and small magnitudes.
QString numberText(double d);
// Reads a whole text as a number as the language does: blanks around it, a sign, digits with
// one '.', an exponent, or &H hex. False when the text is not a number.
bool parseNumber(const QString& text, double* out);

} // namespace script
