// OpenAlAudioBackend - device and context, the voice pool, and a play.
#include "app/window/OpenAlAudioBackend.h"

#include <string_view>

#ifndef __EMSCRIPTEN__
#include "app/window/FilteredStandardError.h"
#endif
#include "platform/audio/AudioClip.h"

namespace {
#ifdef __EMSCRIPTEN__
// The browser's Web Audio: no sound library below writes to standard error.
ALCdevice* OpenDefaultDeviceQuietly(const OpenAlLibrary& al) { return al.alcOpenDevice(nullptr); }
#else
// OpenAL's device probe, and ALSA below it, print their own complaints straight to standard error when
// a machine has no sound card; those lines are dropped, and the caller's one log line says what came of
// the probe. The probe may run while other threads start the game: what they write meanwhile comes out.
bool SoundLibraryComplaint(std::string_view line) {
    // substr shortens its count to what the line holds, so a line shorter than the prefix simply
    // compares unequal.
    for (std::string_view prefix : {"ALSA lib ", "AL lib: ", "[ALSOFT] "})
        if (line.substr(0, prefix.size()) == prefix) return true;
    return false;
}

ALCdevice* OpenDefaultDeviceQuietly(const OpenAlLibrary& al) {
    ALCdevice* device = nullptr;
    RunWithStandardErrorFiltered([&] { device = al.alcOpenDevice(nullptr); }, SoundLibraryComplaint);
    return device;
}
#endif
}  // namespace

// Owns the device and its context, either of which may still be null when Open gives up halfway.
// It calls through a reference to the library, so it must be destroyed while the library is still
// loaded.
struct OpenAlAudioBackend::Device {
    explicit Device(const OpenAlLibrary& library) : al(library) {}
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device() {
        if (context) {
            // A context has to stop being current before it is destroyed, and be destroyed before
            // its device is closed.
            al.alcMakeContextCurrent(nullptr);
            al.alcDestroyContext(context);
        }
        if (device) al.alcCloseDevice(device);
    }

    const OpenAlLibrary& al;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(std::string& error, const std::string& library) {
    std::unique_ptr<OpenAlLibrary> al = OpenAlLibrary::Load(library, error);
    if (!al) return nullptr;
    // Declared after `al`, so each early return below destroys the device first and unloads the
    // library second.
    auto device = std::make_unique<Device>(*al);
    device->device = OpenDefaultDeviceQuietly(*al);
    if (!device->device) {
        error = "no OpenAL device opened";
        return nullptr;
    }
    device->context = al->alcCreateContext(device->device, nullptr);
    if (!device->context || !al->alcMakeContextCurrent(device->context)) {
        error = "the OpenAL device gave no context";
        return nullptr;
    }
    std::unique_ptr<OpenAlAudioBackend> backend(new OpenAlAudioBackend(std::move(al), std::move(device)));
    // FreeVoice takes the front of the pool unchecked, so a backend without a single voice is not
    // handed out. A missing music source is accepted: the music methods then do nothing.
    if (backend->voices_.empty()) {
        error = "the OpenAL device gave no sources";
        return nullptr;
    }
    return backend;
}

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<OpenAlLibrary> library, std::unique_ptr<Device> device)
    : library_(std::move(library)), al_(*library_), device_(std::move(device)) {
    const ALCchar* name = al_.alcGetString(device_->device, ALC_DEVICE_SPECIFIER);
    deviceName_ = name ? name : "default";
    // Clears an error left by earlier calls, so that the check below speaks for alGenSources
    // alone.
    al_.alGetError();
    ALuint musicSource = 0;
    al_.alGenSources(1, &musicSource);
    // The music asks before the pool does, so a device with few sources still gives it one.
    if (al_.alGetError() == AL_NO_ERROR) music_.source = musicSource;
    for (std::size_t i = 0; i < kVoices; ++i) {
        ALuint source = 0;
        al_.alGenSources(1, &source);
        // The pool keeps what the device granted, which may be fewer than kVoices.
        if (al_.alGetError() != AL_NO_ERROR) break;
        voices_.push_back({source, 0, 0});
    }
}

// The sources and buffers go while the context is still current; only after this body are the
// members destroyed, the device before the library.
OpenAlAudioBackend::~OpenAlAudioBackend() {
    for (Voice& v : voices_) {
        Release(v);
        al_.alDeleteSources(1, &v.source);
    }
    if (music_.source) {
        Release(music_);
        al_.alDeleteSources(1, &music_.source);
    }
}

