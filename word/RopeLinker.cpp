// RopeLinker - settings, the input gate and the touch handlers that build and release the chain.
#include "word/RopeLinker.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "morestuff/LayerSetField.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/feedback/Haptics.h"
#include "platform/input/TouchInput.h"
#include "platform/math/Quat.h"
#include "platform/physics/Physics.h"
#include "platform/view/Camera.h"
#include "word/Letter.h"
#include "word/WordManager.h"

void RopeLinker::Fields(FieldVisitor& v) {
    v.Field("ScaleMultiplier", ScaleMultiplier,
            {.tooltip = "Length factor of a rope line: spanning d it gets the local scale (1, 1, d * this)",
             .hasRange = true, .rangeMin = 1, .rangeMax = 10});
    Orvane::MoreStuff::LayerSetField(v, "letters", letters,
                                     {.tooltip = "The physics layers of the letter tiles, as a bit mask (256: layer 8)"});
    v.Field("stretchSpeed", stretchSpeed, {.tooltip = "Progress per second of the stretch"});
    v.Field("pullSpeed", pullSpeed, {.tooltip = "Progress per second of the pull into a row"});
    v.Field("scaleSpeed", scaleSpeed, {.tooltip = "Progress per second of the squash steps and of the wait for the word's object"});
    v.Field("flySpeed", flySpeed, {.tooltip = "Progress per second of the flight into the mouth"});
    v.Field("stretchRangeMultiplier", stretchRangeMultiplier, {.tooltip = "Factor on each tile's random stretch distance"});
    v.Field("rotateSpeed", rotateSpeed, {.tooltip = "Spin of the word's object, degrees per second"});
    v.Field("letterOffset", letterOffset, {.tooltip = "Spacing of the tiles in the pulled row, world units"});
    v.Field("wordCenter", wordCenter, {.tooltip = "Where the row of tiles forms and the word's object is made"});
    v.Field("mouthTarget", mouthTarget, {.tooltip = "Where the word's object flies to"});
    v.Field("smoke", smoke, {.tooltip = "The puff shown where the word's object is made"});
    v.Field("effectsSource", effectsSource, {.tooltip = "Plays the word's sound"});
    v.Field("stretchRange", stretchRange, {.tooltip = "Lowest (x) and highest (y) random stretch distance"});
}

void RopeLinker::OnCreate() { Instance = RefTo<RopeLinker>(); }

void RopeLinker::OnStart() {
    TouchInput::OnFingerDown.Subscribe(this, &RopeLinker::TouchInput_OnFingerDown);
    TouchInput::OnFingerUpdate.Subscribe(this, &RopeLinker::TouchInput_OnFingerUpdate);
    TouchInput::OnFingerUp.Subscribe(this, &RopeLinker::TouchInput_OnFingerUp);
}

void RopeLinker::OnDestroy() {
    TouchInput::OnFingerDown.Unsubscribe(this, &RopeLinker::TouchInput_OnFingerDown);
    TouchInput::OnFingerUpdate.Unsubscribe(this, &RopeLinker::TouchInput_OnFingerUpdate);
    TouchInput::OnFingerUp.Unsubscribe(this, &RopeLinker::TouchInput_OnFingerUp);
}

void RopeLinker::OnUpdate() {
    for (const Ref<Letter>& tile : lettersQ)
        if (Letter* l = tile.Get()) l->UpdateRope();
}

// --- Operations ----------------------------------------------------------------------------------

bool RopeLinker::CheckLetterHit(const Ray& ray, Ref<Letter>& tile) const {
    RayHit hit;
    if (!GetWorld().Service<Physics>().Raycast(ray, std::numeric_limits<float>::infinity(), letters, hit)) return false;
    Letter* found = hit.object ? hit.object->GetComponentInParent<Letter>() : nullptr;
    tile = found ? found->RefTo<Letter>() : Ref<Letter>();
    return tile.IsAlive();
}

void RopeLinker::ClearAll() {
    for (const Ref<Letter>& tile : lettersQ) {
        if (Letter* l = tile.Get()) {
            l->Deselect();
            l->ClearConnections();
            l->HideLine();
        }
    }
    if (Letter* last = lastLetter.Get()) last->HideLine();
    lastLetter.Reset();
    lettersQ.clear();
    guessStatus = -1;
}

float RopeLinker::randomStretch() const { return GetWorld().GetRandom().Range(stretchRange.x, stretchRange.y); }

// --- Touch ---------------------------------------------------------------------------------------

