// WindowPlayer - sets up the window, the backends and the session, then runs the frame loop:
// events, screen size, one world step, drawing, the cue overlay, presenting, pacing.
#include "app/window/WindowPlayer.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Session.h"
#include "app/window/DisplayCheck.h"
#include "app/window/FramePacer.h"
#include "app/window/GlfwWindow.h"
#include "app/window/HeapSettings.h"
#include "app/window/HapticCueBackend.h"
#include "app/window/HapticOverlay.h"
#include "app/window/OpenAlAudioBackend.h"
#include "app/window/SceneDrawer.h"
#include "app/window/SceneWarmUp.h"
#include "app/window/Screenshot.h"
#include "app/window/WindowInput.h"
#include "platform/audio/Audio.h"
#include "platform/feedback/Haptics.h"
#include "platform/input/TouchInput.h"
#include "platform/store/SavePath.h"
#include "platform/view/Screen.h"
#include "render/FrameDamage.h"
#include "shell/PauseMenu.h"

namespace {

// Where the window can keep the frame, the renderer redraws only what changed and the window shows only
// that: most frames of a casual game change a small part of the screen, and a software rasteriser pays
// for every pixel drawn.
constexpr bool kRedrawOnlyChanges = true;

void Fail(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

// Where the renderer keeps linked programs for the next start: in the user's cache folder, if any.
std::filesystem::path ProgramCacheFolder() {
    const std::string cache = ResolveCacheFolder();
    return cache.empty() ? std::filesystem::path() : std::filesystem::path(cache) / "programs";
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The default sound device, or why there is none.
struct OpenedAudio {
    std::unique_ptr<OpenAlAudioBackend> device;
    std::string why;
};

OpenedAudio OpenAudio() {
    OpenedAudio audio;
    audio.device = OpenAlAudioBackend::Open(audio.why);
    return audio;
}

// Sound through the default device; where none opened (a server, CI) the recording backend stays.
void ConnectAudio(World& world, OpenedAudio audio) {
    if (audio.device) {
        world.Log().Write("AUDIO: playing on OpenAL device \"" + audio.device->DeviceName() + "\"");
        world.Service<Audio>().SetBackend(std::move(audio.device));
    } else {
        world.Log().Write("AUDIO: " + audio.why + "; sounds are recorded, not heard");
    }
}

class Player {
public:
    Player(const Options& options, Session& session, GlfwWindow& window, std::chrono::steady_clock::time_point started)
        : options_(options), started_(started), world_(session.GetWorld()), window_(window),
          input_(window, world_.Service<TouchInput>(), drawer_, world_.Log()) {}

    bool Start(PreparedFont font) {
        std::string error;
        const std::filesystem::path programCache = ProgramCacheFolder();
        if (!drawer_.Initialize(world_, std::move(font), error, false,
                                window_.KeepsFrame() ? FrameKeeping::Pixels : FrameKeeping::Nothing, programCache)) {
            Fail("play: the renderer could not start: " + error);
            return false;
        }
        if (!overlay_.Initialize(error, programCache)) {
            Fail("play: " + error);
            return false;
        }
        auto cues = std::make_unique<HapticCueBackend>(world_.GetTime());
        cues_ = cues.get();  // the Haptics service owns it from here on
        world_.Service<Haptics>().SetBackend(std::move(cues));
        window_.SetListener(&input_);
        world_.Log().Write("WINDOW: OpenGL renderer \"" + window_.GlRendererName() + "\"; " +
                           (window_.KeepsFrame() ? "the window keeps the frame: only what changes is redrawn"
                                                 : "every frame is drawn whole"));
        return true;
    }

    // Runs frames until the window closes; the exit code.
    int Run() {
        Screen& screen = world_.Service<Screen>();
        int swapInterval = -1;
        std::int64_t stepped = 0;
        bool shown = false;
        while (!window_.ShouldClose()) {
            if (options_.framesGiven && stepped >= options_.frames) break;
            float realSeconds = pacer_.BeginFrame();
            if (input_.Paused()) window_.WaitEvents(0.1);
            else window_.PollEvents();
            const bool paused = input_.Paused();
            if (paused) {
                // The game comes back to its pause panel, so that the player resumes when ready.
                if (!wasPaused_)
                    if (PauseMenu* menu = PauseMenu::Instance.In(world_).Get()) menu->Pause();
                wasPaused_ = true;
            } else if (wasPaused_) {
                wasPaused_ = false;
                pacer_.Restart();
                realSeconds = 0;
            }

            Vec2Int size = window_.FramebufferSize();
            screen.SetSize(size.x, size.y);
            if (screen.VSyncCount() != swapInterval) {
                swapInterval = screen.VSyncCount();
                window_.SetSwapInterval(swapInterval);
            }
            if (!paused) {
                world_.Step(options_.fpsGiven ? static_cast<float>(1.0 / options_.fps) : realSeconds);
                ++stepped;
            }
            // A minimised window has no pixels: nothing to draw (the game goes on unless it lost focus).
            bool drawn = false, cueDrawn = false;
            if (size.x > 0 && size.y > 0) {
                drawer_.Draw(world_, size.x, size.y);
                drawn = true;
                if (auto cue = cues_->Current()) {
                    overlay_.Draw(cue->cue, cue->strength, size.x, size.y);
                    cueDrawn = true;
                    drawer_.ForgetFrame();  // the cue is drawn over the frame
                    if (!overlay_.Failure().empty() && !overlayFailureLogged_) {
                        overlayFailureLogged_ = true;
                        world_.Log().Write("WINDOW: " + overlay_.Failure() + "; haptic cues are not shown");
                    }
                }
            }

            if (options_.screenshot && stepped > 0 && world_.GetTime().GameTime() >= options_.screenshotAfter) {
                const int code = TakeScreenshot(size);
                ConnectAudioWhenOpened(true);
                return code;
            }
            if (!window_.KeepsFrame()) window_.SwapBuffers();
            else if (drawn) window_.ShowParts(ChangedParts(size, cueDrawn));
            if (!shown && stepped > 0) {
                shown = true;
                LogFirstFrame(size);
                // Start-up's transient blocks are freed by now; this once, after the first frame is shown.
                GiveBackFreeHeap();
                audio_ = std::async(std::launch::async, OpenAudio);
            }
            ConnectAudioWhenOpened(false);
            if (!paused) pacer_.WaitForNextFrame(screen.TargetFrameRate());
        }
        ConnectAudioWhenOpened(true);
        world_.Log().Write("WINDOW: closed after " + std::to_string(stepped) + " frames");
        return 0;
    }

private:
    // The sound device is opened on its own thread once the first frame is shown: its probe takes some
    // milliseconds even where there is none (a sound server's connection, ALSA's configuration, the
    // libraries loaded), and beside the window's start-up its library loading slows the main thread's
    // own. Until it is connected, at the first frame after it is opened, sounds are recorded, not heard;
    // the music, which starts in the first frames, is started again on the device. With `wait`, the
    // probe is waited for (the window closes), so the log always says what became of the sound.
    void ConnectAudioWhenOpened(bool wait) {
        if (audioConnected_) return;
        if (!audio_.valid()) {
            if (!wait) return;
            audio_ = std::async(std::launch::deferred, OpenAudio);  // closed before the first frame was shown
        }
        if (!wait && audio_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        ConnectAudio(world_, audio_.get());
        audioConnected_ = true;
    }

    // The parts of the frame that differ from what the window shows: what the renderer redrew, or all of
    // it where the cue was drawn over it.
    std::vector<WindowRect> ChangedParts(Vec2Int size, bool cueDrawn) const {
        const FrameDamage* damage = drawer_.LastDamage();
        if (cueDrawn || !damage || damage->kind == FrameDamage::Kind::Full) return {{0, 0, size.x, size.y}};
        std::vector<WindowRect> parts;
        for (const PixelBox& b : damage->boxes) parts.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
        return parts;
    }

    // The wall clock lets a script that noted the time before it started the program measure from exec.
    void LogFirstFrame(Vec2Int size) {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
        const double wall =
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        world_.Log().Write("WINDOW: first frame drawn " + Fixed(ms, 1) + " ms after start-up (" +
                           std::to_string(size.x) + "x" + std::to_string(size.y) + " pixels; wall clock " +
                           Fixed(wall, 6) + " s)");
    }

    int TakeScreenshot(Vec2Int size) {
        std::string error;
        if (!SaveScreenshot(*options_.screenshot, size.x, size.y, error)) {
            Fail("play: " + error);
            return 1;
        }
        const Time& time = world_.GetTime();
        world_.Log().Write("WINDOW: screenshot of frame " + std::to_string(time.FrameCount()) + " at game time " +
                           Fixed(time.GameTime(), 4) + " s (" + std::to_string(size.x) + "x" + std::to_string(size.y) +
                           ") written to " + *options_.screenshot);
        return 0;
    }

    const Options& options_;
    std::chrono::steady_clock::time_point started_;  // when the play command began
    World& world_;
    GlfwWindow& window_;
    SceneDrawer drawer_;
    HapticOverlay overlay_;
    WindowInput input_;
    FramePacer pacer_;
    HapticCueBackend* cues_ = nullptr;  // owned by the world's Haptics service
    std::future<OpenedAudio> audio_;  // from the first frame on, until connected
    bool audioConnected_ = false;
    bool wasPaused_ = false;
    bool overlayFailureLogged_ = false;
};

}  // namespace

int RunWindowPlayer(const Options& options) {
    const auto started = std::chrono::steady_clock::now();
    UseCompactHeap();
    GlfwWindow::PrepareProcess();
    if (auto reason = MissingDisplayReason()) {
        Fail(NoWindowMessage(*reason, options.build));
        return 1;
    }
    // What needs no window is read on other threads while the window opens (most of a start-up): the
    // session (content, save, first scene) and the font. Nothing else touches them until they are taken.
    // (The sound device waits for the first frame: see Player::Run.)
    // A start scene hands over to scene 1 at the end of the first frame; its assets (the puzzle's whole
    // level catalogue) are read here too, so that hand-over does not hold up the first frame.
    auto readSession = std::async(std::launch::async, [&options] {
        auto session = std::make_unique<Session>(options);
        if (session->Ready()) WarmUpScene(*session, 1);
        return session;
    });
    auto readFont = std::async(std::launch::async, [] { return SceneDrawer::ReadFont(); });
    std::string error;
    std::unique_ptr<GlfwWindow> window =
        GlfwWindow::Open(options.windowWidth, options.windowHeight, "wordrun - " + options.build, error,
                         kRedrawOnlyChanges);
    std::unique_ptr<Session> session = readSession.get();
    if (!window) {
        Fail(NoWindowMessage(error, options.build));
        return 1;
    }
    if (!session->Ready()) {
        Fail("wordrun: " + session->Error());
        return 1;
    }
    // GL objects and the session's world go before the window and its context (declaration order).
    Player player(options, *session, *window, started);
    if (!player.Start(readFont.get())) return 1;
    return player.Run();
}
