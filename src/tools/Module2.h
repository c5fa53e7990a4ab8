#pragma once
// The blue byte of a colour, for the colour picker's web colour text.
#include <cstdint>

namespace Module2 {

// Bits 16 to 23 of a &H00BBGGRR colour.
std::int16_t BlueOf(std::int32_t colour);

} // namespace Module2
