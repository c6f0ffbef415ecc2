// RopeLinkerResolution - the frame sequences that play a guessed word: stretch, pull, squash, and the
// word's object made, hung and flown into the mouth, then the reaction and the panel.
//
// Every timed loop advances t by the frame time times its speed after each frame and stops as soon as
// t reaches 1; the step for t = 1 is never applied, so the next sequence reads the tiles where the
// last step left them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "morestuff/MoreMaths.h"
#include "platform/anim/AnimController.h"
#include "platform/anim/Motion.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/feedback/Haptics.h"
#include "platform/math/Mat4.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/view/Camera.h"
#include "word/Letter.h"
#include "word/NPC.h"
#include "word/RopeLinker.h"
#include "word/TempAnim.h"
#include "word/WordManager.h"

namespace {

constexpr float kSpawnAt = 0.9f;        // phase A's progress after which the word's object is made
constexpr float kSmokeSeconds = 2;      // the smoke puff's lifetime
constexpr Vec3 kSquashed{0.1f, 1.2f, 1};
constexpr float kCalmFlightPace = 1.5f;  // the flight's pace with reduced motion

void PlayHaptic(World& world, HapticKind kind) { world.Service<Haptics>().Play(kind); }

}  // namespace

float RopeLinker::RowSpacing(std::size_t tiles) const {
    if (rowSpan <= 0 || tiles < 2) return letterOffset;
    return std::min(letterOffset, rowSpan / static_cast<float>(tiles - 1));
}

float RopeLinker::FrameTime() const { return GetWorld().GetTime().DeltaTime(); }

void RopeLinker::OpenMouthWhenDue(float secondsToLanding) {
    if (!(mouthOpenSeconds > 0) || secondsToLanding > mouthOpenSeconds) return;
    if (NPC* npc = NPC::Instance.In(GetWorld()).Get(); npc && !npc->MouthOpen()) npc->OpenMouth();
}

Vec3 RopeLinker::SettingPosition(const ObjectRef& object, const char* field) {
    if (const SceneObject* o = object.Get()) return o->Position();
    GetWorld().Log().Write(std::string("ROPELINKER: ") + Object().Name() + ": " + field +
                           " is not set; the world origin stands in for it");
    return Vec3::Zero();
}

void RopeLinker::PlaceTiles(const std::vector<Ref<Letter>>& tiles, float t) {
    // The tiles share their parent, which they do not move: its inverse, which each SetPosition would
    // work out again, is worked out once per parent and placement stamp.
    const SceneObject* inverted = nullptr;
    std::uint64_t invertedStamp = 0;
    Mat4 toParent;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        Letter* tile = tiles[i].Get();
        if (!tile) continue;
        SceneObject& object = tile->Object();
        const Vec3 to = Mathf::Lerp(startPositions[i], targetPositions[i], t);
        if (const SceneObject* above = object.ParentPtr()) {
            if (above != inverted || above->PlacementStamp() != invertedStamp) {
                toParent = above->WorldToLocal();
                inverted = above;
                invertedStamp = above->PlacementStamp();
            }
            object.SetLocalPosition(toParent.MultiplyPoint(to));
        } else {
            object.SetPosition(to);
        }
        tile->UpdateRope();
    }
}

void RopeLinker::ScaleGroup(const std::vector<Ref<Letter>>& tiles, Vec3 scale) {
    if (SceneObject* group = parent.Get()) group->SetLocalScale(scale);
    for (const Ref<Letter>& tile : tiles)
        if (Letter* l = tile.Get()) l->UpdateRope();
}

FrameSequence RopeLinker::StretchAnimation(std::vector<Ref<Letter>> tiles) {
    const std::size_t n = tiles.size();
    targetPositions.assign(n, Vec3{});
    startPositions.assign(n, Vec3{});
    stretchRanges.assign(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        stretchRanges[i] = randomStretch();
        const Letter* tile = tiles[i].Get();
        startPositions[i] = tile ? tile->Object().Position() : Vec3{};
        // An untied tile has no direction (zero) and stays where it is.
        const Vec3 direction = tile ? tile->GetDirectionToNext() : Vec3{};
        targetPositions[i] = startPositions[i] - direction * (stretchRangeMultiplier * stretchRanges[i]);
    }
    float t = 0;
    do {
        PlaceTiles(tiles, t);
        co_await NextFrame{};
        t += FrameTime() * stretchSpeed;
    } while (t < 1);
    PlayHaptic(GetWorld(), HapticKind::LightImpact);
    placing_ = StartSequence(PullAnimation(std::move(tiles)));
}

