// libFuzzer target: every reader of the data file.
#include "FuzzBodies.h"

// One input allocates a few kilobytes in about a dozen blocks, and every block it frees stays
// unreused (so a use after free is caught) while that input runs and for thousands of inputs
// after. The default quarantine of 256 MB only makes each allocation land on fresh pages, which
// costs this target most of its speed.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzbodies::dataFile(data, size);
    return 0;
}
