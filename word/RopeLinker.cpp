// RopeLinker - settings, the input gate and the touch handlers that build and release the chain.
#include "word/RopeLinker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "morestuff/LayerSetField.h"
#include "platform/anim/Motion.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/feedback/Haptics.h"
#include "platform/input/TouchInput.h"
#include "platform/math/Quat.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Label.h"
#include "platform/view/Camera.h"
#include "word/Letter.h"
#include "word/WordManager.h"

// Builds a chain of tiles from finger events and decides at finger-up whether it is dropped or
// resolved. Finger-down appends a tile, finger-update lays the loose line and then links or
// unlinks, and finger-up has WordManager judge the chain. The handlers share lettersQ, lastLetter,
// which is kept equal to the chain's newest tile, and guessStatus, which closes the input from 0
// upwards. ClearAll brings all three back to their starting values. A dropped chain may shake on
// afterwards while the input is already open, so whatever moves tiles next has to end that shake
// first.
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
    v.Field("leftoverSeconds", leftoverSeconds, {.tooltip = "Seconds in which the tiles outside a resolved word shrink away (0: they stay)"});
    v.Field("letterOffset", letterOffset, {.tooltip = "Spacing of the tiles in the pulled row, world units"});
    v.Field("rowSpan", rowSpan, {.tooltip = "Longest pulled row, first tile's centre to last's (0: no limit)"});
    v.Field("wordCenter", wordCenter, {.tooltip = "Where the row of tiles forms and the word's object is made"});
    v.Field("mouthTarget", mouthTarget, {.tooltip = "Where the word's object flies to"});
    v.Field("smoke", smoke, {.tooltip = "The puff shown where the word's object is made"});
    v.Field("smokeBehind", smokeBehind, {.tooltip = "World units the puff stands behind the word's object, away from the camera"});
    v.Field("effectsSource", effectsSource, {.tooltip = "Plays the word's sound"});
    v.Field("stretchRange", stretchRange, {.tooltip = "Lowest (x) and highest (y) random stretch distance"});
    v.Field("hangSeconds", hangSeconds, {.tooltip = "Frame time the word's object hangs before its flight"});
    v.Field("holdSeconds", holdSeconds, {.tooltip = "Frame time the reaction shows before the panel"});
    v.Field("mouthOpenSeconds", mouthOpenSeconds,
            {.tooltip = "The character opens its mouth this much frame time before the word's object lands; 0: never"});
    v.Field("flightShrinkPower", flightShrinkPower,
            {.tooltip = "The flight scales the word's object by 1 - t^power: 1 shrinks it evenly, more keeps it large longer",
             .hasRange = true, .rangeMin = 0.1f, .rangeMax = 10});
    v.Field("hideAtLanding", hideAtLanding, {.tooltip = "Hide the word's object as it lands in the mouth"});
    v.Field("hurryTimeScale", hurryTimeScale,
            {.tooltip = "The world's time scale after a tap during a resolution; 1 ignores such taps",
             .hasRange = true, .rangeMin = 1, .rangeMax = 20});
    v.Field("rejectSeconds", rejectSeconds, {.tooltip = "Length of the shake of a chain that spells no word; 0 releases it unmoved"});
    v.Field("rejectAmplitude", rejectAmplitude, {.tooltip = "How far the tiles swing in that shake, world units"});
    v.Field("undoByDragBack", undoByDragBack, {.tooltip = "Dragging back onto the tile before the last unties the last"});
    v.Field("pickRadius", pickRadius, {.tooltip = "A dragging finger picks a tile within this distance of its centre; 0: anywhere on it"});
    v.Field("fingerLineFromTiePoint", fingerLineFromTiePoint,
            {.tooltip = "The line to the finger leaves from the last tile's free tie point nearer the finger"});
    v.Field("spelledLabel", spelledLabel, {.tooltip = "Shows the letters linked so far"});
    v.Field("spelledBox", spelledBox, {.tooltip = "Shown while the spelled label has letters"});
    v.Field("rejectClip", rejectClip, {.tooltip = "Played when a chain spells no listed word"});
}

void RopeLinker::OnCreate() { Instance = RefTo<RopeLinker>(); }