FrameSequence RopeLinker::PullAnimation(std::vector<Ref<Letter>> tiles) {
    const Vec3 center = SettingPosition(wordCenter, "wordCenter");
    const std::size_t n = tiles.size();
    const float spacing = RowSpacing(n);
    // Whole-number halving: an odd row sits half a spacing to the +x side of 0.
    float x = -(spacing * (static_cast<float>(n / 2) - 0.5f));
    startPositions.assign(n, Vec3{});
    targetPositions.assign(n, Vec3{});
    for (std::size_t i = 0; i < n; ++i) {
        const Letter* tile = tiles[i].Get();
        startPositions[i] = tile ? tile->Object().Position() : Vec3{};
        targetPositions[i] = {x, center.y, center.z};
        x += spacing;
    }
    float t = 0;
    do {
        PlaceTiles(tiles, t);
        co_await NextFrame{};
        t += FrameTime() * pullSpeed;
    } while (t < 1);
    PlayHaptic(GetWorld(), HapticKind::LightImpact);
    placing_ = StartSequence(ScaleDownAnimation(std::move(tiles)));
}

FrameSequence RopeLinker::ScaleDownAnimation(std::vector<Ref<Letter>> tiles) {
    const Vec3 start = Vec3::One();
    const Vec3 end = kSquashed;
    const WordManager* manager = WordManager::Instance.In(GetWorld()).Get();
    // A new root object at the origin: scaling it scales the tiles and their offsets from the origin.
    SceneObject& group = GetWorld().CreateObject("Word : " + (manager ? manager->GetWord(tiles) : std::string()));
    parent = group.Handle();
    for (const Ref<Letter>& tile : tiles)
        if (Letter* l = tile.Get()) l->Object().SetParent(&group, true);

    float t = 0;
    do {
        ScaleGroup(tiles, Mathf::Lerp(start, end, t));
        co_await NextFrame{};
        t += FrameTime() * scaleSpeed;
    } while (t < 1);
    PlayHaptic(GetWorld(), HapticKind::LightImpact);

    t = 0;
    do {
        ScaleGroup(tiles, Mathf::Lerp(end, start, t));
        co_await NextFrame{};
        t += FrameTime() * scaleSpeed;
    } while (t < 1);
    PlayHaptic(GetWorld(), HapticKind::LightImpact);

    // The group and its tiles stay hidden for the rest of the scene.
    if (SceneObject* g = parent.Get()) g->SetActive(false);
    co_await NextFrame{};
    StartSequence(SpawnAnimation());
}

FrameSequence RopeLinker::SpawnAnimation() {
    Vec3 start = Vec3::One();
    Vec3 end = Vec3::Zero();
    ObjectRef spawnedObj;
    bool spawned = false;
    float t = 0;

    // Phase A: the hidden group shrinks; this only times the making of the word's object.
    if (SceneObject* g = parent.Get()) g->SetLocalScale(Mathf::Lerp(start, end, t));
    co_await NextFrame{};
    for (;;) {
        if (!spawned && t > kSpawnAt) {
            spawnedObj = MakeWordObject();
            spawned = true;
        }
        t += FrameTime() * scaleSpeed;
        if (t >= 1) break;
        if (SceneObject* g = parent.Get()) g->SetLocalScale(Mathf::Lerp(start, end, t));
        co_await NextFrame{};
    }
    // A frame long enough to carry t from 0.9 or less to 1 or more skips the moment above; the object
    // is then made as phase A ends, so the hang and the flight always have it.
    if (!spawned) {
        spawnedObj = MakeWordObject();
        spawned = true;
    }
    t = 0;
    co_await NextFrame{};

    // Phase B: the hang, in frame time without a speed factor (a hurry's time scale reaches it).
    // With reduced motion the object flies straight to the mouth, and sooner.
    const Motion& motion = GetWorld().Service<Motion>();
    const float flight = flySpeed * motion.Pick(1, kCalmFlightPace);
    const float flightSeconds = flight > 0 ? 1 / flight : std::numeric_limits<float>::infinity();
    for (;;) {
        t += FrameTime();
        if (t >= hangSeconds) break;
        OpenMouthWhenDue(hangSeconds - t + flightSeconds);
        co_await NextFrame{};
    }
    start = spawnedObj ? spawnedObj->Position() : SettingPosition(wordCenter, "wordCenter");
    end = SettingPosition(mouthTarget, "mouthTarget");
    const Vec3 cp1 = start + (end - start) * 0.2f;
    const Vec3 cp2 = motion.Reduced() ? start + (end - start) * 0.9f
                                      : Vec3{start.x + (end.x - start.x) * 0.9f, start.y + (end.y - start.y) * 0.9f + 1, cp1.z};
    // Only this sequence moves the object from here on.
    if (spawnedObj)
        if (auto* anim = spawnedObj->GetComponent<AnimController>()) anim->SetEnabled(false);
    t = 0;
    Trace& trace = GetWorld().GetTrace();
    if (trace.Enabled()) trace.Emit("puzzle_flight", {{"word", word}, {"seconds", flightSeconds}});

    // Phase C: the flight along the curve, shrinking to nothing.
    do {
        if (SceneObject* o = spawnedObj.Get()) {
            o->SetPosition(Orvane::MoreStuff::MoreMaths::Blerp(start, end, cp1, cp2, t));
            const float shrink = flightShrinkPower == 1 ? t : std::pow(t, flightShrinkPower);
            o->SetLocalScale(Mathf::Lerp(Vec3::One(), Vec3::Zero(), shrink));
        }
        OpenMouthWhenDue((1 - t) * flightSeconds);
        co_await NextFrame{};
        t += FrameTime() * flight;
    } while (t < 1);

    // The landing; the reaction shuts the mouth.
    if (trace.Enabled()) trace.Emit("puzzle_landing", {{"word", word}});
    if (SceneObject* o = spawnedObj.Get(); o && hideAtLanding) o->SetActive(false);
    const WordManager* manager = WordManager::Instance.In(GetWorld()).Get();
    const Word* record = manager ? manager->GetWordObject(word) : nullptr;
    if (AudioSource* source = effectsSource.Get(); source && record && record->clip) source->PlayOneShot(*record->clip);
    NPC* npc = NPC::Instance.In(GetWorld()).Get();
    if (guessStatus == 1) {
        if (npc) npc->Happy();
        PlayHaptic(GetWorld(), HapticKind::Success);
    } else if (guessStatus == 0) {
        if (npc) npc->Sad();
        PlayHaptic(GetWorld(), HapticKind::Failure);
    } else if (npc) {
        npc->CloseMouth();
    }
    t = 0;
    co_await NextFrame{};

    // Phase D: the reaction hold, in frame time.
    for (;;) {
        t += FrameTime();
        if (t >= holdSeconds) break;
        co_await NextFrame{};
    }
    if (WordManager* m = WordManager::Instance.In(GetWorld()).Get()) {
        if (guessStatus == 1) m->CorrectGuess();
        else if (guessStatus == 0) m->IncorrectGuess();
    }
    if (SceneObject* o = spawnedObj.Get()) GetWorld().Destroy(*o);
    if (trace.Enabled()) trace.Emit("puzzle_resolved", {{"word", word}, {"status", guessStatus}});
    ClearAll();
}

