// Monkey - the random choices of one frame: each finger presses, moves or lifts, then the world steps.
#include "app/bot/Monkey.h"

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/view/Screen.h"
#include "word/Letter.h"

Monkey::Monkey(World& world, std::uint64_t seed)
    : world_(world), random_(seed), fingers_{ScriptedTouch(world, 0), ScriptedTouch(world, 1), ScriptedTouch(world, 2)} {}

void Monkey::Frame() {
    for (int i = 0; i < kFingers; ++i) {
        ScriptedTouch& finger = fingers_[static_cast<std::size_t>(i)];
        // The first finger does most of the playing; the others come and go (a second hand, a palm).
        const double busy = i == 0 ? 1.0 : 0.15;
        if (!finger.IsPressed()) {
            if (Chance(0.08 * busy)) Press(finger);
        } else if (Chance(0.1)) {
            finger.Release();
        } else if (Chance(0.8)) {
            Move(finger);
        }
    }
    const float dt = FrameTime();
    world_.Step(dt);
    ++counts_.frames;
    counts_.seconds += dt;
}

void Monkey::LiftAll() {
    for (ScriptedTouch& finger : fingers_)
        if (finger.IsPressed()) finger.Release();
    world_.Step(ScriptedTouch::kFrameSeconds);
    ++counts_.frames;
    counts_.seconds += ScriptedTouch::kFrameSeconds;
}

float Monkey::FrameTime() {
    const double roll = std::uniform_real_distribution<double>(0, 1)(random_);
    if (roll < 0.9) return ScriptedTouch::kFrameSeconds;
    if (roll < 0.99) return std::uniform_real_distribution<float>(0.001f, 1.0f / 15)(random_);
    if (roll < 0.995) {
        ++counts_.hitches;
        return std::uniform_real_distribution<float>(0.25f, 2.0f)(random_);
    }
    return 0;  // a frame of no time, as a front-end may give after a pause
}

void Monkey::Press(ScriptedTouch& finger) {
    Vec2 at = AnyPoint();
    const double roll = std::uniform_real_distribution<double>(0, 1)(random_);
    if (roll < 0.3 && PickButton(at)) ++counts_.buttonPresses;
    else if (roll < 0.8 && PickTile(at)) ++counts_.tilePresses;
    finger.Press(at);
    ++counts_.presses;
}

void Monkey::Move(ScriptedTouch& finger) {
    Vec2 target;
    if (Chance(0.2) && PickTile(target)) {
        // Towards a tile, a few pixels at a time as a real drag would, so ropes link on the way.
        const Vec2 from = finger.Position();
        const Vec2 step = (target - from) * 0.35f;
        finger.MoveTo(from + step);
        return;
    }
    const float reach = Chance(0.1) ? 600.0f : 40.0f;
    std::uniform_real_distribution<float> jitter(-reach, reach);
    finger.MoveTo(finger.Position() + Vec2{jitter(random_), jitter(random_)});
}

bool Monkey::PickButton(Vec2& at) {
    std::vector<Button*> buttons;
    for (SceneObject* root : world_.Roots())
        for (Button* b : root->GetComponentsInChildren<Button>())
            if (b->Interactable()) buttons.push_back(b);
    if (buttons.empty()) return false;
    at = buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(random_)]->ScreenRect().Center();
    return true;
}

bool Monkey::PickTile(Vec2& at) {
    std::vector<Letter*> tiles;
    for (SceneObject* root : world_.Roots())
        for (Letter* l : root->GetComponentsInChildren<Letter>()) tiles.push_back(l);
    if (tiles.empty()) return false;
    const Letter* tile = tiles[std::uniform_int_distribution<std::size_t>(0, tiles.size() - 1)(random_)];
    const std::optional<Vec2> point = ScriptedTouch::ScreenPointOf(world_, tile->Object().Position());
    if (!point) return false;
    at = *point;
    return true;
}

Vec2 Monkey::AnyPoint() {
    const Screen& screen = world_.Service<Screen>();
    // A little past the edges too: a finger can slide off the screen.
    std::uniform_real_distribution<float> x(-20, static_cast<float>(screen.Width()) + 20);
    std::uniform_real_distribution<float> y(-20, static_cast<float>(screen.Height()) + 20);
    return {x(random_), y(random_)};
}
