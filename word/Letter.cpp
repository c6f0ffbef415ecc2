// Letter - selection look, ties, rope laying and the hint pulse of a letter tile.
#include "word/Letter.h"

#include <stdexcept>
#include <string>

#include "platform/anim/AnimController.h"
#include "platform/anim/Motion.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/visual/MeshRenderer.h"
#include "word/ObjectShown.h"
#include "word/Rope.h"
#include "word/RopeLinker.h"
#include "word/WordManager.h"

namespace {

constexpr float kSelectedOutline = 10;
constexpr float kDeselectedOutline = 0;
constexpr float kCalmSwell = 0.4f;  // share of the hint swell kept with reduced motion
constexpr float kCalmPace = 0.5f;   // and its pace

// The world position of a tie point; callers make sure the point is alive.
Vec3 PositionOf(const ObjectRef& point) { return point->Position(); }

}  // namespace

void Letter::Fields(FieldVisitor& v) {
    v.Field("hintScale", hintScale, {.tooltip = "The tile's local scale at the top of a hint pulse"});
    v.Field("originalScale", originalScale, {.tooltip = "The tile's normal local scale; a pulse starts from it and ends on it"});
    v.Field("scaleSpeed", scaleSpeed, {.tooltip = "Pulse progress per second: one swell or shrink lasts 1 / scaleSpeed s"});
}

void Letter::OnStart() {
    if (auto* a = Object().GetComponent<AnimController>()) anim = a->RefTo<AnimController>();
    if (auto* renderer = Object().GetComponentInChildren<MeshRenderer>()) material = renderer->OwnMaterial();
    if (auto* r = Object().GetComponentInChildren<Rope>(true)) rope = r->RefTo<Rope>();
    Deselect();
}

// --- Look ----------------------------------------------------------------------------------------

void Letter::Select() {
    SetOutline(kSelectedOutline);
    SetShown(ropeLoop(), true);
    ShowLine();
}

void Letter::Deselect() {
    SetOutline(kDeselectedOutline);
    SetShown(ropeLoop(), false);
    HideLine();
}

void Letter::ShowLine() { SetLineShown(true); }

void Letter::HideLine() { SetLineShown(false); }

void Letter::SetOutline(float width) {
    if (material) material->SetFloat(outlineWidth, width);
}

void Letter::SetLineShown(bool shown) {
    SetShown(ropeLine(), shown);
    if (rope) {
        SetShown(rope->KnotStart, shown);
        SetShown(rope->KnotEnd, shown);
    }
}

// --- Ties ----------------------------------------------------------------------------------------

ObjectRef Letter::GetClosestFreeConnectPoint(const SceneObject& otherLetter) const {
    return GetClosestFreeConnectPoint(otherLetter.Position());
}

ObjectRef Letter::GetClosestFreeConnectPoint(Vec3 from) const {
    if (rightConnected() && leftConnected()) return {};
    if (rightConnected()) return leftConnectPoint();
    if (leftConnected()) return rightConnectPoint();
    const ObjectRef left = leftConnectPoint(), right = rightConnectPoint();
    if (!left || !right) return left ? left : right;
    return Distance(from, PositionOf(left)) < Distance(from, PositionOf(right)) ? left : right;
}

ObjectRef Letter::Connect(const ObjectRef& otherConnectPoint) {
    if (leftConnected() && rightConnected()) {
        const SceneObject* other = otherConnectPoint.Get();
        const SceneObject* otherParent = other ? other->ParentPtr() : nullptr;
        throw std::logic_error(Object().Name() + " trying to connect with " + (otherParent ? otherParent->Name() : "") +
                               " but both left and right is already connected!");
    }
    ObjectRef own;
    if (leftConnected()) {
        own = rightConnectPoint();
    } else if (rightConnected()) {
        own = leftConnectPoint();
    } else {
        const ObjectRef left = leftConnectPoint(), right = rightConnectPoint();
        if (left && right && otherConnectPoint) {
            const Vec3 to = PositionOf(otherConnectPoint);
            own = Distance(PositionOf(left), to) > Distance(PositionOf(right), to) ? right : left;
        } else {
            own = left ? left : right;
        }
    }
    if (own && otherConnectPoint) LayRopeLine(PositionOf(own), PositionOf(otherConnectPoint));
    return own;
}

