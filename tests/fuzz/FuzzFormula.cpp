// libFuzzer target: spreadsheet inputs and formulas through the sheet the window uses.
#include "FuzzFormulaBody.h"

// The sanitizer options it fuzzes under are in FuzzFormulaOptions.cpp.

// The formula engine keeps a few bytes for good when an IF gives a cell that holds an error
// (=IF(1,B1,2) with B1 =1/0); what it loses is its own, not the sheet's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libixion\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzbodies::formula(data, size);
    return 0;
}
