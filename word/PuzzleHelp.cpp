// PuzzleHelp - the hint and shuffle buttons.
#include "word/PuzzleHelp.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/feedback/Haptics.h"
#include "platform/ui/Label.h"
#include "word/Letter.h"
#include "word/RopeLinker.h"
#include "word/WordManager.h"

// Gives two helps: Hint reveals one more letter of the shortest correct word, and Shuffle moves
// the active tiles among their present places. Both first ask Idle, which needs an unfinished
// level with no word being linked, and then Ready, which compares that help's own last use with
// unscaled time. Shuffle relies on Idle for the manager and the tile list that it dereferences.
void PuzzleHelp::Fields(FieldVisitor& v) {
    v.Field("coolDownSeconds", coolDownSeconds, {.tooltip = "Real seconds after a use before the same help acts again"});
    v.Field("hintLabel", hintLabel, {.tooltip = "Shows the revealed letters of the hinted word"});
    v.Field("hintBox", hintBox, {.tooltip = "Shown once a hint was given"});
}

bool PuzzleHelp::Idle() const {
    const WordManager* manager = WordManager::Instance.In(GetWorld()).Get();
    const RopeLinker* linker = RopeLinker::Instance.In(GetWorld()).Get();
    if (!manager || !manager->LevelLetters() || manager->Completed()) return false;
    // A scene without a linker counts as idle; with one, the chain must be empty and GuessStatus
    // negative.
    return !linker || (linker->GuessStatus() < 0 && linker->Chain().empty());
}

bool PuzzleHelp::Ready(double lastUse) const { return GetWorld().GetTime().UnscaledTime() - lastUse >= coolDownSeconds; }

std::string PuzzleHelp::HintedWord() const {
    const WordManager* manager = WordManager::Instance.In(GetWorld()).Get();
    return manager ? manager->ShortestCorrectWord() : std::string();
}

std::string PuzzleHelp::HintText() const {
    if (revealed == 0) return {};
    const std::string word = HintedWord();
    std::string text;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (i > 0) text += ' ';
        // For "cat" with revealed at 2 the text becomes "c a _".
        text += i < static_cast<std::size_t>(revealed) ? word[i] : '_';
    }
    return text;
}

void PuzzleHelp::Hint() {
    if (!Idle() || !Ready(lastHint)) return;
    const std::string word = HintedWord();
    if (word.empty()) return;
    lastHint = GetWorld().GetTime().UnscaledTime();
    revealed = std::min(revealed + 1, static_cast<int>(word.size()));
    // Passes the letters before the newest revealed one: nothing on the first hint, "c" on the
    // second for "cat". Once the whole word is out, revealed stays at its length, so later hints
    // repeat the last one.
    if (WordManager* manager = WordManager::Instance.In(GetWorld()).Get())
        manager->HighlightHints(word.substr(0, static_cast<std::size_t>(revealed - 1)));
    if (Label* label = hintLabel.Get()) label->SetText(HintText());
    if (SceneObject* box = hintBox.Get()) box->SetActive(true);
    GetWorld().Service<Haptics>().Play(HapticKind::LightImpact);
    if (Trace& trace = GetWorld().GetTrace(); trace.Enabled())
        trace.Emit("puzzle_hint", {{"letters", HintText()}, {"revealed", revealed}});
    }

void PuzzleHelp::Shuffle() {
    if (!Idle() || !Ready(lastShuffle)) return;
    WordManager* manager = WordManager::Instance.In(GetWorld()).Get();
    std::vector<SceneObject*> tiles;
    for (const Ref<Letter>& tile : *manager->LevelLetters())
        if (Letter* t = tile.Get(); t && t->Object().ActiveInHierarchy()) tiles.push_back(&t->Object());
    // Leaves before lastShuffle is set, so a shuffle with nothing to swap starts no cool-down. It
    // also keeps the range for step below from being empty.
    if (tiles.size() < 2) return;
    lastShuffle = GetWorld().GetTime().UnscaledTime();
    manager->ClearHints();
    std::vector<Vec3> places;
    // All places are copied before a tile moves, because the last loop overwrites positions that
    // other tiles still have to take.
    for (const SceneObject* t : tiles) places.push_back(t->Position());
    // A rotation by a random step after a random order: no tile keeps its own cell.
    Random& random = GetWorld().GetRandom();
    std::vector<std::size_t> order(tiles.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    for (std::size_t i = order.size() - 1; i > 0; --i)
        std::swap(order[i], order[static_cast<std::size_t>(random.Range(0, static_cast<int>(i) + 1))]);
    const std::size_t step = static_cast<std::size_t>(random.Range(1, static_cast<int>(tiles.size())));
    // With three tiles, order 2, 0, 1 and step 1, tile 2 takes the place of tile 0, tile 0 that of
    // tile 1, and tile 1 that of tile 2.
    for (std::size_t i = 0; i < order.size(); ++i)
        tiles[order[i]]->SetPosition(places[order[(i + step) % order.size()]]);
    GetWorld().Service<Haptics>().Play(HapticKind::LightImpact);
    if (Trace& trace = GetWorld().GetTrace(); trace.Enabled()) trace.Emit("puzzle_shuffle", {{"tiles", tiles.size()}});
    }
