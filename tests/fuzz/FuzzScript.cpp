// libFuzzer target: the chart script interpreter (statements and expressions).
#include "FuzzScriptBody.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzbodies::script(data, size);
    return 0;
}
