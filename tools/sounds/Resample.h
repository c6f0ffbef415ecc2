// Resample - changes the sample rate of 16-bit mono samples with a windowed-sinc low-pass, so that
// nothing above the new rate's half folds back as noise.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// `samples` at `fromRate` as samples at `toRate` (both above 0); the same samples when the rates match.
std::vector<std::int16_t> Resample(std::span<const std::int16_t> samples, int fromRate, int toRate);

// `samples` of a loop at `fromRate` as a loop at `toRate`: the filter reads across the end into the start,
// so the seam stays as smooth as the rest. The length scales exactly when the rates divide it.
std::vector<std::int16_t> ResampleLoop(std::span<const std::int16_t> samples, int fromRate, int toRate);

// `samples` without the near-silence at either end (below `threshold` of full scale), keeping `leadSeconds`
// before the first loud sample and `tailSeconds` after the last; silence stays one sample long.
std::vector<std::int16_t> TrimSilence(std::span<const std::int16_t> samples, int sampleRate, double threshold,
                                      double leadSeconds, double tailSeconds);