FrameSequence RopeLinker::ShrinkLeftovers(std::vector<Ref<Letter>> chain) {
    const WordManager* manager = WordManager::Instance.In(GetWorld()).Get();
    if (!manager || !manager->LevelLetters()) co_return;
    std::vector<std::pair<ObjectRef, Vec3>> leftovers;  // each tile with the scale it shrinks from
    for (const Ref<Letter>& tile : *manager->LevelLetters())
        if (Letter* t = tile.Get(); t && std::find(chain.begin(), chain.end(), tile) == chain.end())
            leftovers.emplace_back(t->Object().Handle(), t->Object().LocalScale());
    float t = 0;
    do {
        for (const auto& [tile, from] : leftovers)
            if (SceneObject* o = tile.Get()) o->SetLocalScale(Mathf::Lerp(from, Vec3::Zero(), t));
        co_await NextFrame{};
        t += FrameTime() / leftoverSeconds;
    } while (t < 1);
    for (const auto& [tile, from] : leftovers)
        if (SceneObject* o = tile.Get()) o->SetActive(false);
}

ObjectRef RopeLinker::MakeWordObject() {
    World& world = GetWorld();
    PlayHaptic(world, HapticKind::LightImpact);
    const Vec3 center = SettingPosition(wordCenter, "wordCenter");
    if (smoke) {
        const Camera* camera = Camera::Main(world);
        const Vec3 away = camera && smokeBehind != 0 ? (center - camera->Object().Position()).Normalized() * smokeBehind : Vec3::Zero();
        world.Destroy(world.Spawn(*smoke, center + away, Quat::Identity()), kSmokeSeconds);
    }
    if (TempAnim* thrower = TempAnim::Instance.In(GetWorld()).Get()) thrower->YeetLetters();
    OnWordMade.Raise(world);

    const WordManager* manager = WordManager::Instance.In(GetWorld()).Get();
    const Word* record = manager ? manager->GetWordObject(word) : nullptr;
    if (!record || !record->prefab) return {};
    SceneObject& made = world.Spawn(*record->prefab, center, Quat::Identity());
    StartSequence(RotateSpawnedObject(made.Handle()));
    return made.Handle();
}

FrameSequence RopeLinker::RotateSpawnedObject(ObjectRef g) {
    while (g) {
        g->Rotate(Vec3::Up(), rotateSpeed * FrameTime(), Space::Self);
        co_await NextFrame{};
    }
}
