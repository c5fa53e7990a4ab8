#pragma once
// The program's number rules: half-to-even rounding wherever a fraction becomes a whole number,
// its number-to-text conversion, and Val(). None of them follows the C library's or Qt's locale.
#include <QLocale>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

namespace vb {

// Nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Use this, never qRound / std::round / QPointF::toPoint.
std::int64_t roundHalfEven(double value);
inline int vbRound(double value)
{
    // Values beyond the int range saturate (a plain cast would be undefined).
    const std::int64_t whole = roundHalfEven(value);
    return static_cast<int>(std::clamp<std::int64_t>(whole, INT32_MIN, INT32_MAX));
}

// Number to text: up to 7 (Single) or 15 (Double) significant digits, no trailing zeros, no
// trailing point, always '.' as the decimal separator (a caller that shows the user's separator
// replaces it), exponent form ("1E+20", "1.5E-07") outside the plain range.
QString formatSingle(float value);
QString formatDouble(double value);

// Val(): the leading number of a text (blanks skipped, optional sign, digits, one '.',
// optional exponent, &H / &O prefixes); 0 when nothing numeric leads.
double vbVal(const QString& text);

// True when the whole text (trimmed) is a finite decimal number or an &H hexadecimal one.
bool isNumeric(const QString& text);

// The one rule of every box where the user types a number: the whole text (blanks around it
// aside) in the user's decimal form, that is an optional sign, digits with at most one decimal
// point of the locale, an optional exponent, or an &H hexadecimal number. Group separators are
// not taken: in a "," locale "2,5" is 2.5 while "2.125" and "1.000" are no number, and in the
// "C" locale "2.5" is 2.5 while "2,5" is none. The same function answers "is it a number" and
// "which number", so a box never accepts a text it then reads differently.
std::optional<double> readUserNumber(const QString& text, const QLocale& locale = QLocale());

// Whether the text has the form of a number by readUserNumber's rule but a value past the
// largest double ("1e400", "-1e400", "1,8E308" in a "," locale): readUserNumber refuses it as
// it refuses "abc", and a box that keeps other texts as texts refuses it too, since no
// arithmetic could use it. A value too small to hold ("1e-400") is not past the largest.
bool isPastLargest(const QString& text, const QLocale& locale = QLocale());

// A number text of the program ('.' decimals, see formatDouble) in the user's decimal form, as
// a box shows it so that readUserNumber reads it back as written.
QString userNumberText(const QString& programText, const QLocale& locale = QLocale());

// The message of a box that refuses a text that is no number.
inline constexpr const char* kNotANumber = "Error! Not a number. Try again.";

// The value with the most significant digits (up to maxDigits, never fewer than its whole part
// has) whose program text `fits` accepts; nullopt when none does or the value needs the exponent
// form.
std::optional<QString> fitDigits(double value, int maxDigits,
                                 const std::function<bool(const QString&)>& fits);

// For the length of a scope, the C library reads and writes numbers of the calling thread in the
// "C" locale ('.' decimals) whatever LC_NUMERIC the process has: around a library that converts
// numbers with strtod or printf (the spreadsheet's formula engine), which would otherwise read
// "1.25" as 1 in a "," decimal locale.
class CNumericScope
{
public:
    CNumericScope();
    ~CNumericScope();
    CNumericScope(const CNumericScope&) = delete;
    CNumericScope& operator=(const CNumericScope&) = delete;

private:
    void* m_previous;  // the thread's locale before (a locale_t)
};

} // namespace vb

using vb::vbRound;
using vb::vbVal;
