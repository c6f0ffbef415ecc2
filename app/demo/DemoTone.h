// DemoTone - a short sine tone with a soft attack and decay, made in memory, so the demo sounds without
// any sound file.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"

// A mono 44.1 kHz clip of `seconds` at `frequency` hertz.
AudioClip MakeDemoTone(std::string name, float frequency, float seconds);
