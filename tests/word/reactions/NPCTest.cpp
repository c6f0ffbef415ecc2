// NPCTest - the character's look after each run of reactions (faces shown, the "emotion" parameter),
// publishing itself before its first frame, a scene that leaves out faces or the controller, and the
// character's controller file playing the matching states.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReactionTestWorld.h"
#include "platform/anim/AnimController.h"
#include "word/NPC.h"

namespace {

// A character with all three faces shown and an AnimController; the controller file is optional, and
// with `eating` it has an eating face too (shown, like the others, until its first frame).
std::string CharacterScene(const std::string& controller = "", bool eating = false) {
    // Without a file the AnimController still keeps its integers and its list of calls, which is
    // what the look tests read. The state tests need the file.
    const std::string anim = controller.empty() ? R"({ "type": "AnimController" })"
                                                : R"({ "type": "AnimController", "controller": ")" + controller + "\" }";
    // The Eating child exists in either form; `eating` decides whether the NPC is told of it. The
    // plain form can thus show that an unassigned face is not used.
    return R"([ { "name": "Character", "components": [ )" + anim + R"(,
                  { "type": "NPC", "idleFace": "Character/Idle", "happyFace": "Character/Happy",
                    "sadFace": "Character/Sad")" + (eating ? R"(, "eatingFace": "Character/Eating")" : "") + R"( } ],
                "children": [ { "name": "Idle" }, { "name": "Happy" }, { "name": "Sad" }, { "name": "Eating" } ] } ])";
}

// The world in `t` owns the object and its components; the three pointers just look into it.
// `anim` is null for a scene without an AnimController, so Emotion and Mouth may not be called
// there.
struct Character {
    ReactionTestWorld t;
    SceneObject* root = nullptr;
    NPC* npc = nullptr;
    AnimController* anim = nullptr;

    // Loads without running a frame, so a test can look at the character before its first frame
    // and must run one itself before expecting the idle look.
    explicit Character(const std::string& scene = CharacterScene()) {
        root = t.Load(scene).front();
        npc = root->GetComponent<NPC>();
        anim = root->GetComponent<AnimController>();
    }
    // Which faces are shown, as "idle happy sad" flags ("100": only idle).
    std::string Faces() const {
        std::string out;
        // Looks up all three children unchecked, so it suits scenes that still have each of them,
        // whether or not the NPC was given them.
        for (const char* name : {"Idle", "Happy", "Sad"}) out += root->FindChild(name)->ActiveSelf() ? '1' : '0';
        return out;
    }
    bool EatingShown() const { return root->FindChild("Eating")->ActiveSelf(); }
    int Emotion() const { return anim->GetInteger(AnimController::StringToHash("emotion")); }
    int Mouth() const { return anim->GetInteger(AnimController::StringToHash("mouth")); }
};

// Faces and controller must agree after each sequence: emotion 0 goes with idle, 1 with happy and
// 2 with sad. The last call alone decides, so happy then sad ends as "001" with 2.
TEST(NPC, ShowsTheLookOfItsLastReaction) {
    struct Case {
        const char* what;
        std::vector<void (NPC::*)()> calls;
        const char* faces;
        int emotion;
    };
    const Case cases[] = {
        {"idle from the first frame", {}, "100", 0},
        {"happy", {&NPC::Happy}, "010", 1},
        {"sad", {&NPC::Sad}, "001", 2},
        {"happy then sad", {&NPC::Happy, &NPC::Sad}, "001", 2},
        {"sad then happy", {&NPC::Sad, &NPC::Happy}, "010", 1},
        {"happy twice", {&NPC::Happy, &NPC::Happy}, "010", 1},
    };
    for (const Case& c : cases) {
        // A new world for each case, so no look carries over from the one before.
        Character k;
        EXPECT_EQ(k.Faces(), "111") << c.what << ": nothing changes before the first frame";
        // The first frame turns the "111" of the loaded scene into the idle look "100"; the
        // reactions start from there.
        k.t.Frames(1, 0.1f);
        for (auto call : c.calls) {
            (k.npc->*call)();
            k.t.Frames(2, 0.1f);
        }
        EXPECT_EQ(k.Faces(), c.faces) << c.what;
        EXPECT_EQ(k.Emotion(), c.emotion) << c.what;
    }
}

