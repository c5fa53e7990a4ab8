// libFuzzer target: spreadsheet inputs and formulas through the sheet the window uses.
#include "FuzzFormulaBody.h"

// The sanitizer options it fuzzes under are in FuzzFormulaOptions.cpp.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzbodies::formula(data, size);
    return 0;
}
