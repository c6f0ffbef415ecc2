// Resample - a Blackman-windowed sinc evaluated at each output instant (no precomputed phases: the tools
// run once per build on short clips).
#include "tools/sounds/Resample.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

constexpr int kZeroCrossings = 16;  // of the filter's sinc on each side: a steep enough edge for speech
constexpr double kCutoff = 0.92;    // of the lower rate's half, leaving room for the filter's slope

double Blackman(double x) {  // x in [-1, 1]
    return 0.42 + 0.5 * std::cos(std::numbers::pi * x) + 0.08 * std::cos(2 * std::numbers::pi * x);
}

// The samples at `toRate`, each the filtered sum of the input around its instant; `at` reads input sample
// k (which may lie outside 0..count-1: the caller says what is there).
template <class ReadSample>
std::vector<std::int16_t> Filter(std::size_t count, int fromRate, int toRate, std::size_t outCount, ReadSample at,
                                 bool clampToInput) {
    const double ratio = static_cast<double>(fromRate) / toRate;  // input samples per output sample
    // Cutoff in cycles per input sample.
    const double cutoff = kCutoff * 0.5 * std::min(1.0, 1.0 / ratio);
    const double halfWidth = kZeroCrossings / (2 * cutoff);  // input samples each side
    std::vector<std::int16_t> out(std::max<std::size_t>(outCount, 1));
    const auto last = static_cast<std::ptrdiff_t>(count) - 1;
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double centre = static_cast<double>(n) * ratio;
        auto first = static_cast<std::ptrdiff_t>(std::ceil(centre - halfWidth));
        auto end = static_cast<std::ptrdiff_t>(std::floor(centre + halfWidth));
        if (clampToInput) {
            first = std::max<std::ptrdiff_t>(0, first);
            end = std::min<std::ptrdiff_t>(last, end);
        }
        double sum = 0;
        for (std::ptrdiff_t k = first; k <= end; ++k) {
            const double t = static_cast<double>(k) - centre;
            const double x = 2 * cutoff * t;
            const double sinc = std::abs(x) < 1e-12 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
            sum += at(k) * 2 * cutoff * sinc * Blackman(t / halfWidth);
        }
        out[n] = static_cast<std::int16_t>(std::clamp(std::lround(sum), -32768L, 32767L));
    }
    return out;
}

}  // namespace

std::vector<std::int16_t> Resample(std::span<const std::int16_t> samples, int fromRate, int toRate) {
    if (fromRate <= 0 || toRate <= 0) {
        throw std::invalid_argument("Resample: sample rates must be above 0");
    }
    if (fromRate == toRate || samples.empty()) {
        return {samples.begin(), samples.end()};
    }
    const double ratio = static_cast<double>(fromRate) / toRate;
    const auto outCount = static_cast<std::size_t>(std::floor(static_cast<double>(samples.size()) / ratio));
    return Filter(samples.size(), fromRate, toRate, outCount,
                  [&](std::ptrdiff_t k) { return samples[static_cast<std::size_t>(k)]; }, true);
}

std::vector<std::int16_t> ResampleLoop(std::span<const std::int16_t> samples, int fromRate, int toRate) {
    if (fromRate <= 0 || toRate <= 0) {
        throw std::invalid_argument("ResampleLoop: sample rates must be above 0");
    }
    if (fromRate == toRate || samples.empty()) {
        return {samples.begin(), samples.end()};
    }
    const auto n = static_cast<std::ptrdiff_t>(samples.size());
    const auto outCount = static_cast<std::size_t>(
        std::llround(static_cast<double>(samples.size()) * toRate / static_cast<double>(fromRate)));
    return Filter(samples.size(), fromRate, toRate, outCount,
                  [&](std::ptrdiff_t k) { return samples[static_cast<std::size_t>(((k % n) + n) % n)]; }, false);
}

std::vector<std::int16_t> TrimSilence(std::span<const std::int16_t> samples, int sampleRate, double threshold,
                                      double leadSeconds, double tailSeconds) {
    const auto loud = [limit = threshold * 32767](std::int16_t s) { return std::abs(static_cast<int>(s)) > limit; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end()) {
        return {0};
    }
    const auto lastLoud = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    const auto lead = static_cast<std::ptrdiff_t>(leadSeconds * sampleRate);
    const auto tail = static_cast<std::ptrdiff_t>(tailSeconds * sampleRate);
    const auto begin = first - std::min(lead, first - samples.begin());
    const auto end = lastLoud + std::min(tail, samples.end() - lastLoud);
    return {begin, end};
}