void RopeLinker::OnStart() {
    TouchInput::OnFingerDown.Subscribe(this, &RopeLinker::TouchInput_OnFingerDown);
    TouchInput::OnFingerUpdate.Subscribe(this, &RopeLinker::TouchInput_OnFingerUpdate);
    TouchInput::OnFingerUp.Subscribe(this, &RopeLinker::TouchInput_OnFingerUp);
}

void RopeLinker::OnDestroy() {
    // The time scale belongs to the world, so it would stay raised if this component went away in
    // the middle of a hurried resolution.
    EndHurry();
    TouchInput::OnFingerDown.Unsubscribe(this, &RopeLinker::TouchInput_OnFingerDown);
    TouchInput::OnFingerUpdate.Unsubscribe(this, &RopeLinker::TouchInput_OnFingerUpdate);
    TouchInput::OnFingerUp.Unsubscribe(this, &RopeLinker::TouchInput_OnFingerUp);
}

void RopeLinker::OnUpdate() {
    // While the resolution moves the chain's tiles, it lays every tie again after moving them, later in
    // this frame: a lay now would be overwritten whole.
    if (placing_ && GetWorld().Sequences().ResumesNow(placing_)) return;
    // A hidden tile gets no per-frame work, as an inactive object's components get none: the squashed
    // word's tiles stay in the chain, hidden, until the resolution lets it go, and laying their ropes
    // placed every part again each frame for nothing to see.
    for (const Ref<Letter>& tile : lettersQ)
        if (Letter* l = tile.Get(); l && l->Object().ActiveInHierarchy()) l->UpdateRope();
}

// --- Operations ----------------------------------------------------------------------------------

bool RopeLinker::CheckLetterHit(const Ray& ray, Ref<Letter>& tile) const {
    RayHit hit;
    if (!GetWorld().Service<Physics>().Raycast(ray, std::numeric_limits<float>::infinity(), letters, hit)) return false;
    // The collider may sit on a child of the tile, so the search climbs from the hit object to its
    // ancestors.
    Letter* found = hit.object ? hit.object->GetComponentInParent<Letter>() : nullptr;
    tile = found ? found->RefTo<Letter>() : Ref<Letter>();
    return tile.IsAlive();
}

