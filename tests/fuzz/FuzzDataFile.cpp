// libFuzzer target: every reader of the data file.
#include "FuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzbodies::dataFile(data, size);
    return 0;
}
