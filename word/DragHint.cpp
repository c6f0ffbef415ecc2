// DragHint - the moving hand of the first levels.
#include "word/DragHint.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/anim/Motion.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/TouchInput.h"
#include "platform/view/Camera.h"
#include "word/Letter.h"
#include "word/WordManager.h"

// Offset drives the hand: it asks TilePoints for the tiles' screen positions, shows or hides the
// picture to match, and has TipAt turn the clock's seconds into a fingertip position. A finger
// event sets `touched`, which nothing here clears, so TilePoints gives no points from then on. The
// tile handles are kept between calls, while their positions are read afresh each time, and that
// is how the hand follows moving tiles.
void DragHint::Fields(FieldVisitor& v) {
    v.Field("lastLevel", lastLevel, {.tooltip = "The lesson runs on levels 1 to this"});
    v.Field("stepSeconds", stepSeconds, {.tooltip = "Real seconds from one tile to the next"});
    v.Field("restSeconds", restSeconds, {.tooltip = "Real seconds resting, half on the first tile and half on the last"});
    v.Field("tip", tip, {.tooltip = "Layout pixels from the rectangle's centre to the fingertip"});
    v.Field("picture", picture, {.tooltip = "The hand, shown while the lesson runs"});
}

void DragHint::OnCreate() { TouchInput::OnFingerDown.Subscribe(this, &DragHint::TouchInput_OnFingerDown); }

void DragHint::OnDestroy() { TouchInput::OnFingerDown.Unsubscribe(this, &DragHint::TouchInput_OnFingerDown); }

void DragHint::OnStart() {
    UiDrift::OnStart();
    // Hidden whatever the scene said, until there are tiles to show the way through.
    if (SceneObject* p = picture.Get()) p->SetActive(false);
    shown = false;
}

void DragHint::TouchInput_OnFingerDown(Finger&) {
    touched = true;
    Show(false);
}

void DragHint::Show(bool show) {
    // Applied before the early return, so the picture is put right even if something else switched
    // it; the trace is sent only on a change.
    if (SceneObject* p = picture.Get()) p->SetActive(show);
    if (show == shown) return;
    shown = show;
    if (Trace& trace = GetWorld().GetTrace(); trace.Enabled()) trace.Emit("puzzle_hand", {{"shown", show}});
}

float DragHint::Pace() const { return GetWorld().Service<Motion>().Pick(1, 0.5f); }

std::vector<Vec2> DragHint::TilePoints() {
    const WordManager* manager = WordManager::Instance.In(GetWorld()).Get();
    if (touched || !manager || manager->ActualLevel() > lastLevel || !manager->LevelLetters()) return {};
    // One dead handle discards the whole list, since a path with a gap would no longer spell the
    // word.
    const bool lost = std::any_of(tiles.begin(), tiles.end(), [](const Ref<Letter>& t) { return !t.IsAlive(); });
    if (tiles.empty() || lost) tiles = manager->TilesSpelling(manager->ShortestCorrectWord());
    const Camera* camera = Camera::Main(GetWorld());
    if (!camera || tiles.empty()) return {};
    std::vector<Vec2> points;
    for (const Ref<Letter>& t : tiles) {
        const Vec3 p = camera->WorldToScreenPoint(t->Object().Position());
        points.push_back({p.x, p.y});
    }
    return points;
}

// With three points and the default times, rest is 0.4, moving 1.2 and loop 2.0. At 1.3 seconds t
// is 0.9, so i is 1 and x and f are 0.5: halfway from the second tile to the third.
Vec2 DragHint::TipAt(const std::vector<Vec2>& points, double seconds) const {
    if (points.empty()) return {0, 0};
    const double rest = std::max(0.0f, restSeconds) / 2;
    const double step = std::max(0.0f, stepSeconds);
    const double moving = step * static_cast<double>(points.size() - 1);
    const double loop = 2 * rest + moving;
    // A loop of zero length would make fmod return NaN.
    if (loop <= 0 || points.size() == 1) return points.front();
    const double t = std::fmod(seconds, loop) - rest;
    if (t <= 0) return points.front();
    // With a step of zero, moving is zero too, so these two returns catch every t before the
    // division by step.
    if (t >= moving) return points.back();
    const std::size_t i = std::min(static_cast<std::size_t>(t / step), points.size() - 2);
    // Eased in and out on each stretch, as a finger slows onto a tile.
    const float x = static_cast<float>(t / step - static_cast<double>(i));
    const float f = x * x * (3 - 2 * x);
    return points[i] + (points[i + 1] - points[i]) * f;
}

std::optional<Vec2> DragHint::Offset(double seconds) {
    const std::vector<Vec2> points = TilePoints();
    if (points.empty()) {
        Show(false);
        return std::nullopt;
    }
    // Tested before Show sets the flag. `seconds` was read before the restart, so it is zeroed as
    // well, and the hand starts at rest on the first tile.
    if (!shown) RestartClock(), seconds = 0;
    Show(true);
    return OffsetToScreen(TipAt(points, seconds), tip);
}
