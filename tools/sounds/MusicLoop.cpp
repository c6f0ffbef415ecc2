// MusicLoop - chords Cmaj7, Am7, Fmaj7 and G6, one bar each, under an arpeggio in eighth notes.
#include "tools/sounds/MusicLoop.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "tools/sounds/Pcm16.h"

// The helpers sit in a namespace of their own: a unity build compiles this file with the other recipes.
namespace music_loop {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kBeat = kMusicLoopSeconds / 16;  // seconds

// MIDI note numbers, so a chord reads as its notes.
double Hertz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

struct Chord {
    int bass;          // the root, low
    int tones[4];      // the pad's notes, in the middle
    int arpeggio[8];   // the eighth notes over the bar, an octave up
};

// C4 = 60. Each bar climbs through its chord and turns back, the last note leading into the next bar.
constexpr Chord kBars[] = {
    {36, {55, 59, 60, 64}, {72, 76, 79, 83, 79, 76, 74, 76}},  // Cmaj7
    {33, {57, 60, 64, 67}, {69, 72, 76, 79, 76, 72, 71, 72}},  // Am7
    {41, {53, 57, 60, 64}, {65, 69, 72, 76, 77, 76, 72, 69}},  // Fmaj7
    {43, {55, 59, 62, 64}, {67, 71, 74, 76, 74, 71, 67, 71}},  // G6, back to C
};

// A soft note shape: a linear attack, an exponential decay toward a sustain level, and a linear release
// over the last `release` seconds of `length`.
struct Shape {
    double attack;
    double decay;
    double sustain;
    double length;
    double release;

    double LevelAt(double t) const {
        if (t <= 0 || t >= length) return 0;
        double level = t < attack ? t / attack : sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
        if (length - t < release) level *= (length - t) / release;
        return level;
    }
};

// The relative levels of harmonics 1 to 4.
struct Harmonics {
    double h[4];
};

// Adds a note to the loop at `start` seconds, wrapping past the end into the start. `detune` adds a
// second voice that many cents sharp, for the slow beating of a pad.
void AddNote(std::vector<double>& loop, int rate, double start, int note, const Shape& shape, const Harmonics& tone,
             double level, double detuneCents = 0) {
    const std::size_t count = static_cast<std::size_t>(shape.length * rate);
    const std::size_t first = static_cast<std::size_t>(std::lround(start * rate));
    const double step = kTwoPi * Hertz(note) / rate;
    const double step2 = step * std::pow(2.0, detuneCents / 1200.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double a = step * static_cast<double>(i);
        double v = 0;
        for (int k = 0; k < 4; ++k) v += tone.h[k] * std::sin((k + 1) * a);
        if (detuneCents != 0) {
            const double b = step2 * static_cast<double>(i);
            double w = 0;
            for (int k = 0; k < 4; ++k) w += tone.h[k] * std::sin((k + 1) * b);
            v = 0.5 * (v + w);
        }
        loop[(first + i) % loop.size()] += level * shape.LevelAt(t) * v;
    }
}

}  // namespace music_loop

std::vector<std::int16_t> RenderMusicLoop(int sampleRate, double peak) {
    using namespace music_loop;
    if (sampleRate <= 0) throw std::invalid_argument("RenderMusicLoop: the sample rate must be above 0");
    std::vector<double> loop(static_cast<std::size_t>(std::lround(kMusicLoopSeconds * sampleRate)), 0.0);
    const Shape pad{1.2, 1.5, 0.6, 5.2, 1.4};     // swells in, rings a little into the next bar
    const Shape pluck{0.004, 0.35, 0.0, 1.4, 0.3};
    const Shape bass{0.02, 1.2, 0.25, 3.8, 0.8};
    const Harmonics warm{{1.0, 0.18, 0.05, 0.02}};
    const Harmonics bell{{1.0, 0.3, 0.08, 0.04}};
    const Harmonics round{{1.0, 0.35, 0.1, 0.0}};
    for (std::size_t bar = 0; bar < std::size(kBars); ++bar) {
        const Chord& chord = kBars[bar];
        const double barStart = static_cast<double>(bar) * 4 * kBeat;
        for (const int note : chord.tones) AddNote(loop, sampleRate, barStart, note, pad, warm, 0.16, 6);
        AddNote(loop, sampleRate, barStart, chord.bass, bass, round, 0.5);
        AddNote(loop, sampleRate, barStart + 2 * kBeat, chord.bass + 12, bass, round, 0.25);
        for (int i = 0; i < 8; ++i) {
            // Softer off-beats, so the arpeggio breathes.
            const double level = i % 2 == 0 ? 0.34 : 0.24;
            AddNote(loop, sampleRate, barStart + i * kBeat / 2, chord.arpeggio[i], pluck, bell, level);
        }
    }
    return ToPcm16(loop, peak);
}
