// GradualUnlock - the cost and the reward of a level, grown from start values by powers per level.
#pragma once

#include <vector>

#include "morestuff/CoeffType.h"
#include "morestuff/UnlockStep.h"
#include "platform/core/Fields.h"
#include "platform/numbers/BigNumber.h"

namespace Orvane::MoreStuff {

// Held in its owner's settings. From each step's start level on, every further level raises the
// previous value to the step's power, at most until the next step begins; the last step has no end.
// The steps must be sorted by strictly increasing startLevel; nothing here checks them.
class GradualUnlock {
public:
    double one_offset = 0.1;           // added to a value of exactly 1 before a step powers it
    BigNumber reward_startValue;       // the reward before any step
    BigNumber cost_startValue;         // the cost before any step
    std::vector<UnlockStep> unlockSteps;
    int level = 1;                     // the owner's current level (GetCurrentStep, IsMax)
    int maxLevel = 0;                  // the highest level; 0 or less: none

    void Fields(FieldVisitor& v) {
        v.Field("one_offset", one_offset, {.tooltip = "Added to a startValue if it's 1, only for calculating next levels."});
        v.Field("reward_startValue", reward_startValue);
        v.Field("cost_startValue", cost_startValue);
        v.Field("unlockSteps", unlockSteps);
        v.Field("level", level);
        v.Field("maxLevel", maxLevel, {.tooltip = "The last level that the unlock can reach. None if <= 0."});
    }

    // The index of the step whose powers produced the value of `level`, or -1 when no step has powered
    // it yet (no steps, or `level` at or below the first step's start level). A level equal to a step's
    // start level belongs to the step before it, since that step's last power reaches it; a level above
    // the last start level belongs to the last step.
    int GetCurrentStep() const;
    // Whether `level` is the highest level (never when maxLevel is 0 or less).
    bool IsMax() const;

    BigNumber GetRewardAlphaNFor(int forLevel) const;
    float GetRewardFloatFor(int forLevel) const;
    double GetRewardDoubleFor(int forLevel) const;
    BigNumber GetCostAlphaNFor(int forLevel) const;
    float GetCostFloatFor(int forLevel) const;
    double GetCostDoubleFor(int forLevel) const;

private:
    double GetDoubleFor(int forLevel, const BigNumber& startValue, CoeffType coeffType) const;
};

}  // namespace Orvane::MoreStuff
