// Real play of the shipped builds, drawn at every frame by a renderer that redraws only what changed into
// a target that keeps its pixels (the window's back buffer, which it never swaps), and compared with a
// renderer that draws the same frame whole: the two must be equal to the byte, and so must what a window
// shows that copies only the redrawn boxes to the screen. The bots play as a player does: the home screen
// with its settings panel, a resize, the switch into the puzzle, a puzzle level from its lesson through a
// wrong word and the lose panel to a won word flying into the mouth and the win panel, the pause and
// settings panels; a run level from "Touch to start" through steering and a trap death to the finish, and
// the levels after it with their steps and gaps. Each stretch must have redrawn part of a frame (or none
// of it) at least once, so the kept path is what was checked; the count of each kind of redraw is printed.
// With reduced motion, hurried words and the way back home and into the run, the same holds. So does what
// a browser's canvas shows, drawn by a renderer that skips unchanged frames into a buffer cleared before
// each frame and shown only when drawn.
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "app/Session.h"
#include "app/bot/HomeScreenPlayer.h"
#include "app/bot/PuzzleBot.h"
#include "app/bot/RunBot.h"
#include "platform/anim/Motion.h"
#include "platform/ui/Button.h"
#include "render/FrameDamage.h"
#include "KeptRenderersFixture.h"

namespace {

using Kind = FrameDamage::Kind;

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::None: return "none";
        case Kind::Partial: return "partial";
        case Kind::Full: return "full";
    }
    return "?";
}

class KeptPlay : public KeptRenderersFixture {
protected:
    static constexpr int kPlayWidth = 180, kPlayHeight = 320;  // a third of the portrait reference layout

    struct Counts {
        int none = 0, partial = 0, full = 0, compared = 0;
    };

    void TearDown() override {
        for (const auto& [name, c] : counts)
            std::printf("%-30s none %5d  partial %5d  full %5d  (%d compared)\n", name.c_str(), c.none, c.partial,
                        c.full, c.compared);
        ExpectKeptPathUsed();
    }

    // A session on the shipped content, at scene 0 of `build`.
    void Open(const std::string& build) {
        session = std::make_unique<Session>(Session::Setup{.content = WORDRUN_CONTENT_DIR,
                                                           .generated = WORDRUN_GENERATED_DIR,
                                                           .build = build,
                                                           .firstScene = 0});
        ASSERT_TRUE(session->Ready()) << session->Error();
        session->GetWorld().Log().SetEcho(false);
    }

    // Starts a stretch of play whose frames are counted under `name`; every `compareEvery`-th frame is
    // compared with a whole redraw (the partial renderer still draws every frame).
    void Stretch(std::string name, int compareEvery = 1) {
        ExpectKeptPathUsed();
        stretch = std::move(name);
        every = compareEvery;
        counts[stretch];
    }

    // One frame of play: the world steps at the current size and both renderers draw it.
    void Step() {
        World& played = session->GetWorld();
        played.Service<Screen>().SetSize(width, height);
        session->Step();
        Draw();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }

