// Audio - volume limits, the trace line, and the hand-over to the backend.
#include "platform/audio/Audio.h"

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"

Audio::Audio(World& world) : world_(world), backend_(std::make_unique<RecordingAudioBackend>(world.GetTime())) {}

void Audio::Play(const AudioClip& clip, float volume) {
    if (!(volume > 0)) volume = 0;  // also NaN
    if (volume > 1) volume = 1;
    if (world_.GetTrace().Enabled()) {
        nlohmann::json fields = {{"clip", clip.Name()}, {"volume", volume}};
        if (effectsMuted_) fields["muted"] = true;
        world_.GetTrace().Emit("sound", fields);
    }
    if (effectsMuted_) return;
    // A clip whose late file arrived broken stays silent; say so once.
    if (!clip.Problem().empty() && unreadable_.insert(clip.Name()).second)
        world_.Log().Write("AUDIO: clip " + clip.Name() + " plays silent: " + clip.Problem());
    backend_->Play(clip, volume);
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend) backend_ = std::move(backend);
}

const RecordingAudioBackend* Audio::Recording() const {
    return dynamic_cast<const RecordingAudioBackend*>(backend_.get());
}