bool RopeLinker::InputClosed() const {
    if (guessStatus >= 0) return true;
    const WordManager* manager = WordManager::Instance.In(GetWorld()).Get();
    return manager && manager->Completed();
}

void RopeLinker::TouchInput_OnFingerDown(Finger& finger) {
    if (InputClosed()) return;
    Ref<Letter> tile;
    if (!CheckLetterHit(finger.GetRay(), tile)) return;
    GetWorld().Service<Haptics>().Play(HapticKind::LightImpact);
    tile->Select();
    lettersQ.push_back(tile);
    lastLetter = tile;
    tile->ShowLine();
    TraceLink(*tile, false);
}

void RopeLinker::TouchInput_OnFingerUpdate(Finger& finger) {
    if (InputClosed()) return;
    Letter* last = lastLetter.Get();
    if (!last) return;
    LayLineToFinger(*last, finger);

    Ref<Letter> next;
    if (!CheckLetterHit(finger.GetRay(), next)) return;
    if (next == lastLetter || std::find(lettersQ.begin(), lettersQ.end(), next) != lettersQ.end()) return;
    Link(*next);

    WordManager* manager = WordManager::Instance.In(GetWorld()).Get();
    if (!manager) return;
    currentWord = manager->GetWord(ChainArray());
    manager->HighlightHints(currentWord);
}

void RopeLinker::TouchInput_OnFingerUp(Finger&) {
    if (InputClosed()) return;
    const std::vector<Ref<Letter>> tiles = ChainArray();
    WordManager* manager = WordManager::Instance.In(GetWorld()).Get();
    if (manager) manager->ClearHints();
    if (Letter* last = lastLetter.Get()) last->StopHint();
    // Without a puzzle controller nothing is a listed word.
    bool listed = false;
    if (manager) listed = manager->IsWord(tiles, guessStatus);
    else guessStatus = -1;
    if (Trace& trace = GetWorld().GetTrace(); trace.Enabled())
        trace.Emit("puzzle_guess", {{"word", manager ? manager->GetWord(tiles) : std::string()}, {"status", guessStatus}});
    if (!listed) {
        ClearAll();
        return;
    }
    word = manager->GetWord(manager->LettersToSceneObjects(tiles));
    StartSequence(StretchAnimation(tiles));
}

void RopeLinker::LayLineToFinger(Letter& last, const Finger& finger) {
    SceneObject* line = last.RopeLine();
    const Camera* camera = Camera::Main(GetWorld());
    // The finger's depth is measured from the camera; without one there is no point to lay toward.
    if (!line || !camera) return;
    const Vec3 tilePosition = last.Object().Position();
    const float depth = Distance(camera->Object().Position(), tilePosition);
    const Vec3 fingerPoint = finger.GetWorldPosition(depth);
    const Vec3 span = fingerPoint - tilePosition;
    line->SetPosition(tilePosition + span * 0.5f);
    line->SetRotation(Quat::LookRotation(span.Normalized(), Vec3::Up()));
    line->SetLocalScale({1, 1, span.Length() * ScaleMultiplier});
}

void RopeLinker::Link(Letter& next) {
    Letter& last = *lastLetter;
    // A tile tied on both sides cannot take another rope (a second finger pressed on a tile in the
    // middle of the chain makes it the last tile); the new tile then joins untied, as a second finger's
    // tile does, instead of failing inside the touch handler.
    const bool canTie = !(last.leftConnected() && last.rightConnected());
    const ObjectRef p = canTie ? next.GetClosestFreeConnectPoint(last.Object()) : ObjectRef();
    const ObjectRef q = p ? last.Connect(p) : ObjectRef();
    last.Select();
    next.Select();
    GetWorld().Service<Haptics>().Play(HapticKind::LightImpact);
    next.StopHint();
    if (p && q) {
        next.MarkConnected(p, q, false);
        last.MarkConnected(q, p, true);
    }
    const Ref<Letter> nextRef = next.RefTo<Letter>();
    lettersQ.push_back(nextRef);
    lastLetter = nextRef;
    next.ShowLine();
    TraceLink(next, p && q);
}

void RopeLinker::TraceLink(const Letter& tile, bool tied) {
    if (Trace& trace = GetWorld().GetTrace(); trace.Enabled())
        trace.Emit("puzzle_link", {{"tile", tile.Object().Name()}, {"chain", lettersQ.size()}, {"tied", tied}});
}

std::vector<Ref<Letter>> RopeLinker::ChainArray() const { return {lettersQ.begin(), lettersQ.end()}; }
