// SoundRecipes - the game's interface sounds, each synthesized from oscillators, envelopes and noise.
#include "tools/sounds/SoundRecipes.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <stdexcept>

#include "tools/sounds/BandPassFilter.h"
#include "tools/sounds/Envelope.h"
#include "tools/sounds/NoiseSource.h"
#include "tools/sounds/Pcm16.h"

namespace {

constexpr double kRate = kSoundSampleRate;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kPeak = 0.8;  // about -2 dBFS: loud, with room for the mixer

// Equal-tempered pitches of the notes the recipes play, in Hz.
constexpr double kA4 = 440.0;
constexpr double kFSharp4 = 369.99;
constexpr double kC5 = 523.25;
constexpr double kE5 = 659.26;
constexpr double kG5 = 783.99;
constexpr double kC6 = 1046.50;

using Samples = std::vector<double>;

// Relative levels of the first harmonics: the timbre of a note.
struct Timbre {
    double second = 0;
    double third = 0;
    double fifth = 0;
};

std::size_t SampleCount(double seconds) {
    return static_cast<std::size_t>(std::ceil(seconds * kRate));
}

// Adds one note starting at `start` seconds. Its pitch glides exponentially from `from` to `to` Hz over
// the note's length; the phase is accumulated so a glide never jumps.
void AddNote(Samples& out, double start, double from, double to, const Envelope& envelope, const Timbre& timbre,
             double level = 1.0) {
    const std::size_t first = SampleCount(start);
    const std::size_t count = SampleCount(envelope.length);
    if (out.size() < first + count) {
        out.resize(first + count, 0.0);
    }
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double frequency = from * std::pow(to / from, t / envelope.length);
        const double tone = std::sin(phase) + timbre.second * std::sin(2 * phase) + timbre.third * std::sin(3 * phase) +
                            timbre.fifth * std::sin(5 * phase);
        out[first + i] += level * envelope.LevelAt(t) * tone;
        phase = std::fmod(phase + kTwoPi * frequency / kRate, kTwoPi);
    }
}

// Adds a burst of noise from the sound's start, shaped by `envelope`; through `band` around `centre` Hz
// when a band is given.
void AddNoise(Samples& out, std::uint32_t seed, double level, const Envelope& envelope,
              BandPassFilter* band = nullptr, double centre = 0) {
    const std::size_t count = SampleCount(envelope.length);
    if (out.size() < count) {
        out.resize(count, 0.0);
    }
    NoiseSource noise(seed);
    for (std::size_t i = 0; i < count; ++i) {
        const double sample = band ? band->Process(noise.Next(), centre) : noise.Next();
        out[i] += level * envelope.LevelAt(static_cast<double>(i) / kRate) * sample;
    }
}

// A short bright blip, gliding up: a letter joined the word.
Samples Link(std::uint32_t) {
    Samples out;
    AddNote(out, 0, 1100, 1650, Envelope{0.002, 0.025, 0.09, 0.01}, Timbre{0.35, 0.1, 0});
    return out;
}

// C major arpeggio up to the octave, bell-like notes ringing into each other: a word was right.
Samples Success(std::uint32_t) {
    Samples out;
    const double notes[] = {kC5, kE5, kG5, kC6};
    const Envelope ring{0.004, 0.12, 0.35, 0.03};
    for (int i = 0; i < 4; ++i) {
        AddNote(out, 0.08 * i, notes[i], notes[i], ring, Timbre{0.25, 0.1, 0});
    }
    return out;
}

// A falling minor third in a dull, hollow tone, the second note sagging flat: a word was wrong.
Samples Failure(std::uint32_t) {
    Samples out;
    const Timbre hollow{0, 0.11, 0.04};
    AddNote(out, 0, kA4, kA4, Envelope{0.006, 0.15, 0.22, 0.03}, hollow);
    AddNote(out, 0.2, kFSharp4, kFSharp4 * 0.97, Envelope{0.006, 0.18, 0.35, 0.05}, hollow);
    return out;
}

// A quick downward pitch drop with a click of noise at its front: a bubble or tile popping.
Samples Pop(std::uint32_t seed) {
    Samples out;
    AddNote(out, 0, 700, 180, Envelope{0.001, 0.018, 0.07, 0.01}, Timbre{0.2, 0, 0});
    AddNoise(out, seed, 0.3, Envelope{0.0005, 0.0015, 0.006, 0.001});
    return out;
}

// Noise through a resonant band that sweeps up, swelling and fading: something flying past.
Samples Whoosh(std::uint32_t seed) {
    constexpr double length = 0.5;
    Samples out(SampleCount(length), 0.0);
    NoiseSource noise(seed);
    BandPassFilter filter(kRate, 1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double centre = 250 * std::pow(3500.0 / 250.0, t / length);
        const double swell = std::sin(std::numbers::pi * t / length);
        out[i] = swell * swell * filter.Process(noise.Next(), centre);
    }
    return out;
}

// --- The run's cues ---------------------------------------------------------------------------------