void RopeLinker::ClearAll() {
    for (const Ref<Letter>& tile : lettersQ) {
        // A tile destroyed while in the chain resolves to null and is skipped.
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
    // The resolution ends through here, so a hurry ends with it. For a chain that was merely
    // dropped this does nothing.
    EndHurry();
    // Has to follow the clearing of lettersQ: the empty chain is what blanks the label and hides
    // its box.
    ShowSpelled();
}

void RopeLinker::Hurry() {
    // A second tap must not get through, or it would save the raised scale as the one to restore.
    // With a normal scale of 1 and a hurry of 4, the world would be left at 4.
    if (hurried || hurryTimeScale <= 1) return;
    Time& time = GetWorld().GetTime();
    scaleBeforeHurry = time.TimeScale();
    time.SetTimeScale(hurryTimeScale);
    hurried = true;
    if (Trace& trace = GetWorld().GetTrace(); trace.Enabled()) trace.Emit("puzzle_hurry", {{"scale", hurryTimeScale}});
}

void RopeLinker::EndHurry() {
    // ClearAll calls this at every release; without the test it would write an old saved scale
    // over whatever the world uses now.
    if (!hurried) return;
    hurried = false;
    GetWorld().GetTime().SetTimeScale(scaleBeforeHurry);
}

void RopeLinker::ShowSpelled() {
    Label* label = spelledLabel.Get();
    if (!label) return;
    const WordManager* manager = WordManager::Instance.In(GetWorld()).Get();
    // At finger-up guessStatus is set before this runs, so the letters of a listed word vanish as
    // its resolution starts, although its tiles are still in the chain.
    const bool linking = manager && !lettersQ.empty() && guessStatus < 0;
    label->SetText(linking ? manager->GetWord(ChainArray()) : std::string());
    if (SceneObject* box = spelledBox.Get()) box->SetActive(!label->Text().empty());
}

float RopeLinker::randomStretch() const { return GetWorld().GetRandom().Range(stretchRange.x, stretchRange.y); }

// --- Touch ---------------------------------------------------------------------------------------

bool RopeLinker::InputClosed() const {
    if (guessStatus >= 0) return true;
    const WordManager* manager = WordManager::Instance.In(GetWorld()).Get();
    return manager && manager->Completed();
}

void RopeLinker::TouchInput_OnFingerDown(Finger& finger) {
    // Comes before the gate, which returns for this same status. The touch may land anywhere, not
    // just on a tile.
    if (guessStatus >= 0) Hurry();
    if (InputClosed()) return;
    Ref<Letter> tile;
    if (!CheckLetterHit(finger.GetRay(), tile)) return;
    GetWorld().Service<Haptics>().Play(HapticKind::LightImpact);
    tile->Select();
    // Appended with no tie, whether it is the first tile or one pressed by a second finger. From
    // here on the loose line leaves this tile.
    lettersQ.push_back(tile);
    lastLetter = tile;
    tile->ShowLine();
    TraceLink(*tile, false);
    ShowSpelled();
    OnTileLinked.Raise(GetWorld());
}

void RopeLinker::TouchInput_OnFingerUpdate(Finger& finger) {
    if (InputClosed()) return;
    Letter* last = lastLetter.Get();
    // No chain has been started, for example because the finger came down beside the tiles;
    // sliding onto one does not start it.
    if (!last) return;
    // Laid before the picking, which often returns early, so the line follows the finger in frames
    // that add no tile as well.
    LayLineToFinger(*last, finger);

    Ref<Letter> next;
    if (!PickAlongDrag(finger, next)) return;
    if (next == lastLetter) return;
    // In a chain C, A, T the size is 3 and index 1 is A: coming back to A unties T, while coming
    // back to C does not count as an undo.
    const bool backOntoPrevious = lettersQ.size() >= 2 && next == lettersQ[lettersQ.size() - 2];
    if (undoByDragBack && backOntoPrevious) {
        UnlinkLast();
    } else {
        // A tile can be linked by dragging only once. With undoByDragBack off, this is also what
        // makes passing back over the previous tile do nothing.
        if (std::find(lettersQ.begin(), lettersQ.end(), next) != lettersQ.end()) return;
        Link(*next);
    }

    // Reached only after a link or an unlink, so the label, currentWord and the hints are renewed
    // when the chain changes and not at every finger move.
    ShowSpelled();
    WordManager* manager = WordManager::Instance.In(GetWorld()).Get();
    if (!manager) return;
    currentWord = manager->GetWord(ChainArray());
    manager->HighlightHints(currentWord);
}

bool RopeLinker::PickAlongDrag(const Finger& finger, Ref<Letter>& tile) const {
    // Without a radius only the finger's present position is tested, not the path that led to it.
    if (pickRadius <= 0) return CheckLetterHit(finger.GetRay(), tile);
    const Camera* camera = Camera::Main(GetWorld());
    if (!camera) return false;
    const Vec2 from = finger.LastScreenPosition();
    const Vec2 to = finger.ScreenPosition();
    // Samples a few pixels apart, so a fast finger does not jump over a tile's centre between frames.
    constexpr float kSamplePixels = 6;
    // A move of 20 pixels gives ceil(20 / 6) = 4 steps of 5 pixels. A resting finger still gets
    // one step, which avoids a division by zero and tests its present position.
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from).Length() / kSamplePixels)));
    for (int i = 1; i <= steps; ++i) {
        const Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        Ref<Letter> hit;
        // The last tile is where the path starts; the tile wanted is the next one it reaches.
        if (!CheckLetterHit(camera->ScreenPointToRay(p), hit) || hit == lastLetter) continue;
        const Vec3 centre = hit->Object().Position();
        // The depth is taken along the camera's forward axis and the pixel is converted at that
        // depth, so the finger is compared with the centre at the centre's own depth and not where
        // the ray met the collider.
        const float depth = Dot(centre - camera->Object().Position(), camera->Object().Forward());
        const Vec3 point = camera->ScreenToWorldPoint(Vec3{p.x, p.y, depth});
        // A miss here goes on to the next sample, since the finger may come nearer to the same
        // tile's centre further along the path.
        if (Distance(point, centre) > pickRadius) continue;
        tile = hit;
        // The first tile reached wins, so one update links or unlinks at most one tile.
        return true;
    }
    return false;
}