// The mouth is a second parameter beside the emotion. Opening hides the other faces but keeps the
// emotion number, which is how shutting finds its way back: sad, open, shut goes from 2 with mouth
// 1 to 2 with mouth 0, and the sad face returns.
TEST(NPC, OpensItsMouthWithAnEatingFaceAndTheNextReactionShutsIt) {
    struct Case {
        const char* what;
        std::vector<void (NPC::*)()> calls;
        const char* faces;  // idle happy sad
        bool eating;
        int mouth, emotion;
    };
    const Case cases[] = {
        {"open: only the eating face", {&NPC::OpenMouth}, "000", true, 1, 0},
        {"open twice: still open", {&NPC::OpenMouth, &NPC::OpenMouth}, "000", true, 1, 0},
        {"open then happy: shut, happy", {&NPC::OpenMouth, &NPC::Happy}, "010", false, 0, 1},
        {"open then sad: shut, sad", {&NPC::OpenMouth, &NPC::Sad}, "001", false, 0, 2},
        {"open then shut: idle again", {&NPC::OpenMouth, &NPC::CloseMouth}, "100", false, 0, 0},
        {"sad, open, shut: sad again", {&NPC::Sad, &NPC::OpenMouth, &NPC::CloseMouth}, "001", false, 0, 2},
        {"shut while shut changes nothing", {&NPC::Happy, &NPC::CloseMouth}, "010", false, 0, 1},
    };
    for (const Case& c : cases) {
        Character k(CharacterScene("", true));
        k.t.Frames(1, 0.1f);
        EXPECT_FALSE(k.EatingShown()) << c.what << ": hidden from the first frame";
        for (auto call : c.calls) {
            (k.npc->*call)();
            k.t.Frames(1, 0.1f);
        }
        EXPECT_EQ(k.Faces(), c.faces) << c.what;
        EXPECT_EQ(k.EatingShown(), c.eating) << c.what;
        // The NPC's own flag, the face and the controller's number are checked separately, as any
        // of the three could fall out of step.
        EXPECT_EQ(k.npc->MouthOpen(), c.eating) << c.what;
        EXPECT_EQ(k.Mouth(), c.mouth) << c.what;
        EXPECT_EQ(k.Emotion(), c.emotion) << c.what;
    }

    // Without an eating face the mouth never opens: the look and the controller stay as they were.
    Character plain;
    plain.t.Frames(1, 0.1f);
    // Counted after the first frame, which itself sends the idle emotion. An equal count later
    // shows that OpenMouth sent nothing, not even a value the controller already had.
    const std::size_t calls = plain.anim->Calls().size();
    plain.npc->OpenMouth();
    EXPECT_FALSE(plain.npc->MouthOpen());
    EXPECT_EQ(plain.Faces(), "100");
    EXPECT_EQ(plain.anim->Calls().size(), calls);
}

TEST(NPC, TakesTheParameterIdWhenMadeAndTheControllerBeforeItsFirstFrame) {
    Character k;
    EXPECT_EQ(k.npc->Emotion(), AnimController::StringToHash("emotion"));
    // The parameter id is there from construction, but the link to the controller stays empty
    // until the first frame, although the component is already on the same object.
    EXPECT_FALSE(k.npc->Anim().IsAlive());
    k.t.Frames(1, 0.1f);
    EXPECT_EQ(k.npc->Anim().Get(), k.anim);
    ASSERT_FALSE(k.anim->Calls().empty());
    // The idle emotion has to be the last call of the first frame in this scene without an eating
    // face; a further call placed after it would fail here. The recorded value is text, hence "0".
    EXPECT_EQ(k.anim->Calls().back().op, AnimOp::SetInteger);
    EXPECT_EQ(k.anim->Calls().back().parameterId, k.npc->Emotion());
    EXPECT_EQ(k.anim->Calls().back().value, "0");
}

TEST(NPC, PublishesItselfBeforeItsFirstFrameNotWhenMade) {
    Character first;
    first.t.Frames(1, 0.1f);
    ASSERT_EQ(NPC::Instance.In(first.t.world).Get(), first.npc);

    // Made while the first character is alive and published, so an instance shared between worlds
    // would show up at once as a living one.
    Character second;
    EXPECT_FALSE(NPC::Instance.In(second.t.world).IsAlive()) << "a new character is not published when it is made";
    second.t.Frames(1, 0.1f);
    EXPECT_EQ(NPC::Instance.In(second.t.world).Get(), second.npc);
    EXPECT_EQ(NPC::Instance.In(first.t.world).Get(), first.npc) << "each world keeps its own character";
    // No frame follows, so the published handle must read as gone as soon as the object is
    // destroyed.
    second.t.world.Destroy(*second.root);
    EXPECT_FALSE(NPC::Instance.In(second.t.world).IsAlive()) << "a destroyed character reads as gone, never dangling";
}

