#pragma once
// Numbers in extended precision as Gnumeric holds them: it reads "0.3" into a long double, where
// this program holds the nearest double. Where a result hangs on the last digits of its inputs
// (MOD(10,0.1), POWER(9,28.884), an IRR), the functions start from the extended value of the
// shortest decimal that reads back as the double: the decimal typed, for every number typed with
// up to 15 significant digits.
#include <charconv>

namespace formula {

inline long double extendedOf(double x)
{
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, x);
    long double value = x;
    std::from_chars(text, written.ptr, value);
    return value;
}

} // namespace formula
