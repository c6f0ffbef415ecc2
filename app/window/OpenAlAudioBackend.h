// OpenAlAudioBackend - plays the world's sounds on the default OpenAL device.
//
// Each sound is uploaded to its own buffer and played by a free source from a small pool, so sounds
// overlap; a buffer lives as long as its source plays it. The clips are short interface and word
// sounds, so uploading per play costs little and needs no cache that could outlive a clip. The music
// has a source of its own, outside the pool, that loops its one buffer.
// OpenAL itself is loaded by Open and let go again where no device opens (see OpenAlLibrary).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/window/OpenAlLibrary.h"
#include "platform/audio/AudioBackend.h"

class OpenAlAudioBackend final : public AudioBackend {
public:
    // Sounds that can play at once; a new one beyond that cuts the oldest.
    static constexpr std::size_t kVoices = 16;

    // Opens the default device of the OpenAL library `library`; nullptr, with a one-line reason, when
    // there is none (the library is unloaded again by then). Any thread may open it (OpenAL's current
    // context is the process's) and hand it to another.
    static std::unique_ptr<OpenAlAudioBackend> Open(std::string& error,
                                                    const std::string& library = OpenAlLibrary::kSystemLibrary);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    void Play(const AudioClip& clip, float volume) override;
    void PlayMusic(const AudioClip& clip, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;
    // Pauses the sources that play, and plays them on from where they were.
    void SetSuspended(bool suspended) override;
    // The device's name, for the log.
    const std::string& DeviceName() const { return deviceName_; }

private:
    struct Voice {
        unsigned source = 0;
        unsigned buffer = 0;  // 0 when none is attached
        unsigned long long startedAt = 0;  // play number, to find the oldest
        bool held = false;                 // paused by SetSuspended
    };
    struct Device;

    OpenAlAudioBackend(std::unique_ptr<OpenAlLibrary> library, std::unique_ptr<Device> device);
    Voice& FreeVoice();
    // Stops `voice` and frees its buffer; then loads `clip` into a new one (false when the device refuses).
    void Release(Voice& voice);
    bool Load(Voice& voice, const AudioClip& clip);

    std::unique_ptr<OpenAlLibrary> library_;  // goes last: the device and the sources are its
    const OpenAlLibrary& al_;
    std::unique_ptr<Device> device_;
    std::vector<Voice> voices_;
    Voice music_;  // source 0 when the device gave none for it
    unsigned long long plays_ = 0;
    std::string deviceName_;
};
