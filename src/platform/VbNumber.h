#pragma once
// The program's number rules: half-to-even rounding wherever a fraction becomes a whole number,
// its number-to-text conversion, and Val(). None of them follows the C library's or Qt's locale.
#include <QString>
#include <algorithm>
#include <cstdint>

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