    void Draw() {
        World& played = session->GetWorld();
        if (!kept || kept->Width() != width || kept->Height() != height) {
            // A resized window's buffer holds no frame the renderer drew: fill it with a colour no
            // frame has, so a partial redraw over it would show.
            kept = std::make_unique<RenderTarget>(width, height);
            ASSERT_TRUE(kept->IsComplete()) << kept->Problem();
            kept->Bind();
            glClearColor(1, 0, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        kept->Bind();
        partial->Render(played, width, height);
        const FrameDamage& damage = partial->LastDamage();
        Counts& c = counts[stretch];
        switch (damage.kind) {
            case Kind::None: ++c.none; break;
            case Kind::Partial: ++c.partial; break;
            case Kind::Full: ++c.full; break;
        }
        ++frame;
        Show(damage);
        DrawCanvas();
        if (frame % every != 0 || failedStretch == stretch) return;
        ++c.compared;
        RenderTarget target(width, height);
        target.Bind();
        full->Render(played, width, height);
        const std::vector<std::uint8_t> whole = target.ReadPixels();
        ExpectSame("the kept target", kept->ReadPixels(), whole);
        ExpectSame("the screen", screen, whole);
        ExpectSame("the canvas shown", canvasShows, whole);
    }

    // A canvas's buffer starts each frame cleared (here to a colour no frame has); the page shows it only
    // after a frame that drew.
    void DrawCanvas() {
        if (!canvas || canvas->Width() != width || canvas->Height() != height) {
            canvas = std::make_unique<RenderTarget>(width, height);
            ASSERT_TRUE(canvas->IsComplete()) << canvas->Problem();
            canvasShows.clear();
        }
        canvas->Bind();
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        skipping->Render(session->GetWorld(), width, height);
        if (skipping->LastDamage().kind != Kind::None) canvasShows = canvas->ReadPixels();
    }

    // The window shows a kept frame by copying the redrawn boxes of its back buffer to the screen (all of
    // it after a whole redraw); `screen` is what it shows, top row first.
    void Show(const FrameDamage& damage) {
        if (damage.kind == Kind::None) return;
        const std::vector<std::uint8_t> back = kept->ReadPixels();
        if (damage.kind == Kind::Full) {
            screen = back;
            return;
        }
        ASSERT_EQ(screen.size(), back.size()) << "a partial redraw after a resize";
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        for (const PixelBox& b : damage.boxes) {
            ASSERT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= width && b.y1 <= height) << "a box past the frame";
            for (int y = b.y0; y < b.y1; ++y) {
                const std::size_t at =
                    static_cast<std::size_t>(height - 1 - y) * row + static_cast<std::size_t>(b.x0) * 4;
                std::memcpy(screen.data() + at, back.data() + at, static_cast<std::size_t>(b.x1 - b.x0) * 4);
            }
        }
    }

    void ExpectSame(const char* what, const std::vector<std::uint8_t>& shown, const std::vector<std::uint8_t>& whole) {
        ASSERT_EQ(whole.size(), shown.size()) << what;
        if (std::memcmp(whole.data(), shown.data(), whole.size()) == 0) return;
        // Where the pixels differ, from the lower left, as a box.
        int differing = 0, left = width, right = -1, bottom = height, top = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                       static_cast<std::size_t>(x)) * 4;
                if (std::memcmp(whole.data() + i, shown.data() + i, 4) == 0) continue;
                ++differing;
                const int up = height - 1 - y;
                left = std::min(left, x), right = std::max(right, x);
                bottom = std::min(bottom, up), top = std::max(top, up);
            }
        failedStretch = stretch;
        ADD_FAILURE() << stretch << ", frame " << frame << " (redrawn " << KindName(partial->LastDamage().kind)
                      << "): " << what << " differs from a whole redraw in " << differing << " pixels, x " << left
                      << ".." << right << ", y " << bottom << ".." << top << " from the lower left";
    }

    // Clicks the button at `path` under the canvas ("PausePanel/ResumeButton"), as a tap does.
    void Click(const std::string& path) {
        SceneObject* object = session->GetWorld().Find("Canvas");
        for (std::size_t from = 0; object && from <= path.size();) {
            const std::size_t to = std::min(path.find('/', from), path.size());
            object = object->FindChild(path.substr(from, to - from));
            from = to + 1;
        }
        ASSERT_NE(object, nullptr) << path;
        ASSERT_NE(object->GetComponent<Button>(), nullptr) << path;
        EXPECT_TRUE(object->GetComponent<Button>()->Click()) << path;
    }

    std::function<void()> Stepper() {
        return [this] { Step(); };
    }

    std::unique_ptr<Session> session;
    std::unique_ptr<RenderTarget> kept;  // the partial renderer's framebuffer, kept between frames
    std::vector<std::uint8_t> screen;    // what the window shows of it
    std::unique_ptr<RenderTarget> canvas;  // the skipping renderer's framebuffer, cleared before each frame
    std::vector<std::uint8_t> canvasShows;  // its last drawn frame
    int width = kPlayWidth, height = kPlayHeight;
    std::map<std::string, Counts> counts;
    std::string stretch = "start", failedStretch;
    int every = 1;
    long frame = 0;

