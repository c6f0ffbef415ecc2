// GradualUnlock - the walk over the steps that powers a start value level by level.
#include "morestuff/GradualUnlock.h"

#include <cmath>

namespace Orvane::MoreStuff {

int GradualUnlock::GetCurrentStep() const {
    int current = -1;
    for (std::size_t i = 0; i < unlockSteps.size() && unlockSteps[i].startLevel < level; ++i)
        current = static_cast<int>(i);
    return current;
}

bool GradualUnlock::IsMax() const { return maxLevel > 0 && level == maxLevel; }

BigNumber GradualUnlock::GetRewardAlphaNFor(int forLevel) const { return BigNumber(GetRewardDoubleFor(forLevel)); }
float GradualUnlock::GetRewardFloatFor(int forLevel) const { return static_cast<float>(GetRewardDoubleFor(forLevel)); }
double GradualUnlock::GetRewardDoubleFor(int forLevel) const {
    return GetDoubleFor(forLevel, reward_startValue, CoeffType::Reward);
}

BigNumber GradualUnlock::GetCostAlphaNFor(int forLevel) const { return BigNumber(GetCostDoubleFor(forLevel)); }
float GradualUnlock::GetCostFloatFor(int forLevel) const { return static_cast<float>(GetCostDoubleFor(forLevel)); }
double GradualUnlock::GetCostDoubleFor(int forLevel) const {
    return GetDoubleFor(forLevel, cost_startValue, CoeffType::Cost);
}

double GradualUnlock::GetDoubleFor(int forLevel, const BigNumber& startValue, CoeffType coeffType) const {
    BigNumber v = startValue;
    for (std::size_t i = 0; i < unlockSteps.size() && unlockSteps[i].startLevel <= forLevel; ++i) {
        const UnlockStep& step = unlockSteps[i];
        // 1 is a fixed point of powering: nudge it so that the steps can grow it.
        if (v.ToDouble() == 1.0) v = v + BigNumber(one_offset);

        const long long n = static_cast<long long>(forLevel) - step.startLevel;
        if (n < 1) continue;
        const bool last = i + 1 == unlockSteps.size();
        const double c = coeffType == CoeffType::Cost ? step.cost_coeff : step.reward_coeff;
        // One power per level, but no further than the level where the next step takes over.
        for (long long j = 0;; ++j) {
            if (!last && step.startLevel + j == unlockSteps[i + 1].startLevel) break;
            const BigNumber powered(std::pow(v.ToDouble(), c));
            // At a fixed point (0, 1, the largest number) the remaining powers of this step change nothing.
            const bool settled = powered == v;
            v = powered;
            if (j + 1 >= n || settled) break;
        }
    }
    return v.ToDouble();
}

}  // namespace Orvane::MoreStuff
