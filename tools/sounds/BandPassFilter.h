// BandPassFilter - a state-variable band-pass filter whose centre may move on every sample.
#pragma once

class BandPassFilter {
public:
    BandPassFilter(double sampleRate, double resonance);

    // Filters one sample with the band centred on `centre` Hz.
    double Process(double input, double centre);

private:
    double sampleRate_;
    double damping_;      // 1 / resonance
    double low_ = 0;      // the two integrator states of the topology-preserving form,
    double band_ = 0;     // which stays stable while the centre sweeps
};
