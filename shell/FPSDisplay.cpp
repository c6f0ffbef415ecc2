// FPSDisplay - smoothing, the text and its band.
#include "shell/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "platform/core/World.h"
#include "platform/math/Rgba.h"
#include "platform/ui/UiService.h"
#include "platform/view/Screen.h"

namespace {
constexpr float kSmoothing = 0.1f;
constexpr Rgba kTextColor{0, 0, 0.5f, 1};
}  // namespace

void FPSDisplay::OnUpdate() { deltaTime += (GetWorld().GetTime().UnscaledDeltaTime() - deltaTime) * kSmoothing; }

void FPSDisplay::OnGui() {
    const Screen& screen = GetWorld().Service<Screen>();
    const int w = screen.Width();
    const int h = screen.Height();
    const int s = h * 2 / 100;
    // Screen pixels start at the lower left, so the top band starts at h - s.
    const PixelRect band{0, static_cast<float>(h - s), static_cast<float>(w), static_cast<float>(s)};
    GetWorld().Service<UiService>().DrawLabel(band, ReadoutText(deltaTime), TextAlignment::UpperLeft, static_cast<float>(s),
                                              kTextColor);
}

std::string FPSDisplay::ReadoutText(float deltaTime) {
    // printf rounds ties to even; the read-out rounds them away from zero, so the rounding is done here.
    const double ms = std::round(static_cast<double>(deltaTime * 1000.0f) * 10.0) / 10.0;
    const double fps = std::round(static_cast<double>(1.0f / deltaTime));
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", ms, fps);
    return text;
}
