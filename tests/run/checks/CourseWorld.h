// CourseWorld - a quiet world for the run's checks: box platforms, steps, traps and finish pads made in
// code, a level controller with win and lose panels (not yet playing), and a runner that walks forward
// along +z at 5 units per second, planted 0.5 above the ground, with the climb, jump, trap and finish
// checks set up so that a step of up to 0.5 is climbed and a gap of up to 3 is jumped.
//
//   side view      probe 2 of the climb (from 1.5 above, 0.8 ahead, down)
//                      |
//        runner o      v______ step top
//   climb probe 1 ->|__|       (0.3 below the runner, 0.6 forward)
//   ground ______________
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/PlatformRegistration.h"
#include "platform/anim/AnimController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/feedback/Haptics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/visual/ParticleEffect.h"
#include "run/CharAnim.h"
#include "run/FinishChecker.h"
#include "run/LevelManager.h"
#include "run/Movement.h"
#include "run/PlatformJump.h"
#include "run/RunRegistration.h"
#include "run/StairClimb.h"
#include "run/TrapChecker.h"
#include "run/WinConfetti.h"
#include "support/TestWorld.h"

// A binary fraction of a second: whole seconds and halves end on whole frames, and curve progress adds
// up exactly.
inline constexpr float kExactFrame = 1.0f / 32;

struct CourseWorld : TestWorld {
    static constexpr const char* kFile = "course.scene";
    static constexpr int kGround = 8;
    static constexpr int kTrap = 9;
    static constexpr float kFrame = 0.02f;

    LevelManager* level = nullptr;
    SceneObject* winPanel = nullptr;
    SceneObject* losePanel = nullptr;

    CourseWorld() {
        RegisterPlatformComponents(registry);
        RegisterRunComponents(registry);
        world.GetTrace().SetRecording(true);
        SceneObject& manager = world.CreateObject("Level");
        level = &manager.AddComponent<LevelManager>();
        winPanel = &world.CreateObject("WinPanel", &manager);
        losePanel = &world.CreateObject("LosePanel", &manager);
        winPanel->SetActive(false);
        losePanel->SetActive(false);
        level->winPanel = winPanel->Handle();
        level->losePanel = losePanel->Handle();
    }

    // A box collider centred at `center` with edge lengths `size`.
    SceneObject& Box(const std::string& name, Vec3 center, Vec3 size, int layer = kGround,
                     const std::string& tag = "Untagged") {
        SceneObject& o = world.CreateObject(name);
        o.SetPosition(center);
        o.SetLayer(layer);
        o.SetTag(tag);
        o.AddComponent<BoxCollider>().SetSize(size);
        return o;
    }
    // A platform 4 wide and 1 deep whose top is at `top`, from z0 to z1.
    SceneObject& Platform(const std::string& name, float z0, float z1, float top = 0, const std::string& tag = "Untagged") {
        return Box(name, {0, top - 0.5f, (z0 + z1) / 2}, {4, 1, z1 - z0}, kGround, tag);
    }
    // A trap block 1 x 1 x 1 standing on the ground at z, tagged "Trap" on the trap layer.
    SceneObject& Trap(float z, const std::string& tag = "Trap") { return Box("Trap", {0, 0.5f, z}, {1, 1, 1}, kTrap, tag); }

    // The runner at `position`, walking forward by itself and planted on the ground layer. With
    // `checks` it carries a StairClimb, a PlatformJump, a TrapChecker and a FinishChecker.
    SceneObject& Runner(Vec3 position = {0, 0.5f, 0}, bool checks = true) {
        SceneObject& r = world.CreateObject("Runner");
        r.SetPosition(position);
        Movement& m = r.AddComponent<Movement>();
        m.doMove = true;
        m.moveType = Movement::MoveType::Automatic;
        m.moveAxis = Movement::AffectedAxis::LocalZ;
        m.runSpeed = 5;
        m.plantY = true;
        m.slopeCheck.ray1data.offset = {0, 0.5f, 0};
        m.slopeCheck.ray1data.length = 3;
        m.slopeCheck.ray1data.layerMask = LayerSet::Of({kGround});
        if (!checks) return r;

        StairClimb& climb = r.AddComponent<StairClimb>();
        climb.climbCheck.ray1data.offset = {0, -0.3f, 0};
        climb.climbCheck.ray1data.length = 0.6f;
        climb.climbCheck.ray1data.layerMask = LayerSet::Of({kGround});
        climb.climbCheck.ray2data.offset = {0, 1.5f, 0.8f};
        climb.climbCheck.ray2data.length = 3;
        climb.climbCheck.ray2data.layerMask = LayerSet::Of({kGround});

        PlatformJump& jump = r.AddComponent<PlatformJump>();
        jump.jumpCheck.ray1data.offset = {0, 0.3f, 0.3f};
        jump.jumpCheck.ray1data.length = 1.5f;
        jump.jumpCheck.ray1data.layerMask = LayerSet::Of({kGround});
        jump.jumpCheck.ray2data.offset = {0, 2.5f, 3.5f};
        jump.jumpCheck.ray2data.length = 5;
        jump.jumpCheck.ray2data.layerMask = LayerSet::Of({kGround});

        TrapChecker& trap = r.AddComponent<TrapChecker>();
        trap.trapTag = "Trap";
        trap.trapLayers = LayerSet::Of({kTrap});

        FinishChecker& finish = r.AddComponent<FinishChecker>();
        finish.finishTag = "Finish";
        finish.rayLayers = LayerSet::Of({kGround});
        return r;
    }

