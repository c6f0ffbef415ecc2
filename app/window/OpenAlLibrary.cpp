// OpenAlLibrary - dlopen and dlsym on the desktop; the linked functions on the web.
#include "app/window/OpenAlLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace {
#ifndef __EMSCRIPTEN__
// `slot` from the library's symbol `name`; false when it has none.
template <typename Function>
bool Bind(void* handle, const char* name, Function& slot) {
    // The cast target is deduced from the field passed as `slot`, so each pointer takes the type
    // its declaration in the header gives it.
    slot = reinterpret_cast<Function>(dlsym(handle, name));
    return slot != nullptr;
}
#endif
}  // namespace

std::unique_ptr<OpenAlLibrary> OpenAlLibrary::Load(const std::string& name, std::string& error) {
    // The constructor is private, out of reach of std::make_unique, hence the plain new. Owning
    // the object from here on lets every early return unload through the destructor.
    std::unique_ptr<OpenAlLibrary> al(new OpenAlLibrary());
#ifdef __EMSCRIPTEN__
    (void)name;
    (void)error;
// The leading :: picks the global OpenAL function; a bare name would find the member it is
// assigned to.
#define WORDRUN_AL_FUNCTION(f) al->f = &::f;
#else
    // RTLD_NOW resolves the library's own function references here, so a broken install fails in
    // Load and not at a later call.
    al->handle_ = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!al->handle_) {
        const char* why = dlerror();
        error = "no OpenAL library (" + std::string(why ? why : name) + ")";
        return nullptr;
    }
    const char* missing = nullptr;
// Once `missing` is set, the remaining lookups are skipped, so the error names the first absent
// function in the list below.
#define WORDRUN_AL_FUNCTION(f) \
    if (!missing && !Bind(al->handle_, #f, al->f)) missing = #f;
#endif
    // One list serves both definitions of the macro. A function pointer added to the header needs
    // a line here too, or it stays null without an error.
    WORDRUN_AL_FUNCTION(alcOpenDevice)
    WORDRUN_AL_FUNCTION(alcCloseDevice)
    WORDRUN_AL_FUNCTION(alcCreateContext)
    WORDRUN_AL_FUNCTION(alcDestroyContext)
    WORDRUN_AL_FUNCTION(alcMakeContextCurrent)
    WORDRUN_AL_FUNCTION(alcGetString)
    WORDRUN_AL_FUNCTION(alGetError)
    WORDRUN_AL_FUNCTION(alGenSources)
    WORDRUN_AL_FUNCTION(alDeleteSources)
    WORDRUN_AL_FUNCTION(alGetSourcei)
    WORDRUN_AL_FUNCTION(alSourcei)
    WORDRUN_AL_FUNCTION(alSourcef)
    WORDRUN_AL_FUNCTION(alSourcePlay)
    WORDRUN_AL_FUNCTION(alSourcePause)
    WORDRUN_AL_FUNCTION(alSourceStop)
    WORDRUN_AL_FUNCTION(alGenBuffers)
    WORDRUN_AL_FUNCTION(alDeleteBuffers)
    WORDRUN_AL_FUNCTION(alBufferData)
#undef WORDRUN_AL_FUNCTION
#ifndef __EMSCRIPTEN__
    if (missing) {
        error = "the OpenAL library " + name + " has no " + missing;
        return nullptr;  // the destructor unloads it
    }
#endif
    return al;
}

OpenAlLibrary::~OpenAlLibrary() {
#ifndef __EMSCRIPTEN__
    if (handle_) dlclose(handle_);
#endif
}
