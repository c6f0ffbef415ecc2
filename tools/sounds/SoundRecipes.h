// SoundRecipes - the game's interface sounds, each synthesized from oscillators, envelopes and noise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kSoundSampleRate = 44100;

// The sounds there are recipes for: link, success, failure, pop, whoosh, and the run's cues run_start,
// run_climb, run_jump, run_land, run_hit, run_fall and run_finish, no_word and tap.
std::vector<std::string> SoundNames();

// The 16-bit mono samples at kSoundSampleRate of the sound called `name`, peaking a little below full
// scale. Noise is drawn from `seed`, so the same name and seed give the same samples. Throws
// std::invalid_argument for a name with no recipe.
std::vector<std::int16_t> RenderSound(std::string_view name, std::uint32_t seed);
