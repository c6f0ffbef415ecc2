// NPC - the character's faces and emotion parameter.
#include "word/NPC.h"

#include "platform/core/SceneObject.h"

namespace {
constexpr int kIdle = 0;
constexpr int kHappy = 1;
constexpr int kSad = 2;

void SetShown(const ObjectRef& face, bool shown) {
    if (SceneObject* o = face.Get()) o->SetActive(shown);
}
}  // namespace

void NPC::Fields(FieldVisitor& v) {
    v.Field("idleFace", idleFace, {.tooltip = "The face shown while idle"});
    v.Field("happyFace", happyFace, {.tooltip = "The face shown after a correct word"});
    v.Field("sadFace", sadFace, {.tooltip = "The face shown after an incorrect word"});
}

void NPC::OnStart() {
    Instance = RefTo<NPC>();
    AnimController* controller = Object().GetComponent<AnimController>();
    anim = controller ? controller->RefTo<AnimController>() : Ref<AnimController>();
    ShowLook(kIdle, true, false, false);
}

void NPC::Happy() { ShowLook(kHappy, false, true, false); }

void NPC::Sad() { ShowLook(kSad, false, false, true); }

void NPC::ShowLook(int value, bool idle, bool happy, bool sad) {
    if (AnimController* controller = anim.Get()) controller->SetInteger(emotion, value);
    SetShown(idleFace, idle);
    SetShown(happyFace, happy);
    SetShown(sadFace, sad);
}
