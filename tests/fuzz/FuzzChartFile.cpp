// libFuzzer target: the chart file reader.
#include "FuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzbodies::chartFile(data, size);
    return 0;
}
