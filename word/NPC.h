// NPC - the puzzle's character: shows its idle, happy or sad face and tells its animation controller
// which emotion to play (integer parameter "emotion": 0 idle, 1 happy, 2 sad).
//
// It starts idle before its first frame, turns happy when a correct word lands in its mouth and sad when a
// listed incorrect one does; nothing turns it back within the scene. The faces and an AnimController on
// the same object come from the scene (content/anims/npc.json is a controller with the three states).
#pragma once

#include "platform/anim/AnimController.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldInstance.h"

class NPC : public Component {
public:
    // The character of the running scene, published before its first frame; the next scene's NPC
    // replaces it, nothing clears it.
    static inline WorldInstance<NPC> Instance;

    // --- Settings ---------------------------------------------------------------------------------
    ObjectRef idleFace;   // shown while idle
    ObjectRef happyFace;  // shown after a correct word
    ObjectRef sadFace;    // shown after an incorrect word

    void Fields(FieldVisitor& v) override;
    // Publishes Instance, finds the animation controller and shows the idle look.
    void OnStart() override;

    // Emotion 1, only the happy face shown.
    void Happy();
    // Emotion 2, only the sad face shown.
    void Sad();

    // The id of the animation parameter "emotion".
    int Emotion() const { return emotion; }
    // The animation controller on the same object, found before the first frame.
    const Ref<AnimController>& Anim() const { return anim; }

private:
    // Sets the parameter to `value` and shows exactly the faces asked for. Faces or a controller that the
    // scene does not provide are skipped.
    void ShowLook(int value, bool idle, bool happy, bool sad);

    Ref<AnimController> anim;
    int emotion = AnimController::StringToHash("emotion");
};