    // Gives the runner an animation driver on a plain controller; returns the controller, which records
    // every parameter call.
    AnimController& Animate(SceneObject& runner) {
        AnimController& anim = runner.AddComponent<AnimController>();
        runner.AddComponent<CharAnim>().anim = anim.RefTo<AnimController>();
        return anim;
    }
    // How often the trigger `name` was set on `anim`.
    static int TriggersSet(const AnimController& anim, const char* name) {
        int n = 0;
        for (const AnimCall& c : anim.Calls())
            if (c.op == AnimOp::SetTrigger && c.parameterId == AnimController::StringToHash(name)) ++n;
        return n;
    }

    // A finish pad tagged "Finish" from z0 to z1 with its WinConfetti, whose effect is a child holding a
    // confetti ParticleEffect. Made the way a scene load makes it: settings first, then creation.
    SceneObject& FinishPad(float z0, float z1) {
        SceneObject& pad = world.CreateDormant("Finish", nullptr);
        pad.SetPosition({0, -0.5f, (z0 + z1) / 2});
        pad.SetLayer(kGround);
        pad.SetTag("Finish");
        static_cast<BoxCollider&>(world.AttachDormant(pad, std::make_unique<BoxCollider>())).SetSize({4, 1, z1 - z0});
        SceneObject& fx = world.CreateDormant("Confetti", &pad);
        static_cast<ParticleEffect&>(world.AttachDormant(fx, std::make_unique<ParticleEffect>())).shape =
            ParticleShape::Confetti;
        auto& confetti = static_cast<WinConfetti&>(world.AttachDormant(pad, std::make_unique<WinConfetti>()));
        confetti.winFx = fx.Handle();
        world.Activate({&pad});
        return pad;
    }

    // Builds and activates the root objects listed in `objectsJson` (a JSON array) as the course's scene
    // file; throws ContentError.
    std::vector<SceneObject*> Load(const std::string& objectsJson) { return TestWorld::Load(objectsJson, kFile); }

    void Play() { level->IsPlaying = true; }
    void Frames(int n, float seconds = kFrame) { TestWorld::Frames(n, seconds); }
    // Steps frames until `done` holds (at most `limit` frames); returns the frames stepped.
    template <class F>
    int FramesUntil(F done, int limit = 2000, float seconds = kFrame) {
        int n = 0;
        while (!done() && n < limit) {
            world.Step(seconds);
            ++n;
        }
        return n;
    }

    const std::vector<HapticKind>& Haptics() { return world.Service<::Haptics>().Recording()->Played(); }
    // The kinds of the trace lines beginning with "run_" other than the level's own, in order.
    std::string RunTrace() const {
        std::string out;
        for (const auto& line : const_cast<World&>(world).GetTrace().Lines()) {
            const std::string kind = line.value("event", "");
            if (kind.rfind("run_", 0) != 0 || kind == "run_level" || kind == "run_started") continue;
            out += (out.empty() ? "" : " ") + kind;
        }
        return out;
    }
};

// A haptics backend that writes down, with each pattern played, what `note` says about the world at
// that moment (where the runner stood, whether it was alive...).
class HapticsNotes final : public HapticsBackend {
public:
    struct Played {
        HapticKind kind;
        std::string note;
    };
    explicit HapticsNotes(std::function<std::string()> note) : note_(std::move(note)) {}
    void Play(HapticKind kind) override { played_.push_back({kind, note_()}); }
    const std::vector<Played>& Log() const { return played_; }

    // Installs one in `world` and returns it (the world owns it).
    static const HapticsNotes& Install(World& world, std::function<std::string()> note) {
        auto backend = std::make_unique<HapticsNotes>(std::move(note));
        const HapticsNotes& notes = *backend;
        world.Service<::Haptics>().SetBackend(std::move(backend));
        return notes;
    }

private:
    std::function<std::string()> note_;
    std::vector<Played> played_;
};

// Counts the raisings of the run's end and move signals in one world while it lives.
struct SignalCount {
    int climbStart = 0, climbEnd = 0, jumpStart = 0, jumpEnd = 0, trapHit = 0, finish = 0;
    World& world;
    explicit SignalCount(World& w) : world(w) {
        StairClimb::OnClimbStart.In(world).Subscribe(this, [this] { ++climbStart; });
        StairClimb::OnClimbEnd.In(world).Subscribe(this, [this] { ++climbEnd; });
        PlatformJump::OnJumpStart.In(world).Subscribe(this, [this] { ++jumpStart; });
        PlatformJump::OnJumpEnd.In(world).Subscribe(this, [this] { ++jumpEnd; });
        TrapChecker::OnTrapHit.In(world).Subscribe(this, [this] { ++trapHit; });
        FinishChecker::OnFinish.In(world).Subscribe(this, [this] { ++finish; });
    }
    ~SignalCount() {
        StairClimb::OnClimbStart.In(world).Unsubscribe(this);
        StairClimb::OnClimbEnd.In(world).Unsubscribe(this);
        PlatformJump::OnJumpStart.In(world).Unsubscribe(this);
        PlatformJump::OnJumpEnd.In(world).Unsubscribe(this);
        TrapChecker::OnTrapHit.In(world).Unsubscribe(this);
        FinishChecker::OnFinish.In(world).Unsubscribe(this);
    }
    SignalCount(const SignalCount&) = delete;
    SignalCount& operator=(const SignalCount&) = delete;
};
