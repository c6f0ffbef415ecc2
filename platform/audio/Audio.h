// Audio - the world's sound output: every sound goes through Play, is traced ("sound") and handed to the
// backend. The default backend records; the window front-end plugs in a device backend.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/WorldService.h"

class Audio : public WorldService {
public:
    explicit Audio(World& world);

    // Plays `clip` once; the volume is limited to 0..1. While effects are muted the sound is traced
    // (with "muted") and not played.
    void Play(const AudioClip& clip, float volume);
    // The player's sound-effects switch; sounds play unless it is set.
    void SetEffectsMuted(bool muted) { effectsMuted_ = muted; }
    bool EffectsMuted() const { return effectsMuted_; }

    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *backend_; }
    // The recording backend while it is the one in use (the default), else nullptr.
    const RecordingAudioBackend* Recording() const;

private:
    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    std::set<std::string> unreadable_;
    bool effectsMuted_ = false;  // clips whose broken file has been reported
};