void Letter::MarkConnected(const ObjectRef& myConnectPoint, const ObjectRef& otherConnectPoint, bool isNext) {
    // Unset handles compare equal, so a missing point must not pass for a missing PointLeft.
    if (!myConnectPoint) return;
    if (myConnectPoint == leftConnectPoint()) {
        leftConnection = otherConnectPoint;
    } else if (myConnectPoint == rightConnectPoint()) {
        rightConnection = otherConnectPoint;
    } else {
        return;
    }
    if (isNext) {
        nextConnection = myConnectPoint;
        nextConnectPoint = otherConnectPoint;
    }
}

void Letter::ClearConnections() {
    leftConnection.Reset();
    rightConnection.Reset();
    nextConnection.Reset();
    nextConnectPoint.Reset();
}

void Letter::ForgetTie(const ObjectRef& otherConnectPoint) {
    if (!otherConnectPoint) return;
    if (leftConnection == otherConnectPoint) leftConnection.Reset();
    if (rightConnection == otherConnectPoint) rightConnection.Reset();
    if (nextConnectPoint == otherConnectPoint) {
        nextConnection.Reset();
        nextConnectPoint.Reset();
    }
}

void Letter::UpdateRope() {
    const SceneObject* far = nextConnectPoint.Get();
    const SceneObject* own = nextConnection.Get();
    if (!far || !own) return;
    LayRopeLine(far->Position(), own->Position());
}

Vec3 Letter::GetDirectionToNext() const {
    if (nextConnection && nextConnectPoint)
        return (PositionOf(nextConnection) - PositionOf(nextConnectPoint)).Normalized();
    if (const ObjectRef left = leftConnectPoint(); leftConnected() && left)
        return (PositionOf(leftConnection) - PositionOf(left)).Normalized();
    if (const ObjectRef right = rightConnectPoint(); rightConnected() && right)
        return (PositionOf(rightConnection) - PositionOf(right)).Normalized();
    return Vec3::Zero();
}

void Letter::LayRopeLine(Vec3 a, Vec3 b) {
    // Every tie is laid again each frame, mostly to the same ends: each handle is resolved once, and the
    // check whether the last lay still stands comes before any work.
    const Rope* parts = rope.Get();
    SceneObject* line = parts ? parts->RopeLine.Get() : nullptr;
    if (!line) return;
    const RopeLinker* linker = RopeLinker::Instance.In(GetWorld()).Get();
    const float multiplier = linker ? linker->ScaleMultiplier : RopeLinker::kDefaultScaleMultiplier;
    SceneObject* knotStart = parts->KnotStart.Get();
    SceneObject* knotEnd = parts->KnotEnd.Get();
    // The parts are siblings in the shipped tiles: their parent's inverse is worked out once, which is
    // what each SetPosition would work out again.
    const SceneObject* parent = line->ParentPtr();
    const bool siblings = (!knotStart || knotStart->ParentPtr() == parent) && (!knotEnd || knotEnd->ParentPtr() == parent);
    const std::uint64_t parentStamp = parent ? parent->PlacementStamp() : 0;
    if (siblings && laid_.known && a == laid_.a && b == laid_.b && multiplier == laid_.multiplier &&
        parentStamp == laid_.parentStamp && line->LocalPosition() == laid_.linePosition &&
        line->LocalRotation() == laid_.lineRotation && line->LocalScale() == laid_.lineScale &&
        (knotStart != nullptr) == laid_.knotStart && (!knotStart || knotStart->LocalPosition() == laid_.knotStartPosition) &&
        (knotEnd != nullptr) == laid_.knotEnd && (!knotEnd || knotEnd->LocalPosition() == laid_.knotEndPosition))
        return;

    // The parent's inverse stays right while its placement stamp does (the tiles of a moving row are
    // laid twice a frame, a still parent's every frame).
    if (parent && (!toParentKnown_ || toParentStamp_ != parentStamp)) {
        toParent_ = parent->WorldToLocal();
        toParentStamp_ = parentStamp;
        toParentKnown_ = true;
    }
    const auto placeAt = [&](SceneObject& part, Vec3 world) {
        if (parent && part.ParentPtr() == parent) part.SetLocalPosition(toParent_.MultiplyPoint(world));
        else part.SetPosition(world);
    };
    placeAt(*line, a + (b - a) * 0.5f);
    line->SetRotation(Quat::LookRotation((b - a).Normalized(), Vec3::Up()));
    line->SetLocalScale({1, 1, Distance(a, b) * multiplier});
    if (knotStart) placeAt(*knotStart, a);
    if (knotEnd) placeAt(*knotEnd, b);
    laid_ = {.known = siblings,
             .a = a,
             .b = b,
             .multiplier = multiplier,
             .parentStamp = parentStamp,
             .linePosition = line->LocalPosition(),
             .lineRotation = line->LocalRotation(),
             .lineScale = line->LocalScale(),
             .knotStart = knotStart != nullptr,
             .knotEnd = knotEnd != nullptr,
             .knotStartPosition = knotStart ? knotStart->LocalPosition() : Vec3{},
             .knotEndPosition = knotEnd ? knotEnd->LocalPosition() : Vec3{}};
}