void RopeLinker::UnlinkLast() {
    Letter* last = lastLetter.Get();
    // The first tile has none before it to fall back to, so it stays until the chain is released.
    if (!last || lettersQ.size() < 2) return;
    lettersQ.pop_back();
    Letter* previous = lettersQ.back().Get();
    if (previous) {
        // Link records a tie on both tiles. The previous tile has to drop its record too, or its
        // point would still count as taken; both points of the removed tile are passed because
        // which one was used is not looked up.
        for (const ObjectRef& own : {last->leftConnectPoint(), last->rightConnectPoint()})
            if (own) previous->ForgetTie(own);
    }
    last->ClearConnections();
    last->Deselect();
    last->HideLine();
    last->StopHint();
    // The previous tile becomes the end of the chain again, and its line is shown to follow the
    // finger.
    lastLetter = lettersQ.back();
    if (previous) previous->ShowLine();
    GetWorld().Service<Haptics>().Play(HapticKind::LightImpact);
    if (Trace& trace = GetWorld().GetTrace(); trace.Enabled())
        trace.Emit("puzzle_unlink", {{"tile", last->Object().Name()}, {"chain", lettersQ.size()}});
    OnTileUnlinked.Raise(GetWorld());
}

void RopeLinker::TouchInput_OnFingerUp(Finger&) {
    if (InputClosed()) return;
    // A copy, because ClearAll empties lettersQ while the shake and the resolution still need the
    // tiles.
    const std::vector<Ref<Letter>> tiles = ChainArray();
    WordManager* manager = WordManager::Instance.In(GetWorld()).Get();
    if (manager) manager->ClearHints();
    if (Letter* last = lastLetter.Get()) last->StopHint();
    // Without a puzzle controller nothing is a listed word.
    bool listed = false;
    // IsWord also sets guessStatus: 1 for a correct word and 0 for a listed incorrect one, either
    // of which closes the input, and -1 for any other text.
    if (manager) listed = manager->IsWord(tiles, guessStatus);
    else guessStatus = -1;
    ShowSpelled();
    if (Trace& trace = GetWorld().GetTrace(); trace.Enabled())
        trace.Emit("puzzle_guess", {{"word", manager ? manager->GetWord(tiles) : std::string()}, {"status", guessStatus}});
    if (!listed) {
        // A single tile drops without a shake, so a mere tap on a tile is not answered as a wrong
        // word.
        const bool rejected = rejectSeconds > 0 && tiles.size() > 1;
        if (rejected) StartReject(tiles);
        ClearAll();
        // Lifting a finger that never touched a tile also comes here; with an empty chain no event
        // is raised.
        if (!tiles.empty()) OnChainReleased.Raise(GetWorld(), rejected);
        return;
    }
    // The shake of an earlier chain may still be running. Its tiles go home first, or it would
    // keep setting positions against the stretch.
    StopReject();
    // `manager` is not null here, since `listed` becomes true only through it.
    word = manager->GetWord(manager->LettersToSceneObjects(tiles));
    // The handle is kept so that OnUpdate can leave the ropes alone in frames where this sequence
    // lays them itself.
    placing_ = StartSequence(StretchAnimation(tiles));
    if (leftoverSeconds > 0) StartSequence(ShrinkLeftovers(tiles));
}

void RopeLinker::StartReject(const std::vector<Ref<Letter>>& tiles) {
    // Has to come before the homes are recorded. A tile that belongs at x = 2 but is caught at 2.1
    // in mid-swing would otherwise take 2.1 as its home and stay there.
    StopReject();
    for (const Ref<Letter>& tile : tiles)
        if (const Letter* l = tile.Get()) rejectHomes.emplace_back(tile, l->Object().Position());
    GetWorld().Service<Haptics>().Play(HapticKind::LightImpact);
    if (AudioSource* source = effectsSource.Get(); source && rejectClip) source->PlayOneShot(*rejectClip);
    if (Trace& trace = GetWorld().GetTrace(); trace.Enabled())
        trace.Emit("puzzle_rejected", {{"tiles", rejectHomes.size()}});
    rejectRoutine = StartSequence(RejectAnimation());
}

void RopeLinker::StopReject() {
    // The sequence is stopped before the tiles are put back, so no later step can move them off
    // again. With no shake running, the homes are empty and the whole call changes nothing.
    if (rejectRoutine) StopSequence(rejectRoutine);
    rejectRoutine = {};
    for (const auto& [tile, home] : rejectHomes)
        if (Letter* l = tile.Get()) l->Object().SetPosition(home);
    rejectHomes.clear();
}

