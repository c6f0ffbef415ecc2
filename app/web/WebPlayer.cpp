// WebPlayer - the browser frame loop around a session, the canvas's size and the page's input.
#include "app/web/WebPlayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include <emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

#include "app/web/LocalStorageArea.h"
#include "app/web/WebProbe.h"
#include "app/web/WebHaptics.h"
#include "app/window/OpenAlAudioBackend.h"
#include "platform/audio/Audio.h"
#include "platform/core/FileBytes.h"
#include "platform/feedback/Haptics.h"
#include "platform/input/TouchInput.h"
#include "platform/store/AreaStore.h"
#include "platform/view/Screen.h"
#include "shell/PauseMenu.h"

namespace {
constexpr const char* kSaveKey = "wordrun.save";
// A frame after a long stall (a debugger, a background tab) advances the game this much at most.
constexpr double kMaxFrameSeconds = 0.1;
// Touch identifiers are offset past the mouse's pointer id, so a mouse and fingers never share one.
constexpr int kFirstTouchId = MouseFinger::kPointerId + 1;

EM_JS(void, wordrun_page_message, (const char* text, int error), {
    const line = UTF8ToString(text);
    if (window.wordrunShowMessage) window.wordrunShowMessage(line, !!error);
});

// window.wordrunProbe(), for tests: what WebPlayer::Probe reports, as an object.
EM_JS(void, wordrun_install_probe, (), {
    window.wordrunProbe = function() { return JSON.parse(UTF8ToString(_wordrun_probe())); };
});

WebPlayer* probed = nullptr;  // the player that window.wordrunProbe reads (a page has one)

// Marks the canvas's size as possibly changed whenever its box is resized, the window is, or the pixel
// ratio changes (a zoom, a move to another screen, which resize nothing), so that a frame reads the
// size (a style and layout pass of the page) only then. Without ResizeObserver every frame reads it.
EM_JS(void, wordrun_watch_canvas_size, (), {
    const state = Module.wordrunCanvasSize = { changed: true, always: typeof ResizeObserver === "undefined" };
    const mark = function() { state.changed = true; };
    const canvas = document.querySelector("#canvas");
    if (!state.always && canvas) new ResizeObserver(mark).observe(canvas);
    window.addEventListener("resize", mark);
    const watchRatio = function() {
        if (!window.matchMedia) return;
        const query = window.matchMedia("(resolution: " + window.devicePixelRatio + "dppx)");
        const changed = function() {
            if (query.removeListener) query.removeListener(changed);
            mark();
            watchRatio();
        };
        if (query.addEventListener) query.addEventListener("change", changed, { once: true });
        else if (query.addListener) query.addListener(changed);
    };
    watchRatio();
});

// Whether the canvas's size may have changed since the last call.
EM_JS(int, wordrun_take_canvas_size_change, (), {
    const state = Module.wordrunCanvasSize;
    if (!state || state.always) return 1;
    const changed = state.changed;
    state.changed = false;
    return changed ? 1 : 0;
});

EM_JS(void, wordrun_page_trace, (const char* line), {
    (window.wordrunTrace = window.wordrunTrace || []).push(JSON.parse(UTF8ToString(line)));
});
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* wordrun_probe() {
    static std::string text;
    text = probed ? probed->Probe() : std::string("null");
    return text.c_str();
}

WebPlayer::WebPlayer(Settings settings) : settings_(std::move(settings)) {}

bool WebPlayer::Start() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.antialias = true;
    attributes.depth = true;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        wordrun_page_message("This browser cannot draw the game: it has no WebGL 2.", 1);
        return false;
    }
    emscripten_webgl_make_context_current(context);

    Session::Setup setup;
    setup.content = "/content";
    setup.generated = "/assets";
    setup.seed = static_cast<std::uint64_t>(emscripten_get_now());
    setup.echoLog = true;
    setup.build = settings_.build;
    setup.firstScene = 0;
    setup.generatedArriveLate = true;  // the spoken words and the music come after the first frame (FetchLateAssets)
    setup.openStore = [](DebugLog& log) {
        return std::make_unique<AreaStore>(std::make_unique<LocalStorageArea>(), kSaveKey, log);
    };
    session_ = std::make_unique<Session>(setup);
    if (!session_->Ready()) {
        wordrun_page_message(("The game could not start: " + session_->Error()).c_str(), 1);
        return false;
    }
    World& world = session_->GetWorld();
    if (settings_.trace) {
        world.GetTrace().SetRecording(true);
        probed = this;
        wordrun_install_probe();
    }
    std::string error;
    wordrun_watch_canvas_size();
    FitCanvas();
    // The picture atlas's first band is packed; the later ones come after the first frame (FetchLateAssets).
    // The canvas shows its last frame until drawn again (its buffer is cleared once shown): a frame
    // where nothing changed is not drawn, and the browser has no new picture to put on the page.
    if (!drawer_.Initialize(world, error, true, FrameKeeping::Shown) || !overlay_.Initialize(error)) {
        wordrun_page_message(("The game could not draw: " + error).c_str(), 1);
        return false;
    }
    auto haptics = std::make_unique<WebHaptics>(world.GetTime());
    haptics_ = haptics.get();
    world.Service<Haptics>().SetBackend(std::move(haptics));
    // The page resumes Web Audio on the first touch; until then sounds play silently.
    if (auto audio = OpenAlAudioBackend::Open(error)) world.Service<Audio>().SetBackend(std::move(audio));
    else world.Log().Write("AUDIO: " + error + "; sounds are recorded, not heard");
    mouse_ = std::make_unique<MouseFinger>(world.Service<TouchInput>());
    return true;
}