// Two quick rising notes, a fifth apart: off you go.
Samples RunStart(std::uint32_t) {
    Samples out;
    const Timbre bright{0.3, 0.12, 0};
    AddNote(out, 0, kG5 / 2, kG5 / 2, Envelope{0.003, 0.06, 0.12, 0.02}, bright);
    AddNote(out, 0.1, kC5 * 1.5, kC5 * 1.5 * 1.06, Envelope{0.003, 0.1, 0.22, 0.03}, bright);
    return out;
}

// A short upward chirp: a step taken.
Samples RunClimb(std::uint32_t) {
    Samples out;
    AddNote(out, 0, 520, 900, Envelope{0.002, 0.04, 0.1, 0.015}, Timbre{0.25, 0.05, 0});
    return out;
}

// A springy glide up an octave and a half: a jump.
Samples RunJump(std::uint32_t) {
    Samples out;
    AddNote(out, 0, 300, 850, Envelope{0.004, 0.12, 0.24, 0.03}, Timbre{0.4, 0.15, 0.05});
    return out;
}

// A soft low thud with a little grit: feet back on the ground.
Samples RunLand(std::uint32_t seed) {
    Samples out;
    AddNote(out, 0, 160, 70, Envelope{0.002, 0.04, 0.12, 0.02}, Timbre{0.2, 0, 0});
    BandPassFilter grit(kRate, 0.8);
    AddNoise(out, seed, 0.5, Envelope{0.001, 0.02, 0.06, 0.01}, &grit, 600);
    return out;
}

// A harsh buzzing crunch that drops: the runner hit a trap.
Samples RunHit(std::uint32_t seed) {
    Samples out;
    const Timbre buzz{0.6, 0.5, 0.35};
    AddNote(out, 0, 220, 90, Envelope{0.002, 0.12, 0.32, 0.04}, buzz);
    AddNoise(out, seed, 0.6, Envelope{0.001, 0.03, 0.1, 0.01});
    return out;
}

// A long whistle sliding down two octaves: falling out of the picture.
Samples RunFall(std::uint32_t) {
    Samples out;
    AddNote(out, 0, 1400, 350, Envelope{0.01, 0.6, 0.8, 0.08}, Timbre{0.1, 0, 0});
    return out;
}

// A bright fanfare, G to C to E to a held high C: the finish.
Samples RunFinish(std::uint32_t) {
    Samples out;
    const Timbre brass{0.45, 0.25, 0.08};
    const double notes[] = {kG5 / 2, kC5, kE5, kC6};
    const double starts[] = {0, 0.09, 0.18, 0.3};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        AddNote(out, starts[i], notes[i], notes[i], Envelope{0.005, last ? 0.3 : 0.08, last ? 0.6 : 0.14, 0.04}, brass,
                last ? 1.0 : 0.8);
    }
    return out;
}

// Two quick low buzzes, the second a step lower, like a shaken head: the chain spells no word.
Samples NoWord(std::uint32_t) {
    Samples out;
    const Envelope buzz{0.004, 0.05, 0.07, 0.02};
    const Timbre reedy{0.5, 0.35, 0.15};
    AddNote(out, 0, 233.08, 220.0, buzz, reedy);
    AddNote(out, 0.11, 196.0, 185.0, buzz, reedy);
    return out;
}

// A soft, short wooden tock, dropping a little: a button pressed.
Samples Tap(std::uint32_t seed) {
    Samples out;
    AddNote(out, 0, 1250, 900, Envelope{0.001, 0.012, 0.05, 0.008}, Timbre{0.15, 0.05, 0});
    NoiseSource noise(seed);
    BandPassFilter filter(kRate, 1.5);
    const Envelope click{0.0005, 0.002, 0.008, 0.002};
    for (std::size_t i = 0; i < SampleCount(click.length); ++i) {
        out[i] += 0.25 * click.LevelAt(static_cast<double>(i) / kRate) * filter.Process(noise.Next(), 2500);
    }
    return out;
}

struct Recipe {
    const char* name;
    Samples (*render)(std::uint32_t seed);
};

constexpr Recipe kRecipes[] = {
    {"link", Link},          {"success", Success},     {"failure", Failure},   {"pop", Pop},
    {"whoosh", Whoosh},      {"run_start", RunStart},  {"run_climb", RunClimb}, {"run_jump", RunJump},
    {"run_land", RunLand},   {"run_hit", RunHit},      {"run_fall", RunFall},   {"run_finish", RunFinish},
    {"no_word", NoWord},     {"tap", Tap},
};

}  // namespace

std::vector<std::string> SoundNames() {
    std::vector<std::string> names;
    for (const Recipe& recipe : kRecipes) {
        names.emplace_back(recipe.name);
    }
    return names;
}

std::vector<std::int16_t> RenderSound(std::string_view name, std::uint32_t seed) {
    for (const Recipe& recipe : kRecipes) {
        if (name == recipe.name) {
            return ToPcm16(recipe.render(seed), kPeak);
        }
    }
    throw std::invalid_argument("no sound is called \"" + std::string(name) + "\"");
}
