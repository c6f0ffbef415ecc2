// UnlockStep - one step of a GradualUnlock: from its start level on, each level powers the values.
#pragma once

#include "platform/core/Fields.h"

namespace Orvane::MoreStuff {

struct UnlockStep {
    int startLevel = 0;        // first level of the step
    double reward_coeff = 0;   // power applied to the reward per level within the step
    double cost_coeff = 0;     // power applied to the cost per level within the step

    UnlockStep() = default;
    UnlockStep(int firstLevel, double rewardCoeff, double costCoeff)
        : startLevel(firstLevel), reward_coeff(rewardCoeff), cost_coeff(costCoeff) {}

    void Fields(FieldVisitor& v) {
        v.Field("startLevel", startLevel);
        v.Field("reward_coeff", reward_coeff);
        v.Field("cost_coeff", cost_coeff);
    }
};

}  // namespace Orvane::MoreStuff
