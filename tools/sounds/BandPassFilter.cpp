// BandPassFilter - a state-variable band-pass filter whose centre may move on every sample.
#include "tools/sounds/BandPassFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Solves each sample's feedback directly, then advances both integrator states, so samples must
// arrive in order. Process holds the centre between 10 Hz and 0.45 of the sample rate, short of
// the half where the tangent blows up.
BandPassFilter::BandPassFilter(double sampleRate, double resonance)
    : sampleRate_(sampleRate), damping_(1.0 / resonance) {}

double BandPassFilter::Process(double input, double centre) {
    const double nyquistSafe = std::clamp(centre, 10.0, sampleRate_ * 0.45);
    const double g = std::tan(std::numbers::pi * nyquistSafe / sampleRate_);
    const double high = (input - (damping_ + g) * band_ - low_) / (1 + g * (damping_ + g));
    const double bandOut = g * high + band_;
    band_ = bandOut + g * high;
    const double lowOut = g * bandOut + low_;
    low_ = lowOut + g * bandOut;
    return bandOut;
}