private:
    void ExpectKeptPathUsed() {
        if (counts.count(stretch) == 0) return;
        const Counts& c = counts[stretch];
        EXPECT_GT(c.partial + c.none, 0) << stretch << ": every frame was drawn whole, so no kept frame was checked";
    }
};

TEST_F(KeptPlay, HomeScreenSettingsResizeAndAPuzzleLevelWithItsPanels) {
    Open("home");
    if (HasFatalFailure()) return;
    Stretch("home screen");
    Frames(90);
    Stretch("home settings panel");
    Click("SettingsButton");
    Frames(20);
    Click("SettingsPanel/EffectsButton");
    Frames(10);
    Click("SettingsPanel/EffectsButton");
    Frames(10);
    Click("SettingsPanel/CloseButton");
    Frames(20);
    Stretch("home resized");
    width = 200, height = 360;
    Frames(20);
    width = kPlayWidth, height = kPlayHeight;
    Frames(20);

    Stretch("mode switch to the puzzle");
    HomeScreenPlayer home(session->GetWorld(), Stepper());
    ASSERT_TRUE(home.OpenMode("puzzle")) << home.Problem();
    Stretch("puzzle level, lost then won");
    PuzzleBot bot(session->GetWorld(), Stepper(), 1);
    const PuzzleBot::LevelReport report = bot.PlayLevel(true);
    EXPECT_TRUE(report.passed) << report.problem;
    EXPECT_EQ(report.number, 1) << "the first level, with its lesson";
    EXPECT_FALSE(report.lostWith.empty()) << "a wrong word was made first";
    Frames(30);

    Stretch("puzzle pause and settings");
    Click("PauseButton");
    Frames(20);
    Click("PausePanel/SettingsButton");
    Frames(20);
    Click("SettingsPanel/CloseButton");
    Frames(10);
    Click("PausePanel/ResumeButton");
    Frames(30);
}

TEST_F(KeptPlay, ARunLevelFromTouchToStartThroughATrapDeathToTheFinish) {
    Open("run");
    if (HasFatalFailure()) return;
    Stretch("run start screen");
    Frames(60);
    Stretch("run level 1, trap then finish");
    RunBot bot(session->GetWorld(), Stepper());
    const RunBot::LevelReport first = bot.PlayLevel(RunBot::Ending::Trap);
    EXPECT_TRUE(first.passed) << first.problem;
    EXPECT_EQ(first.lostBy, "trap");
    // Steps to climb and gaps to jump come on the next levels; every other frame is compared there.
    Stretch("run levels 2 to 4", 2);
    for (int level = 2; level <= 4; ++level) {
        const RunBot::LevelReport report = bot.PlayLevel(RunBot::Ending::Win);
        EXPECT_TRUE(report.passed) << "level " << level << ": " << report.problem;
    }
    EXPECT_GE(bot.LastLevel(), 4);
    Frames(30);
}

TEST_F(KeptPlay, ReducedMotionAHurriedPuzzleAndTheWayHomeAndIntoTheRun) {
    Open("home");
    if (HasFatalFailure()) return;
    Stretch("home, reduced motion on");
    Click("SettingsButton");
    Frames(5);
    Click("SettingsPanel/MotionButton");
    EXPECT_TRUE(session->GetWorld().Service<Motion>().Reduced());
    Frames(5);
    Click("SettingsPanel/CloseButton");
    Frames(20);
    Stretch("hurried puzzle, reduced motion");
    HomeScreenPlayer home(session->GetWorld(), Stepper());
    ASSERT_TRUE(home.OpenMode("puzzle")) << home.Problem();
    PuzzleBot bot(session->GetWorld(), Stepper(), 3);
    bot.SetHurry(true);
    for (bool loseFirst : {true, false}) {
        const PuzzleBot::LevelReport report = bot.PlayLevel(loseFirst);
        EXPECT_TRUE(report.passed) << report.problem;
    }
    Stretch("puzzle to home to run");
    Frames(10);
    Click("HomeButton");
    Frames(30);
    ASSERT_TRUE(home.OpenMode("run")) << home.Problem();
    Frames(60);
}

}  // namespace
