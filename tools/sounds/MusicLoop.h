// MusicLoop - the game's background music: a calm, seamless loop of soft chords, a plucked arpeggio and
// a low bass, synthesized like the interface sounds.
//
// Every note is written into the loop modulo its length, so a chord ringing past the end sounds again at
// the start: played end to start, the loop has no seam to hear.
#pragma once

#include <cstdint>
#include <vector>

// The loop's length in seconds: four bars of four beats at 60 beats a minute.
inline constexpr double kMusicLoopSeconds = 16.0;

// The loop at `sampleRate` (exactly kMusicLoopSeconds long), peaking at `peak` of full scale.
std::vector<std::int16_t> RenderMusicLoop(int sampleRate, double peak);