void WebPlayer::Frame() {
    if (!session_ || hidden_) return;
    World& world = session_->GetWorld();
    const double now = emscripten_get_now();
    double seconds = resumed_ ? 0 : (now - lastFrameMs_) / 1000.0;
    resumed_ = false;
    lastFrameMs_ = now;
    seconds = std::clamp(seconds, 0.0, kMaxFrameSeconds);

    FitCanvas();
    world.Service<Screen>().SetSize(pixelWidth_, pixelHeight_);
    world.Step(static_cast<float>(seconds));
    const auto cue = haptics_->Cues().Current();
    // A cue is drawn over a whole frame, and the frame after it is whole again, without the cue.
    if (cue) drawer_.ForgetFrame();
    drawer_.Draw(world, pixelWidth_, pixelHeight_);
    if (cue) {
        overlay_.Draw(cue->cue, cue->strength, pixelWidth_, pixelHeight_);
        drawer_.ForgetFrame();
    }

    if (settings_.trace) ForwardTrace();
    if (!lateAssetsAsked_) {
        lateAssetsAsked_ = true;
        FetchLateAssets();
    }
}

namespace {
// A plain file name of the site's folder, never a path that leads elsewhere.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name[0] != '.';
}

nlohmann::json ReadPackedJson(const std::string& path) {
    const std::optional<std::string> text = ReadWholeFile(path);
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json(nlohmann::json::value_t::discarded);
}
}  // namespace

// What the first download leaves out, from the site into the packed file system, where the game finds
// each file once it has arrived: each spoken word and the music, as their packed indexes list them
// (/assets/words, /assets/music: a clip plays silent until then), and every band of the picture atlas
// that is not packed (/assets/pictures: its pictures are clear until then). A file that does not arrive
// stays missing; play goes on without it.
void WebPlayer::FetchLateAssets() {
    for (const std::string folder : {"words", "music"}) {
        const nlohmann::json index = ReadPackedJson("/assets/" + folder + "/index.json");
        const char* list = folder == "words" ? "words" : "clips";
        if (!index.is_object() || !index.contains(list) || !index[list].is_object()) continue;
        for (const auto& [clip, file] : index[list].items()) {
            if (!file.is_string() || !IsPlainFileName(file.get<std::string>())) continue;
            const std::string path = folder + "/" + file.get<std::string>();
            emscripten_async_wget(path.c_str(), ("/assets/" + path).c_str(), nullptr, nullptr);
        }
    }
    const nlohmann::json atlas = ReadPackedJson("/assets/pictures/atlas.json");
    if (atlas.is_object() && atlas.contains("bands") && atlas["bands"].is_array()) {
        for (const nlohmann::json& band : atlas["bands"]) {
            if (!band.is_object() || !band.contains("file") || !band["file"].is_string()) continue;
            const std::string name = band["file"].get<std::string>();
            const std::string packed = "/assets/pictures/" + name;
            std::error_code ignored;
            if (!IsPlainFileName(name) || std::filesystem::exists(packed, ignored)) continue;
            emscripten_async_wget(("pictures/" + name).c_str(), packed.c_str(), nullptr, nullptr);
        }
    }
}

