// NPC - the character's faces and emotion parameter.
#include "word/NPC.h"

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "word/ObjectShown.h"

namespace {
// Switches between face objects and mirrors the choice into integer animation parameters. OnStart,
// Happy, Sad and CloseMouth go through ShowLook, which records the emotion in current and shuts
// the mouth. OpenMouth bypasses it and leaves current alone, so that CloseMouth can bring the same
// emotion back.
constexpr int kIdle = 0;
constexpr int kHappy = 1;
constexpr int kSad = 2;
}  // namespace

void NPC::Fields(FieldVisitor& v) {
    v.Field("idleFace", idleFace, {.tooltip = "The face shown while idle"});
    v.Field("happyFace", happyFace, {.tooltip = "The face shown after a correct word"});
    v.Field("sadFace", sadFace, {.tooltip = "The face shown after an incorrect word"});
    v.Field("eatingFace", eatingFace,
            {.tooltip = "The face shown while the mouth is open for the word's picture; unset: the mouth never opens"});
}

void NPC::OnStart() {
    Instance = RefTo<NPC>();
    AnimController* controller = Object().GetComponent<AnimController>();
    anim = controller ? controller->RefTo<AnimController>() : Ref<AnimController>();
    ShowLook(kIdle, true, false, false);
}

void NPC::Happy() { ShowLook(kHappy, false, true, false); }

void NPC::Sad() { ShowLook(kSad, false, false, true); }

void NPC::OpenMouth() {
    // The mouthOpen test keeps repeated calls from writing a second trace line.
    if (mouthOpen || !eatingFace.Get()) return;
    mouthOpen = true;
    SetMouthParameter(true);
    SetShown(idleFace, false);
    SetShown(happyFace, false);
    SetShown(sadFace, false);
    SetShown(eatingFace, true);
}

void NPC::CloseMouth() {
    if (!mouthOpen) return;
    // If Sad ran before OpenMouth, current is still 2, so just sadFace comes back.
    ShowLook(current, current == kIdle, current == kHappy, current == kSad);
}

void NPC::SetMouthParameter(bool open) {
    if (AnimController* controller = anim.Get()) controller->SetInteger(mouth, open ? 1 : 0);
    if (Trace& trace = GetWorld().GetTrace(); trace.Enabled()) trace.Emit("puzzle_mouth", {{"open", open}});
}

void NPC::ShowLook(int value, bool idle, bool happy, bool sad) {
    current = value;
    // The mouth parameter is reset only if the mouth was open, so a plain change of emotion writes
    // no puzzle_mouth line. The eating face is hidden below in either case.
    if (mouthOpen) {
        mouthOpen = false;
        SetMouthParameter(false);
    }
    if (AnimController* controller = anim.Get()) controller->SetInteger(emotion, value);
    SetShown(idleFace, idle);
    SetShown(happyFace, happy);
    SetShown(sadFace, sad);
    SetShown(eatingFace, false);
}
