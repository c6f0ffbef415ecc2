// TouchFixture - a quiet world with touch input and a recorder of every finger event of that world.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/TouchInput.h"

// One raised event with a copy of the finger as the handler saw it.
struct SeenFinger {
    std::string kind;  // "down", "update" or "up"
    Finger finger;
};

class FingerRecorder {
public:
    explicit FingerRecorder(World& world) : world_(world) {
        TouchInput::OnFingerDown.In(world_).Subscribe(this, &FingerRecorder::Down);
        TouchInput::OnFingerUpdate.In(world_).Subscribe(this, &FingerRecorder::Update);
        TouchInput::OnFingerUp.In(world_).Subscribe(this, &FingerRecorder::Up);
    }
    ~FingerRecorder() {
        TouchInput::OnFingerDown.In(world_).Unsubscribe(this, &FingerRecorder::Down);
        TouchInput::OnFingerUpdate.In(world_).Unsubscribe(this, &FingerRecorder::Update);
        TouchInput::OnFingerUp.In(world_).Unsubscribe(this, &FingerRecorder::Up);
    }
    FingerRecorder(const FingerRecorder&) = delete;
    FingerRecorder& operator=(const FingerRecorder&) = delete;

    // "down 0", "update 0", ... since the last call, and forgets them.
    std::vector<std::string> TakeKinds() {
        std::vector<std::string> out;
        for (const SeenFinger& s : seen) out.push_back(s.kind + " " + std::to_string(s.finger.Index()));
        seen.clear();
        return out;
    }

    std::vector<SeenFinger> seen;

private:
    World& world_;
    void Down(Finger& f) { seen.push_back({"down", f}); }
    void Update(Finger& f) { seen.push_back({"update", f}); }
    void Up(Finger& f) { seen.push_back({"up", f}); }
};

class TouchTest : public testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    TouchTest() { world.Log().SetEcho(false); }
    void Step() { world.Step(kDt); }

    World world;
    TouchInput& touch = world.Service<TouchInput>();
    FingerRecorder recorder{world};
};
