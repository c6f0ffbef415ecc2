// Pcm16 - turns synthesized float samples into 16-bit PCM at a chosen peak level.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// `samples` scaled so that the loudest one reaches `peak` (a fraction of full scale, in (0, 1]) and
// rounded to 16 bits; silence stays silence.
std::vector<std::int16_t> ToPcm16(std::span<const double> samples, double peak);
