// HomeScreenPlayer - the home screen's path into a mode.
#include "app/bot/HomeScreenPlayer.h"

#include <vector>

#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "shell/HomeScreen.h"

namespace {
// Returns the first live HomeScreen among the world's components, or null when there is none; one
// no longer alive is passed over.
const HomeScreen* FindHomeScreen(World& world) {
    for (Component* c : world.AllComponents())
        if (const auto* home = dynamic_cast<const HomeScreen*>(c); home && home->IsAlive()) return home;
    return nullptr;
}
}  // namespace

bool HomeScreenPlayer::OpenMode(const std::string& build) {
    const HomeScreen* home = nullptr;
    // The check stores what it finds in `home`, so the result of the wait can be ignored: a null
    // pointer afterwards means the frames ran out.
    WaitUntil([&] { return (home = FindHomeScreen(world_)) != nullptr; }, kMaxWaitFrames);
    if (!home) return Fail("no home screen came up in " + std::to_string(kMaxWaitFrames) + " frames");
    std::string operation;
    if (build == home->puzzleBuild) operation = "PlayPuzzle";
    else if (build == home->runBuild) operation = "PlayRun";
    else return Fail("the home screen has no button for the build " + build);
    // Let the screen settle (its first frame lays out the buttons), then tap as a finger would.
    Step();
    std::vector<ObjectRef> roots;
    for (SceneObject* root : world_.Roots()) roots.push_back(root->Handle());
    // TapPanelButton takes pointers to handles. They are taken only once `roots` is full, because
    // a growing vector would move its elements and leave them dangling.
    std::vector<const ObjectRef*> shown;
    for (const ObjectRef& root : roots) shown.push_back(&root);
    if (!TapPanelButton(shown, operation)) return false;
    // The tap alone proves nothing; the mode counts as open when the running build carries its
    // name.
    if (!WaitUntil([&] { return world_.Scenes().Build().name == build; }, kMaxWaitFrames))
        return Fail("the home screen's " + operation + " button did not open the build " + build);
    problem_.clear();
    return true;
}
