// RunValidator - loads each scene of the run build in a quiet world and reads what it holds.
#include "app/validate/RunValidator.h"

#include <cmath>

#include "app/bot/PuzzleWorld.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "run/LevelManager.h"
#include "run/Movement.h"
#include "run/WinConfetti.h"

namespace {

// Why scene `file` did not load: the loader's error (which names file, object and field) without the
// scene manager's prefix, or a line of its own when the log says nothing.
std::string LoadProblem(World& world, const std::string& file) {
    const auto& lines = world.Log().Lines();
    if (lines.empty()) return file + ": (scene): load: the scene did not load";
    std::string line = lines.back();
    const std::string prefix = "SCENE: cannot load scene ";
    if (line.rfind(prefix, 0) == 0)
        if (const std::size_t colon = line.find(": ", prefix.size()); colon != std::string::npos) return line.substr(colon + 2);
    return file + ": (scene): load: " + line;
}

template <class T>
std::vector<T*> Live(World& world) {
    std::vector<T*> found;
    for (Component* c : world.AllComponents())
        if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
    return found;
}

std::string Number(float v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

RunValidator::RunValidator(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

std::vector<std::string> RunValidator::Check(const std::string& build) {
    std::vector<std::string> problems;
    levels_ = 0;
    PuzzleWorld quiet(root_, {}, 1);
    if (!quiet.UseBuild(build)) return {quiet.Error()};
    World& world = quiet.GetWorld();
    SceneManager& scenes = world.Scenes();
    const std::vector<std::string> files = scenes.Build().scenes;
    if (files.size() < 2) return {"builds/" + build + ".json: (build): scenes: a start scene and at least one level are needed"};

    if (!scenes.LoadNow(0)) return {LoadProblem(world, files[0])};
    const LevelManager* level = LevelManager::Instance.Get();
    if (!level) return {files[0] + ": (scene): LevelManager: the start scene has no level controller"};
    const int lastLevel = level->lastLevel;
    const int sceneLevels = static_cast<int>(files.size()) - 1;
    if (lastLevel != sceneLevels)
        problems.push_back(files[0] + ": " + level->Object().Name() + ": lastLevel: is " + std::to_string(lastLevel) +
                           " but the build lists " + std::to_string(sceneLevels) + " level scenes");

    for (int i = 1; i <= sceneLevels; ++i) {
        const std::string& file = files[static_cast<std::size_t>(i)];
        if (!scenes.LoadNow(i)) {
            problems.push_back(LoadProblem(world, file));
            continue;
        }
        ++levels_;
        const auto movers = Live<Movement>(world);
        if (movers.empty()) problems.push_back(file + ": (scene): runner: no object with Movement");
        for (const Movement* m : movers)
            if (!(m->runSpeed > 0))
                problems.push_back(file + ": " + m->Object().Name() + ": runSpeed: must be above 0, found " + Number(m->runSpeed));
        const auto confetti = Live<WinConfetti>(world);
        if (confetti.size() != 1)
            problems.push_back(file + ": (scene): WinConfetti: one is needed, found " + std::to_string(confetti.size()));
        for (const WinConfetti* c : confetti) {
            const Vec3 p = c->Object().Position();
            if (std::abs(p.x) < 1e-4f && std::abs(p.y) < 1e-4f && std::abs(p.z) < 1e-4f)
                problems.push_back(file + ": " + c->Object().Name() +
                                   ": position: the WinConfetti is at the world origin, which leaves the progress bar empty");
        }
    }
    return problems;
}