// With reduced motion the shake is one small swing in half the time.
FrameSequence RopeLinker::RejectAnimation() {
    constexpr float kTwoPi = 6.2831853f;
    const Motion& motion = GetWorld().Service<Motion>();
    const float swings = motion.Pick(3, 1);  // full side-to-side swings over the shake
    const float seconds = rejectSeconds * motion.Pick(1, 0.5f);
    const float amplitude = rejectAmplitude * motion.Pick(1, 0.3f);
    float t = 0;
    while (t < seconds) {
        const float progress = t / seconds;
        // A sine that fades in a straight line to nothing. With amplitude 0.15 and 3 swings,
        // progress 1/12 is the first peak: sin(pi / 2) * (1 - 1/12) * 0.15 = 0.1375.
        const float offset = amplitude * std::sin(kTwoPi * swings * progress) * (1 - progress);
        // The offset is added to the recorded home and not to the present position, so rounding
        // and uneven frames cannot make a tile drift.
        for (const auto& [tile, home] : rejectHomes)
            if (Letter* l = tile.Get()) l->Object().SetPosition(home + Vec3{offset, 0, 0});
        co_await NextFrame{};
        t += FrameTime();
    }
    // The last step drawn lies somewhere before the end and may leave an offset, so the tiles are
    // set exactly home.
    for (const auto& [tile, home] : rejectHomes)
        if (Letter* l = tile.Get()) l->Object().SetPosition(home);
    rejectHomes.clear();
    // Forgets the finished sequence, so that a later StopReject has nothing to stop.
    rejectRoutine = {};
}

void RopeLinker::LayLineToFinger(Letter& last, const Finger& finger) {
    SceneObject* line = last.RopeLine();
    const Camera* camera = Camera::Main(GetWorld());
    // The finger's depth is measured from the camera; without one there is no point to lay toward.
    if (!line || !camera) return;
    const Vec3 anchor = last.RopeAnchor();
    const float depth = Distance(camera->Object().Position(), anchor);
    const Vec3 fingerPoint = finger.GetWorldPosition(depth);
    // The finger's point has to be known first, as it decides which free tie point is nearer. When
    // the option is off or no point comes back, the line leaves from the anchor.
    const ObjectRef point = fingerLineFromTiePoint ? last.GetClosestFreeConnectPoint(fingerPoint) : ObjectRef();
    last.LayRopeLine(point ? point->Position() : anchor, fingerPoint);
}

void RopeLinker::Link(Letter& next) {
    // Needs a living last tile; the finger-update handler has checked that before it calls.
    Letter& last = *lastLetter;
    // A tile tied on both sides cannot take another rope (a second finger pressed on a tile in the
    // middle of the chain makes it the last tile); the new tile then joins untied, as a second finger's
    // tile does, instead of failing inside the touch handler.
    const bool canTie = !(last.leftConnected() && last.rightConnected());
    // The new tile offers its free point nearer the last tile, and the last tile then answers with
    // its own end of the tie. If either is missing, neither tile is marked, so no tie is recorded
    // on one side only.
    const ObjectRef p = canTie ? next.GetClosestFreeConnectPoint(last.Object()) : ObjectRef();
    const ObjectRef q = p ? last.Connect(p) : ObjectRef();
    last.Select();
    next.Select();
    GetWorld().Service<Haptics>().Play(HapticKind::LightImpact);
    next.StopHint();
    if (p && q) {
        // Each tile gets its own point first and the other's second, which is why the two calls
        // swap p and q.
        next.MarkConnected(p, q, false);
        last.MarkConnected(q, p, true);
    }
    const Ref<Letter> nextRef = next.RefTo<Letter>();
    // The tile joins even when it could not be tied: the word is read from the order of the chain,
    // not from the ropes.
    lettersQ.push_back(nextRef);
    lastLetter = nextRef;
    next.ShowLine();
    TraceLink(next, p && q);
    OnTileLinked.Raise(GetWorld());
}

void RopeLinker::TraceLink(const Letter& tile, bool tied) {
    // Both callers append the tile first, so the chain length written already counts it.
    if (Trace& trace = GetWorld().GetTrace(); trace.Enabled())
        trace.Emit("puzzle_link", {{"tile", tile.Object().Name()}, {"chain", lettersQ.size()}, {"tied", tied}});
}

// A snapshot of the handles in chain order, which later changes to lettersQ do not touch.
std::vector<Ref<Letter>> RopeLinker::ChainArray() const { return {lettersQ.begin(), lettersQ.end()}; }