void OpenAlAudioBackend::Release(Voice& voice) {
    // OpenAL refuses to delete a buffer that is attached to a source, so the source is stopped and
    // detached first. Clearing `held` keeps a later resume from starting a source that was emptied
    // meanwhile.
    al_.alSourceStop(voice.source);
    al_.alSourcei(voice.source, AL_BUFFER, 0);
    if (voice.buffer) al_.alDeleteBuffers(1, &voice.buffer);
    voice.buffer = 0;
    voice.held = false;
}

// Expects a voice that went through Release, since it overwrites the buffer number without freeing
// the old one. On failure it leaves the voice without a buffer and keeps none of its own.
bool OpenAlAudioBackend::Load(Voice& voice, const AudioClip& clip) {
    al_.alGetError();
    ALuint buffer = 0;
    al_.alGenBuffers(1, &buffer);
    if (al_.alGetError() != AL_NO_ERROR) return false;
    // OpenAL wants bytes where the clip counts 16-bit samples: 1000 samples make 2000 bytes.
    const auto bytes = static_cast<ALsizei>(clip.Samples().size() * sizeof(std::int16_t));
    al_.alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.Samples().data(), bytes,
                 clip.SampleRate());
    if (al_.alGetError() != AL_NO_ERROR) {
        al_.alDeleteBuffers(1, &buffer);
        return false;
    }
    voice.buffer = buffer;
    al_.alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    return true;
}

// Returns the first voice that is not playing, be it unused, stopped or paused; with all of them
// playing, the one with the lowest play number. The caller must Release it before loading, as it
// may still hold a buffer or be sounding.
OpenAlAudioBackend::Voice& OpenAlAudioBackend::FreeVoice() {
    Voice* oldest = &voices_.front();
    for (Voice& v : voices_) {
        ALint state = AL_STOPPED;
        al_.alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) return v;
        if (v.startedAt < oldest->startedAt) oldest = &v;
    }
    return *oldest;
}

namespace {
bool Playable(const AudioClip& clip) {
    return !clip.Samples().empty() && clip.SampleRate() > 0 && (clip.Channels() == 1 || clip.Channels() == 2);
}
}  // namespace

void OpenAlAudioBackend::Play(const AudioClip& clip, float volume) {
    if (!Playable(clip)) return;
    Voice& voice = FreeVoice();
    Release(voice);
    if (!Load(voice, clip)) return;
    // A running count orders the plays without ties, which a clock could not promise for two
    // sounds started together.
    voice.startedAt = ++plays_;
    al_.alSourcei(voice.source, AL_LOOPING, AL_FALSE);
    al_.alSourcef(voice.source, AL_GAIN, volume);
    al_.alSourcePlay(voice.source);
}

void OpenAlAudioBackend::PlayMusic(const AudioClip& clip, float volume) {
    // Checked before the release, so an unplayable clip leaves the current music running; a clip
    // that fails to load further down leaves silence.
    if (!music_.source || !Playable(clip)) return;
    Release(music_);
    if (!Load(music_, clip)) return;
    al_.alSourcei(music_.source, AL_LOOPING, AL_TRUE);
    al_.alSourcef(music_.source, AL_GAIN, volume);
    al_.alSourcePlay(music_.source);
}

void OpenAlAudioBackend::SetMusicVolume(float volume) {
    if (music_.source) al_.alSourcef(music_.source, AL_GAIN, volume);
}

void OpenAlAudioBackend::StopMusic() {
    if (music_.source) Release(music_);
}

void OpenAlAudioBackend::SetSuspended(bool suspended) {
    const auto hold = [this, suspended](Voice& v) {
        if (!v.source) return;
        if (suspended) {
            ALint state = AL_STOPPED;
            al_.alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            // Marks just the sources that were playing, so that resuming does not restart sounds
            // that had already ended.
            v.held = state == AL_PLAYING;
            if (v.held) al_.alSourcePause(v.source);
        } else if (v.held) {
            v.held = false;
            // Playing a paused source carries on from its position, where a stopped one would
            // begin again.
            al_.alSourcePlay(v.source);
        }
    };
    for (Voice& v : voices_) hold(v);
    hold(music_);
}
