// TempAnim - throws the direct children of its object out of the picture in one go: each flies from the
// children's common centre along one of eight directions in the x-y plane, spinning slowly.
//
//        \  |  /        a child left of and below the centre flies along (-1, -1) / sqrt 2;
//      --  (M)  --      one level with the centre in y flies straight along -x or +x;
//        /  |  \        one exactly on the centre stays where it is, but still spins.
//
// The resolution sequence calls YeetLetters once the word's object is made. The throw moves at yeetSpeed
// and lasts yeetDistance / yeetSpeed seconds (4 s with the defaults); the objects stop one frame's travel
// short of their end points and stay there.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldInstance.h"

class TempAnim : public Component {
public:
    // The thrower of the running scene, published when it is made; the next scene's replaces it.
    static inline WorldInstance<TempAnim> Instance;

    // --- Settings ---------------------------------------------------------------------------------
    float yeetSpeed = 5;      // speed of the throw, world units per second
    float rotSpeed = 5;       // spin of each thrown object, degrees per second
    float yeetDistance = 20;  // length of the throw, world units

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;

    // Throws the object's current direct children, each with its own animation controller disabled so
    // that it does not fight the throw. A second call starts a second throw beside a running one.
    void YeetLetters();
    // The throw of `objsToYeet`, reading this component's settings as it runs; start it on this
    // component (it stops when the component goes). Objects that are not alive when it starts take no
    // part; one destroyed during the throw is left out from then on.
    FrameSequence YeetOutwards(std::vector<ObjectRef> objsToYeet);

private:
    static FrameSequence Throw(Ref<TempAnim> self, std::vector<ObjectRef> objsToYeet);
};
