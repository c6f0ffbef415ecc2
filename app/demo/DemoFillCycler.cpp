// DemoFillCycler - a triangle wave of the fill amount in game time.
#include "app/demo/DemoFillCycler.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

// Adds up frame times and folds the sum into a phase from 0 to 1: with a period of 4 and a low of
// 0.1, second 1 gives phase 0.25, rise 0.5 and fill 0.55.
float DemoFillCycler::FillAt(float seconds, float period, float low) {
    float phase = std::fmod(seconds, period) / period;
    float rise = 1 - std::fabs(2 * phase - 1);
    return low + (1 - low) * rise;
}

void DemoFillCycler::OnUpdate() {
    elapsed_ += GetWorld().GetTime().DeltaTime();
    if (Image* image = Object().GetComponent<Image>()) image->SetFillAmount(FillAt(elapsed_, periodSeconds, minFill));
}
