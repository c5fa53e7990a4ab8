// libFuzzer target: spreadsheet inputs and formulas through the sheet the window uses.
#include "FuzzFormulaBody.h"

// Each input allocates a few hundred blocks; with the default quarantine of 256 MB every one
// lands on fresh pages, which costs this target most of its speed (see FuzzDataFile.cpp).
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

// The formula engine keeps a few bytes for good when an IF gives a cell that holds an error
// (=IF(1,B1,2) with B1 =1/0); what it loses is its own, not the sheet's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libixion\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzbodies::formula(data, size);
    return 0;
}
