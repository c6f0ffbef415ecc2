// WebPlayer - a build in the page's canvas: one world step and one drawing per browser frame, touches
// (and the mouse, as one finger) into TouchInput, sound, haptics; hiding the page or taking the focus
// from it opens the mode's pause panel, and no frame is stepped while the page is hidden.
#pragma once

#include <memory>
#include <string>

#include "app/Session.h"
#include "app/window/HapticOverlay.h"
#include "app/window/MouseFinger.h"
#include "app/window/SceneDrawer.h"

class WebHaptics;

// The page's canvas, as the browser's event and WebGL calls name it.
inline constexpr const char* kCanvas = "#canvas";

class WebPlayer {
public:
    struct Settings {
        std::string build = "home";  // the home screen, which opens either mode
        bool trace = false;  // keep the trace lines in the page (window.wordrunTrace), for tests
    };

    explicit WebPlayer(Settings settings);
    // Sets up the canvas's WebGL 2 context, the session and the input; false with the reason shown on
    // the page.
    bool Start();
    // One browser frame.
    void Frame();

    // Input from the page's event handlers, in the canvas's CSS pixels (origin upper left).
    void Touch(int kind, int id, double cssX, double cssY);
    void Mouse(int kind, double cssX, double cssY);
    void SetHidden(bool hidden);
    // The page's window lost the focus (another window or app in front): the game pauses but is drawn.
    void LoseFocus();
    // What a test reads of the game (WebProbe), in the page's CSS pixels.
    std::string Probe();

private:
    Vec2 ToScreen(double cssX, double cssY) const;
    void FitCanvas();
    void ForwardTrace();
    void FetchLateAssets();
    // Opens the pause panel of the mode being played, so that the player resumes when ready.
    void OpenPauseMenu();

    Settings settings_;
    std::unique_ptr<Session> session_;
    SceneDrawer drawer_;
    HapticOverlay overlay_;
    std::unique_ptr<MouseFinger> mouse_;
    WebHaptics* haptics_ = nullptr;  // owned by the world's Haptics service
    int pixelWidth_ = 0, pixelHeight_ = 0;
    double cssWidth_ = 1, cssHeight_ = 1;
    double lastFrameMs_ = 0;
    bool hidden_ = false;
    bool resumed_ = true;  // the next frame's time starts afresh (first frame, or back from hidden)
    bool lateAssetsAsked_ = false;
    std::size_t tracedLines_ = 0;
};
