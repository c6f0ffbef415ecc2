// CoeffType - which of a step's two powers GradualUnlock applies: the cost's or the reward's.
#pragma once

namespace Orvane::MoreStuff {

enum class CoeffType { Cost = 0, Reward = 1 };

}  // namespace Orvane::MoreStuff
