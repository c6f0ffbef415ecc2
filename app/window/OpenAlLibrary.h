// OpenAlLibrary - the OpenAL functions the sound backend calls, from OpenAL Soft loaded when sound
// starts rather than with the program. Where no device opens (a machine without sound, a server, CI) the
// backend lets the library go again, and with it the ALSA library under it: about 1.2 MiB of resident
// pages that a silent game would otherwise keep. A machine without OpenAL installed plays silently
// instead of refusing to start. In the web build OpenAL is part of the program, and the table points at it.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>

class OpenAlLibrary {
public:
    // The system's OpenAL Soft, by its shared object name.
    static constexpr const char* kSystemLibrary = "libopenal.so.1";

    // Loads `name` (the program's own OpenAL in the web build, whatever the name); nullptr with a one-line
    // reason when it or one of its functions is missing.
    static std::unique_ptr<OpenAlLibrary> Load(const std::string& name, std::string& error);
    // Unloads the library: nothing it made (devices, contexts, sources, buffers) may be left by then.
    ~OpenAlLibrary();
    OpenAlLibrary(const OpenAlLibrary&) = delete;
    OpenAlLibrary& operator=(const OpenAlLibrary&) = delete;

    decltype(&::alcOpenDevice) alcOpenDevice = nullptr;
    decltype(&::alcCloseDevice) alcCloseDevice = nullptr;
    decltype(&::alcCreateContext) alcCreateContext = nullptr;
    decltype(&::alcDestroyContext) alcDestroyContext = nullptr;
    decltype(&::alcMakeContextCurrent) alcMakeContextCurrent = nullptr;
    decltype(&::alcGetString) alcGetString = nullptr;
    decltype(&::alGetError) alGetError = nullptr;
    decltype(&::alGenSources) alGenSources = nullptr;
    decltype(&::alDeleteSources) alDeleteSources = nullptr;
    decltype(&::alGetSourcei) alGetSourcei = nullptr;
    decltype(&::alSourcei) alSourcei = nullptr;
    decltype(&::alSourcef) alSourcef = nullptr;
    decltype(&::alSourcePlay) alSourcePlay = nullptr;
    decltype(&::alSourcePause) alSourcePause = nullptr;
    decltype(&::alSourceStop) alSourceStop = nullptr;
    decltype(&::alGenBuffers) alGenBuffers = nullptr;
    decltype(&::alDeleteBuffers) alDeleteBuffers = nullptr;
    decltype(&::alBufferData) alBufferData = nullptr;

private:
    OpenAlLibrary() = default;

#ifndef __EMSCRIPTEN__
    void* handle_ = nullptr;  // from dlopen
#endif
};
