// Audio - the mix, the room left under full scale, the music's loop and its ducking, the trace lines and
// the hand-over to the backend.
#include "platform/audio/Audio.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"

// Plays sounds and one music clip through a replaceable backend, cutting each new sound to the
// room left under full scale. Play notes a sound in sounding_ until it ends; LevelInUse sums that
// list, and OnEndOfFrame ducks the music by it. music_ is the clip wanted and musicStarted_ tells
// whether the backend was told to play it, so a muted or waiting clip is kept and
// StartMusicIfReady tries again at the end of a frame. The constructor sets a recording backend
// and a default mix, and later setters keep both non-null.
Audio::Audio(World& world)
    : world_(world),
      backend_(std::make_unique<RecordingAudioBackend>(world.GetTime())),
      mix_(std::make_shared<const SoundMix>()) {}

void Audio::Play(const AudioClip& clip, float volume) {
    if (!(volume > 0)) volume = 0;  // also NaN
    if (volume > 1) volume = 1;
    volume *= mix_->Gain(clip.Name());
    const float peak = clip.Peak();
    const float room = std::max(0.0f, 1.0f - LevelInUse());
    const bool limited = !effectsMuted_ && peak * volume > room;
    // With 0.7 in use, a clip of peak 0.8 at volume 1 is cut to 0.3 / 0.8 = 0.375. The peak cannot
    // be 0 here, since `limited` needs a product above a room of at least 0.
    if (limited) volume = room / peak;
    if (world_.GetTrace().Enabled()) {
        nlohmann::json fields = {{"clip", clip.Name()}, {"volume", volume}};
        if (effectsMuted_) fields["muted"] = true;
        if (limited) fields["limited"] = true;
        world_.GetTrace().Emit("sound", fields);
    }
    // Muted sounds are traced but take up no room and duck nothing.
    if (effectsMuted_) return;
    // A clip whose late file arrived broken stays silent; say so once.
    if (!clip.Problem().empty() && unreadable_.insert(clip.Name()).second)
        world_.Log().Write("AUDIO: clip " + clip.Name() + " plays silent: " + clip.Problem());
    const double now = world_.GetTime().UnscaledTime();
    sounding_.push_back({clip.Name(), now + clip.DurationSeconds(), peak * volume});
    backend_->Play(clip, volume);
}

void Audio::SetMix(std::shared_ptr<const SoundMix> mix) {
    if (!mix) mix = std::make_shared<const SoundMix>();
    // True for any change of the music volume, down as well as up.
    const bool louder = mix->music != mix_->music;
    mix_ = std::move(mix);
    if (louder && musicStarted_) backend_->SetMusicVolume(MusicVolume());
}

void Audio::PlayMusic(std::shared_ptr<const AudioClip> clip) {
    if (!clip) {
        StopMusic();
        return;
    }
    if (music_ && music_->Name() == clip->Name()) return;
    StopMusic();
    music_ = std::move(clip);
    StartMusicIfReady();
}

void Audio::StopMusic() {
    if (musicStarted_) {
        backend_->StopMusic();
        musicStarted_ = false;
        TraceMusic("music_stop");
    }
    // Cleared last, because TraceMusic reads the clip's name from music_.
    music_.reset();
}

void Audio::SetMusicMuted(bool muted) {
    if (muted == musicMuted_) return;
    musicMuted_ = muted;
    if (muted && musicStarted_) {
        backend_->StopMusic();
        musicStarted_ = false;
        TraceMusic("music_stop");
    }
    StartMusicIfReady();
}

void Audio::SetSuspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    backend_->SetSuspended(suspended);
    if (world_.GetTrace().Enabled()) world_.GetTrace().Emit(suspended ? "audio_suspended" : "audio_resumed");
}

void Audio::OnEndOfFrame() {
    const double now = world_.GetTime().UnscaledTime();
    std::erase_if(sounding_, [now](const Sounding& s) { return s.endsAt <= now; });
    bool ducking = false;
    for (const Sounding& s : sounding_) ducking = ducking || mix_->Ducks(s.clip);
    const float target = ducking ? mix_->duckTo : 1.0f;
    // The fade time covers a full sweep of 1: at 0.5 seconds, a frame of 0.1 moves the duck by
    // 0.2, so going from 1 to 0.4 takes about three frames. A fade time of 0 gives a step of 1.
    const float step = mix_->duckFadeSeconds > 0 ? world_.GetTime().UnscaledDeltaTime() / mix_->duckFadeSeconds : 1.0f;
    const float before = duck_;
    duck_ = duck_ < target ? std::min(target, duck_ + step) : std::max(target, duck_ - step);
    if (duck_ != before && musicStarted_) backend_->SetMusicVolume(MusicVolume());
    StartMusicIfReady();
}

void Audio::StartMusicIfReady() {
    if (musicStarted_ || musicMuted_ || !music_ || music_->Waiting() || music_->FrameCount() == 0) return;
    backend_->PlayMusic(*music_, MusicVolume());
    musicStarted_ = true;
    TraceMusic("music");
}

void Audio::TraceMusic(const char* what) {
    Trace& trace = world_.GetTrace();
    if (!trace.Enabled()) return;
    nlohmann::json fields = {{"clip", music_ ? music_->Name() : std::string()}};
    if (musicStarted_) fields["volume"] = MusicVolume();
    trace.Emit(what, fields);
}

float Audio::LevelInUse() {
    const double now = world_.GetTime().UnscaledTime();
    // Sounds can end between two calls of OnEndOfFrame, so they are dropped here too before the
    // sum.
    std::erase_if(sounding_, [now](const Sounding& s) { return s.endsAt <= now; });
    // The music counts at its full volume: a sound that starts while the music is ducked may still be
    // playing when the music comes back up.
    float sum = musicStarted_ ? music_->Peak() * mix_->music : 0.0f;
    for (const Sounding& s : sounding_) sum += s.level;
    return sum;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    if (musicStarted_) backend_->StopMusic();
    backend_ = std::move(backend);
    // The new backend knows nothing of what went before, so running music and suspension are
    // handed on to it.
    if (musicStarted_) backend_->PlayMusic(*music_, MusicVolume());
    if (suspended_) backend_->SetSuspended(true);
}

const RecordingAudioBackend* Audio::Recording() const {
    return dynamic_cast<const RecordingAudioBackend*>(backend_.get());
}
