// NPC - the puzzle's character: shows its idle, happy or sad face and tells its animation controller
// which emotion to play (integer parameter "emotion": 0 idle, 1 happy, 2 sad).
//
// It starts idle before its first frame, turns happy when a correct word lands in its mouth and sad when a
// listed incorrect one does; nothing turns it back within the scene. The faces and an AnimController on
// the same object come from the scene (content/anims/npc.json is a controller with the three states).
//
// A scene may also give it an eating face (eatingFace, unset by default): OpenMouth shows only that face
// and sets the integer parameter "mouth" to 1, as the word's picture comes near; Happy, Sad or
// CloseMouth set it back to 0 and show the face of the emotion. Without an eating face OpenMouth changes
// nothing. Each change of the mouth writes a trace line "puzzle_mouth" {"open": true or false}.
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
    ObjectRef eatingFace; // shown while the mouth is open for the word's picture (optional)

    void Fields(FieldVisitor& v) override;
    // Publishes Instance, finds the animation controller and shows the idle look.
    void OnStart() override;

    // Emotion 1, only the happy face shown.
    void Happy();
    // Emotion 2, only the sad face shown.
    void Sad();
    // With an eating face: only it shown, "mouth" 1. Without one: nothing changes.
    void OpenMouth();
    // Back to the face of the current emotion, "mouth" 0; nothing changes while the mouth is shut.
    void CloseMouth();
    bool MouthOpen() const { return mouthOpen; }

    // The id of the animation parameter "emotion".
    int Emotion() const { return emotion; }
    // The id of the animation parameter "mouth".
    int Mouth() const { return mouth; }
    // The animation controller on the same object, found before the first frame.
    const Ref<AnimController>& Anim() const { return anim; }

private:
    // Sets the parameter to `value` and shows exactly the faces asked for (the mouth shut). Faces or a
    // controller that the scene does not provide are skipped.
    void ShowLook(int value, bool idle, bool happy, bool sad);
    void SetMouthParameter(bool open);

    Ref<AnimController> anim;
    int emotion = AnimController::StringToHash("emotion");
    int mouth = AnimController::StringToHash("mouth");
    int current = 0;  // the emotion last shown
    bool mouthOpen = false;
};
