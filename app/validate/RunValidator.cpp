// RunValidator - loads each scene of the run build in a quiet world and runs the run's content rules.
#include "app/validate/RunValidator.h"

#include "app/Session.h"
#include "platform/content/ProblemSink.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "run/LevelManager.h"
#include "run/RunContentRules.h"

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

// Writes each problem as its line, in order with the lines of the scenes that did not load.
class LineSink final : public ProblemSink {
public:
    explicit LineSink(std::vector<std::string>& lines) : lines_(lines) {}
    void Report(ContentProblem p) override { lines_.push_back(p.Text()); }

private:
    std::vector<std::string>& lines_;
};

}  // namespace

RunValidator::RunValidator(std::filesystem::path contentRoot, std::filesystem::path generatedRoot)
    : root_(std::move(contentRoot)), generated_(std::move(generatedRoot)) {}

std::vector<std::string> RunValidator::Check(const std::string& build) {
    std::vector<std::string> problems;
    levels_ = 0;
    Session quiet(Session::Setup{.content = root_, .generated = generated_});
    if (!quiet.UseBuild(build)) return {quiet.Error()};
    World& world = quiet.GetWorld();
    SceneManager& scenes = world.Scenes();
    const std::vector<std::string> files = scenes.Build().scenes;
    if (files.size() < 2) return {"builds/" + build + ".json: (build): scenes: a start scene and at least one level are needed"};

    if (!scenes.LoadNow(0)) return {LoadProblem(world, files[0])};
    const LevelManager* level = LevelManager::Instance.In(world).Get();
    if (!level) return {files[0] + ": (scene): LevelManager: the start scene has no level controller"};
    LineSink found(problems);
    if (auto problem = LastLevelProblem(level->lastLevel, scenes.Build(), true))
        found.Report({files[0], level->Object().Name(), "lastLevel", *problem});
    const int sceneLevels = static_cast<int>(files.size()) - 1;

    for (int i = 1; i <= sceneLevels; ++i) {
        const std::string& file = files[static_cast<std::size_t>(i)];
        if (!scenes.LoadNow(i)) {
            problems.push_back(LoadProblem(world, file));
            continue;
        }
        ++levels_;
        CheckRunLevelScene(world, file, found);
    }
    return problems;
}
