// DemoClickCounter - the count, its label and log line, the tone and the haptic pattern of a click.
#include "app/demo/DemoClickCounter.h"

#include <array>

#include "app/demo/DemoTone.h"
#include "platform/audio/Audio.h"
#include "platform/core/World.h"
#include "platform/feedback/Haptics.h"

namespace {
// A click raises the count first, and the label, log line and haptic then work from the new value.
// OnCreate builds the tone once, so it must run before Count uses it.
constexpr std::array kPatterns = {HapticKind::LightImpact, HapticKind::MediumImpact, HapticKind::Success,
                                  HapticKind::Failure};
constexpr float kToneVolume = 0.4f;
}  // namespace

void DemoClickCounter::OnCreate() {
    tone_ = std::make_shared<const AudioClip>(MakeDemoTone("demo-click", 660, 0.09f));
    Show();
}

void DemoClickCounter::Count() {
    ++clicks_;
    Show();
    World& world = GetWorld();
    world.Log().Write("DEMO: clicks " + std::to_string(clicks_));
    world.Service<Audio>().Play(*tone_, kToneVolume);
    // Click 1 takes pattern 0, click 4 pattern 3, and click 5 is back at pattern 0.
    world.Service<Haptics>().Play(kPatterns[static_cast<std::size_t>(clicks_ - 1) % kPatterns.size()]);
}

void DemoClickCounter::Show() {
    if (Label* l = label.Get()) l->SetText("Clicks: " + std::to_string(clicks_));
}