// The canvas's pixels follow its CSS size times the pixel ratio (rotation, zoom, a moved window).
void WebPlayer::FitCanvas() {
    if (!wordrun_take_canvas_size_change()) return;
    double width = 0, height = 0;
    emscripten_get_element_css_size(kCanvas, &width, &height);
    cssWidth_ = std::max(width, 1.0);
    cssHeight_ = std::max(height, 1.0);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int pixelWidth = std::max(1, static_cast<int>(std::lround(cssWidth_ * ratio)));
    const int pixelHeight = std::max(1, static_cast<int>(std::lround(cssHeight_ * ratio)));
    if (pixelWidth == pixelWidth_ && pixelHeight == pixelHeight_) return;
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
    emscripten_set_canvas_element_size(kCanvas, pixelWidth_, pixelHeight_);
}

Vec2 WebPlayer::ToScreen(double cssX, double cssY) const {
    return {static_cast<float>(cssX / cssWidth_ * static_cast<double>(pixelWidth_)),
            static_cast<float>((cssHeight_ - cssY) / cssHeight_ * static_cast<double>(pixelHeight_))};
}

void WebPlayer::Touch(int kind, int id, double cssX, double cssY) {
    if (!session_) return;
    TouchInput& touch = session_->GetWorld().Service<TouchInput>();
    const Vec2 at = ToScreen(cssX, cssY);
    const int pointer = kFirstTouchId + id;
    switch (kind) {
        case EMSCRIPTEN_EVENT_TOUCHSTART: touch.PressRaw(pointer, at); break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE: touch.MoveRaw(pointer, at); break;
        default: touch.ReleaseRaw(pointer, at); break;  // touchend and touchcancel both lift the finger
    }
}

void WebPlayer::Mouse(int kind, double cssX, double cssY) {
    if (!mouse_) return;
    const Vec2 at = ToScreen(cssX, cssY);
    switch (kind) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN: mouse_->Press(at); break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE: mouse_->MoveTo(at); break;
        case EMSCRIPTEN_EVENT_MOUSEUP: mouse_->Release(at); break;
        default: mouse_->Cancel(); break;  // the pointer left the canvas mid-drag
    }
}

void WebPlayer::SetHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden && mouse_) mouse_->Cancel();
    if (hidden) OpenPauseMenu();
    // A page out of sight is silent, its music too, and sounds on from where it was when shown.
    if (session_) session_->GetWorld().Service<Audio>().SetSuspended(hidden);
    if (!hidden) resumed_ = true;
    if (session_) session_->GetWorld().Log().Write(hidden ? "WEB: page hidden, paused" : "WEB: page shown");
}

void WebPlayer::LoseFocus() {
    if (mouse_) mouse_->Cancel();
    OpenPauseMenu();
}

void WebPlayer::OpenPauseMenu() {
    if (!session_) return;
    // The home screen has no pause panel: nothing runs there to pause.
    if (PauseMenu* menu = PauseMenu::Instance.In(session_->GetWorld()).Get(); menu && !menu->IsPaused()) {
        menu->Pause();
        session_->GetWorld().Log().Write("WEB: the page went to the background; the game is paused");
    }
}

void WebPlayer::ForwardTrace() {
    const auto& lines = session_->GetWorld().GetTrace().Lines();
    for (; tracedLines_ < lines.size(); ++tracedLines_) wordrun_page_trace(lines[tracedLines_].dump().c_str());
}

std::string WebPlayer::Probe() {
    if (!session_) return "null";
    return ProbeJson(session_->GetWorld(), [this](Vec2 screen) {
        return Vec2{static_cast<float>(screen.x / static_cast<double>(pixelWidth_) * cssWidth_),
                    static_cast<float>(cssHeight_ - screen.y / static_cast<double>(pixelHeight_) * cssHeight_)};
    });
}
