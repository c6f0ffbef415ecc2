// RunContentRules - the run's rules across components and scenes.
#include "run/RunContentRules.h"

#include <cmath>
#include <vector>

#include "platform/content/ProblemSink.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/BuildManifest.h"
#include "run/Movement.h"
#include "run/WinConfetti.h"

namespace {

// Checks run content at two levels. LastLevelProblem weighs a level count against the build's
// scene list and returns the first problem as text, or nothing. CheckRunLevelScene inspects one
// loaded world and sends what it finds to the sink, going on after a problem so that one pass can
// list several. Live gives it typed lists of the components, and Number shapes the figures in its
// messages.
template <class T>
std::vector<T*> Live(World& world) {
    // The pointers are borrowed from the world, so the list must not outlive its components. The
    // cast also accepts types derived from T.
    std::vector<T*> found;
    for (Component* c : world.AllComponents())
        if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
    return found;
}

// Faster than this, one frame's step crosses whole platforms and the probes see nothing.
constexpr float kMaxRunSpeed = 100;

// std::to_string writes six decimals, so the zeros are cut from the end: 2.500000 becomes 2.5. The
// cut stops at the decimal point, which is dropped next, so 100.000000 becomes 100 and keeps its
// own zeros.
std::string Number(float v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

std::optional<std::string> LastLevelProblem(int lastLevel, const BuildManifest& build, bool everySceneReached) {
    if (lastLevel < 1)
        return "must be at least 1 (the level scenes are build indices 1 to lastLevel), found " + std::to_string(lastLevel);
    // The size is made signed before the subtraction, so an empty scene list gives -1 instead of
    // wrapping to a huge count, and the next test then refuses it. Six scenes give 5 levels: a
    // lastLevel of 7 is a problem, 5 fits.
    const int sceneLevels = static_cast<int>(build.scenes.size()) - 1;
    const std::string counted = "build \"" + build.name + "\" has " + std::to_string(sceneLevels) +
                                " level scene" + (sceneLevels == 1 ? "" : "s") + " after its start scene";
    if (lastLevel > sceneLevels) return "is " + std::to_string(lastLevel) + ", but " + counted;
    // Falling short is a problem only on request: with 5 level scenes a lastLevel of 3 passes
    // unless everySceneReached is set.
    if (everySceneReached && lastLevel < sceneLevels)
        return "is " + std::to_string(lastLevel) + ", but " + counted + "; the scenes past lastLevel are never played";
    return std::nullopt;
}

void CheckRunLevelScene(World& world, const std::string& file, ProblemSink& sink) {
    const auto movers = Live<Movement>(world);
    if (movers.empty()) sink.Report({file, "(scene)", "runner", "no object with Movement"});
    // The camera, the progress bar and the finish follow one runner; a second one runs on its own.
    if (movers.size() > 1)
        sink.Report({file, "(scene)", "runner", "one object with Movement is needed, found " + std::to_string(movers.size())});
    // The negated comparison also catches NaN, which would pass a plain test for 0 or less.
    // Infinity fails the upper limit.
    for (const Movement* m : movers)
        if (!(m->runSpeed > 0) || m->runSpeed > kMaxRunSpeed)
            sink.Report({file, m->Object().Name(), "runSpeed",
                         "must be above 0 and at most " + Number(kMaxRunSpeed) + " units a second, found " +
                             Number(m->runSpeed)});
    // Placements that are finite one by one can still add up past a float along a parent chain.
    for (Component* c : world.AllComponents()) {
        const Vec3 p = c->Object().Position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            sink.Report({file, c->Object().Name(), "position", "its place in the world is not a finite number"});
            // One report per scene is enough, since a broken parent would repeat the same problem
            // for its children.
            break;
        }
    }
    const auto confetti = Live<WinConfetti>(world);
    if (confetti.size() != 1)
        sink.Report({file, "(scene)", "WinConfetti", "one is needed, found " + std::to_string(confetti.size())});
    // Runs whatever the count was, so with two of them each place is still checked.
    for (const WinConfetti* c : confetti) {
        const Vec3 p = c->Object().Position();
        // All three axes must be near 0: (0, 0.5, 0) passes, while 0.00005 on each axis counts as
        // the origin.
        if (std::abs(p.x) < 1e-4f && std::abs(p.y) < 1e-4f && std::abs(p.z) < 1e-4f)
            sink.Report({file, c->Object().Name(), "position",
                         "the WinConfetti is at the world origin, which leaves the progress bar empty"});
    }
}
