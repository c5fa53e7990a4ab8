/*
 * Masks bits 16 to 23 and shifts them down, so &H00123456 gives &H12.
 */
#include "tools/Module2.h"

namespace Module2 {

std::int16_t BlueOf(std::int32_t colour)
{
    return std::int16_t((colour & 0xFF0000) / 65536);
}

} // namespace Module2