TEST(NPC, ReactsWithTheFacesAndControllerThatTheSceneProvides) {
    // No controller, no sad face: the other faces still switch and nothing breaks.
    Character k(R"([ { "name": "Character", "components": [
                         { "type": "NPC", "idleFace": "Character/Idle", "happyFace": "Character/Happy" } ],
                       "children": [ { "name": "Idle" }, { "name": "Happy" }, { "name": "Sad" } ] } ])");
    k.t.Frames(1, 0.1f);
    EXPECT_FALSE(k.npc->Anim().IsAlive());
    // The first frame hides Happy and keeps Idle, giving "101". Sad stays shown throughout, so its
    // flag is 1 in the two results below as well, and Sad() merely hides the other two.
    EXPECT_EQ(k.Faces(), "101") << "the sad face is not the character's, so it is left alone";
    k.npc->Happy();
    EXPECT_EQ(k.Faces(), "011");
    k.npc->Sad();
    EXPECT_EQ(k.Faces(), "001");

    Character faceGone;
    // Destroyed before the first frame, so the character starts with an assigned face that no
    // longer exists. The emotion is checked instead of the faces because Faces() needs the Happy
    // child.
    faceGone.t.world.Destroy(*faceGone.root->FindChild("Happy"));
    faceGone.t.Frames(1, 0.1f);
    faceGone.npc->Happy();
    EXPECT_EQ(faceGone.Emotion(), 1);
}

TEST(NPC, RegisteredWithItsReactionsAsOperations) {
    Character k;
    k.t.Frames(1, 0.1f);
    const ComponentRegistry::Type* type = k.t.registry.Find("NPC");
    ASSERT_NE(type, nullptr);
    // Operations are found by name and take the component itself. No frame runs between a call and
    // its check, so the faces switch within the call; a name that is not registered makes at()
    // throw and fails the test.
    type->operations.at("Sad")(*k.npc);
    EXPECT_EQ(k.Faces(), "001");
    type->operations.at("Happy")(*k.npc);
    EXPECT_EQ(k.Faces(), "010");
}

// States are sampled over time because a hop passes into the bob by itself while the lean and the
// gape hold. The hop lasts 0.7 s, so the samples at 0.1 s and 0.4 s fall inside it and the one at
// 0.9 s after it.
TEST(NPCController, PlaysIdleThenAHopIntoHappyOrALeanIntoSadWithAGapeBeforeEither) {
    struct Case {
        const char* what;
        std::vector<void (NPC::*)()> calls;  // 0.2 s apart
        std::vector<std::string> states;     // the state 0.1 s, 0.4 s and 0.9 s after the last call
    };
    const Case cases[] = {
        {"happy: a hop of 0.7 s, then the happy bob", {&NPC::Happy}, {"HappyHop", "HappyHop", "Happy"}},
        {"sad: a lean that holds", {&NPC::Sad}, {"SadLean", "SadLean", "SadLean"}},
        {"an open mouth gapes and holds", {&NPC::OpenMouth}, {"Gape", "Gape", "Gape"}},
        {"gape, then happy", {&NPC::OpenMouth, &NPC::Happy}, {"HappyHop", "HappyHop", "Happy"}},
        {"gape, then sad", {&NPC::OpenMouth, &NPC::Sad}, {"SadLean", "SadLean", "SadLean"}},
        {"gape, then shut: idle", {&NPC::OpenMouth, &NPC::CloseMouth}, {"Idle", "Idle", "Idle"}},
    };
    for (const Case& c : cases) {
        Character k(CharacterScene("npc", true));
        k.t.Frames(3, 0.1f);
        EXPECT_EQ(k.anim->CurrentState(), "Idle") << c.what;
        EXPECT_EQ(k.anim->Pose(), "bob") << c.what;
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            // The wait goes between calls and not after the last one, so the sample times count
            // from the last call.
            if (i > 0) k.t.Frames(2, 0.1f);
            (k.npc->*c.calls[i])();
        }
        std::vector<std::string> states;
        // Steps and not totals: 1, 3 and 5 frames of 0.1 s add up to 0.1, 0.4 and 0.9 s.
        for (int frames : {1, 3, 5}) {
            k.t.Frames(frames, 0.1f);
            states.push_back(k.anim->CurrentState());
        }
        EXPECT_EQ(states, c.states) << c.what;
    }

    Character k(CharacterScene("npc"));
    k.t.Frames(1, 0.1f);
    k.npc->Happy();
    // Ten frames are 1.0 s, past the 0.7 s hop, so sad arrives during the happy bob and not in
    // mid-hop.
    k.t.Frames(10, 0.1f);
    k.npc->Sad();
    k.t.Frames(1, 0.1f);
    EXPECT_EQ(k.anim->CurrentState(), "SadLean") << "sad after happy";
    EXPECT_EQ(k.anim->Pose(), "lean");
    k.npc->Happy();
    // One frame is enough to leave the lean, which would otherwise hold; happy enters through the
    // hop again, not straight into the bob.
    k.t.Frames(1, 0.1f);
    EXPECT_EQ(k.anim->CurrentState(), "HappyHop") << "happy after sad";
}

}  // namespace