Vec3 Letter::RopeAnchor() const {
    Vec3 anchor = Object().Position();
    if (const ObjectRef left = leftConnectPoint(); left) anchor.z = PositionOf(left).z;
    return anchor;
}

// --- Hint pulse ----------------------------------------------------------------------------------

void Letter::HintNext() {
    // A second pulse beside a running one would leave the first running for good once StopHint ends
    // the second, so the tile would never stop pulsing.
    if (hintRoutine) StopHint();
    WordManager* manager = WordManager::Instance.In(GetWorld()).Get();
    if (!manager) return;
    if (AnimController* a = anim.Get()) a->SetEnabled(false);
    hintRoutine = manager->StartSequence(HintNextRoutine(RefTo<Letter>()));
}

void Letter::StopHint() {
    if (!hintRoutine) return;
    if (AnimController* a = anim.Get()) a->SetEnabled(true);
    GetWorld().Sequences().Stop(hintRoutine);
    hintRoutine = {};
    Object().SetLocalScale(originalScale);
}

// The pulse runs on the puzzle controller, so it holds its tile weakly and ends once the tile is gone.
// With reduced motion the tile swells a part of the way, at half the pace.
FrameSequence Letter::HintNextRoutine(Ref<Letter> tile) {
    const Motion& motion = tile->GetWorld().Service<Motion>();
    const float swell = motion.Pick(1, kCalmSwell);
    const float pace = motion.Pick(1, kCalmPace);
    const auto top = [&tile, swell] { return tile->originalScale + (tile->hintScale - tile->originalScale) * swell; };
    Vec3 start = tile->originalScale;
    Vec3 end = top();
    int dir = 1;
    for (;;) {
        float t = 0;
        do {
            tile->Object().SetLocalScale(start + (end - start) * Mathf::Clamp01(t));
            co_await NextFrame{};
            if (!tile) co_return;
            t += tile->GetWorld().GetTime().DeltaTime() * tile->scaleSpeed * pace;
        } while (t < 1);
        dir = -dir;
        start = dir > 0 ? tile->originalScale : top();
        end = dir > 0 ? top() : tile->originalScale;
        co_await NextFrame{};
        if (!tile) co_return;
    }
}

ObjectRef Letter::ropeLoop() const { return rope ? rope->RopeLoop : ObjectRef(); }

ObjectRef Letter::ropeLine() const { return rope ? rope->RopeLine : ObjectRef(); }

ObjectRef Letter::leftConnectPoint() const { return rope ? rope->PointLeft : ObjectRef(); }

ObjectRef Letter::rightConnectPoint() const { return rope ? rope->PointRight : ObjectRef(); }

SceneObject* Letter::RopeLine() const { return ropeLine().Get(); }
