// PuzzleBot - scripted play of puzzle levels through the same input paths a player's finger takes.
#include "app/bot/PuzzleBot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "app/bot/DragClearance.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"
#include "word/Letter.h"
#include "word/LevelCatalogue.h"
#include "word/LevelWords.h"
#include "word/RopeLinker.h"
#include "word/WordManager.h"

namespace {

// The letter a tile carries, read from its name as the puzzle reads it ("CartoonFont_A(Clone)": 'A');
// 0 for an object that is not a tile.
char TileLetter(const Letter& tile) {
    const std::string& name = tile.Object().Name();
    const std::size_t prefix = WordManager::OBJ_PREFIX.size();
    // The name must be longer than the prefix, not just start with it, so that name[prefix] is a
    // real character.
    if (name.size() <= prefix || name.compare(0, prefix, WordManager::OBJ_PREFIX) != 0) return 0;
    return name[prefix];
}

// The cast matters: std::toupper is undefined for negative values, which a plain char may hold.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool Contains(const std::vector<Ref<Letter>>& tiles, const Letter* tile) {
    return std::any_of(tiles.begin(), tiles.end(), [&](const Ref<Letter>& t) { return t.Get() == tile; });
}

}  // namespace

// The seed feeds only the choice among a level's correct words in PlayLevel; the drags themselves
// use no random numbers.
PuzzleBot::PuzzleBot(World& world, std::function<void()> step, std::uint64_t seed)
    : ScriptedPlayer(world, std::move(step)), random_(seed) {}

// The manager that WaitForLevel last accepted, not whichever is current in the world: after a
// reload this stays the old one until WaitForLevel runs again. Null after a wait that failed.
WordManager* PuzzleBot::Manager() const { return played_.Get(); }

const LevelWords* PuzzleBot::CurrentLevel() const {
    WordManager* wm = Manager();
    return wm ? wm->CurrentLevel() : nullptr;
}

// Waits for a manager other than the one last played, with its tiles laid out and a live rope
// linker. Comparing with `played_` keeps the bot from taking up the level it has just finished; so
// a second call without a reload in between runs out of frames and fails.
bool PuzzleBot::WaitForLevel() {
    const Ref<WordManager> previous = played_;
    const bool ready = WaitUntil([&] {
        WordManager* wm = WordManager::Instance.In(world_).Get();
        return wm && !(WordManager::Instance.In(world_) == previous) && wm->LevelLetters().has_value() &&
               RopeLinker::Instance.In(world_).IsAlive();
    }, kMaxWaitFrames);
    if (!ready) {
        // Forgetting the old manager makes LinkWord and PressPanelButton fail with a message
        // instead of working on a level that is gone.
        played_.Reset();
        return Fail(WordManager::Instance.In(world_).IsAlive() ? "the level's tiles were not all laid out within " +
                                                          std::to_string(kMaxWaitFrames) + " frames"
                                                    : "no puzzle scene (with a WordManager) was loaded; see the log");
    }
    // Must be set before CurrentLevel is asked, which reads the level through `played_`.
    played_ = WordManager::Instance.In(world_);
    if (!CurrentLevel()) return Fail("the puzzle scene has no level catalogue");
    return true;
}

// Picks for each letter in turn the first live tile that carries it, in either case, and is not
// chosen yet. A repeated letter needs a tile of its own: "SEES" takes two S tiles and two E tiles.
// The manager must be there with its tiles laid out, which WaitForLevel ensures and LinkWord
// checks in part.
std::optional<std::vector<Ref<Letter>>> PuzzleBot::TilesFor(const std::string& word) {
    std::vector<Ref<Letter>> chosen;
    const auto& tiles = *Manager()->LevelLetters();
    for (char c : word) {
        auto it = std::find_if(tiles.begin(), tiles.end(), [&](const Ref<Letter>& t) {
            return t.IsAlive() && Upper(TileLetter(*t.Get())) == Upper(c) && !Contains(chosen, t.Get());
        });
        if (it == tiles.end()) {
            std::string have;
            for (const Ref<Letter>& t : tiles)
                if (t.IsAlive()) have += TileLetter(*t.Get());
            Fail(std::string("no free tile with the letter ") + Upper(c) + " for \"" + word + "\" (the tiles: " + have + ")");
            return std::nullopt;
        }
        chosen.push_back(*it);
    }
    return chosen;
}

// Asks the clearance at points at most 4 pixels apart strictly between the ends. The ends are left
// out, being the centres of the two tiles the drag joins. A drag of 100 pixels makes 25 steps and
// so 24 checks; one of 4 pixels or less makes none.
bool PuzzleBot::SegmentClear(Vec2 a, Vec2 b, const DragClearance& clearance) {
    // Finer than the game samples a moving finger, so no tile centre slips between two checks.
    constexpr float kCheckPixels = 4;
    const int steps = std::max(1, static_cast<int>(std::ceil((b - a).Length() / kCheckPixels)));
    for (int i = 1; i < steps; ++i)
        if (!clearance.KeepsClear(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)))) return false;
    return true;
}

// Adds one point for each frame of a straight drag, evenly spaced and at most kDragPixelsPerFrame
// apart. `a` is left out because the finger is already there; `b` is the last point. At least one
// step is made, which also avoids a division by zero when both ends coincide.
void PuzzleBot::AppendDrag(Vec2 a, Vec2 b, std::vector<Vec2>& path) {
    const int steps = std::max(1, static_cast<int>(std::ceil((b - a).Length() / kDragPixelsPerFrame)));
    for (int i = 1; i <= steps; ++i) path.push_back(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
}

// Breadth-first search from the cell of `a` to the cell of `b`, where a diagonal move costs as
// much as a straight one. `from` holds the cell each cell was reached from and serves as the
// visited mark too. Empty when no clear way exists; otherwise the path holds at least `b`.
std::vector<Vec2> PuzzleBot::LatticePath(Vec2 a, Vec2 b, const DragClearance& clearance) {
    constexpr float kCell = 16;  // pixels between lattice points
    const Screen& screen = world_.Service<Screen>();
    // Rounded down: a width of 1080 gives 67 columns, and the 8 pixels left over fall to the last
    // column through the clamp in cellOf.
    const int columns = std::max(1, static_cast<int>(static_cast<float>(screen.Width()) / kCell));
    const int rows = std::max(1, static_cast<int>(static_cast<float>(screen.Height()) / kCell));
    const auto pointOf = [&](int c, int r) { return DragClearance::LatticePoint(c, r, kCell); };
    // Cells are numbered on the lattice with a border of one cell all round, which counts as visited:
    // no neighbour needs a bounds check.
    const int stride = columns + 2;
    // With 67 columns the stride is 69, so the point (100, 40) lies in column 6, row 2 and gets
    // cell 3 * 69 + 7 = 214. pointOfCell undoes this: 214 % 69 - 1 = 6 and 214 / 69 - 1 = 2, whose
    // centre is (104, 40).
    const auto cellOf = [&](Vec2 p) {
        const int c = std::clamp(static_cast<int>(p.x / kCell), 0, columns - 1);
        const int r = std::clamp(static_cast<int>(p.y / kCell), 0, rows - 1);
        return (r + 1) * stride + c + 1;
    };
    const auto pointOfCell = [&](int cell) { return pointOf(cell % stride - 1, cell / stride - 1); };
    const std::size_t count = static_cast<std::size_t>(stride) * static_cast<std::size_t>(rows + 2);
    const int start = cellOf(a), goal = cellOf(b);
    // Worked out for the whole lattice at once where the clearance can, otherwise asked cell by cell.
    std::vector<signed char> clear(count, -1);  // -1 not yet asked
    // The lattice has no border, so each row is copied one row down and one cell to the right.
    // Border cells stay at -1, but are never asked about since they count as visited.
    if (const std::vector<signed char> lattice = clearance.ClearLattice(columns, rows, kCell); !lattice.empty())
        for (int r = 0; r < rows; ++r)
            std::copy_n(lattice.begin() + static_cast<std::ptrdiff_t>(r) * columns, columns,
                        clear.begin() + static_cast<std::ptrdiff_t>(r + 1) * stride + 1);
    // Remembers each answer, since a blocked cell is not marked visited and may be tried from up
    // to eight neighbours.
    const auto isClear = [&](int cell) {
        signed char& known = clear[static_cast<std::size_t>(cell)];
        if (known < 0) known = clearance.KeepsClear(pointOfCell(cell)) ? 1 : 0;
        return known == 1;
    };
    std::vector<int> from(count, -1);
    constexpr int kBorder = 0;  // any cell number: "visited"
    for (int c = 0; c < stride; ++c) {
        from[static_cast<std::size_t>(c)] = kBorder;
        from[static_cast<std::size_t>((rows + 1) * stride + c)] = kBorder;
    }
    for (int r = 1; r <= rows; ++r) {
        from[static_cast<std::size_t>(r * stride)] = kBorder;
        from[static_cast<std::size_t>(r * stride + stride - 1)] = kBorder;
    }
    // Breadth first from the start, neighbours row by row from the top left, so the path found is
    // always the same. Each cell enters the queue once: an array read from the front serves as the queue.
    const std::unique_ptr<int[]> open = std::make_unique_for_overwrite<int[]>(count);
    std::size_t tail = 0;
    open[tail++] = start;
    // The start is its own predecessor: any value from 0 up marks it visited, and the walk back
    // stops there.
    from[static_cast<std::size_t>(start)] = start;
    // Stops as soon as the goal has a predecessor. With start and goal in one cell the loop does
    // not run at all, and the path is `b` alone.
    for (std::size_t head = 0; head < tail && from[static_cast<std::size_t>(goal)] < 0; ++head) {
        const int cell = open[head];
        const auto visit = [&](int next) {
            // The goal is let in without a clearance check: its cell centre is not quite the
            // tile's centre and may lie too near another tile, yet the drag has to end there.
            if (from[static_cast<std::size_t>(next)] >= 0 || (next != goal && !isClear(next))) return;
            from[static_cast<std::size_t>(next)] = cell;
            open[tail++] = next;
        };
        visit(cell - stride - 1);
        visit(cell - stride);
        visit(cell - stride + 1);
        visit(cell - 1);
        visit(cell + 1);
        visit(cell + stride - 1);
        visit(cell + stride);
        visit(cell + stride + 1);
    }
    if (from[static_cast<std::size_t>(goal)] < 0) return {};
    std::vector<Vec2> cells;
    // Walks the predecessors back from the goal and leaves out the start cell, where the finger
    // already is.
    for (int cell = goal; cell != start; cell = from[static_cast<std::size_t>(cell)]) cells.push_back(pointOfCell(cell));
    std::reverse(cells.begin(), cells.end());
    // Every second lattice point is one frame's move, under kDragPixelsPerFrame; the drag ends on `b`.
    std::vector<Vec2> path;
    // Two diagonal moves come to about 45 pixels. Of five cells, the second and fourth are kept,
    // and `b` takes the place of the fifth.
    for (std::size_t i = 1; i < cells.size(); i += 2) path.push_back(cells[i]);
    path.push_back(b);
    return path;
}

// Tries the straight line first, then a way round over the lattice, then a single jump. Empty when
// either tile has no screen point; the finger then stays where it is and LinkWord notices the
// missing letter at the end.
std::vector<Vec2> PuzzleBot::PathBetween(Vec3 from, Vec3 to, const std::vector<Ref<Letter>>& allowed) {
    auto a = ScriptedTouch::ScreenPointOf(world_, from);
    auto b = ScriptedTouch::ScreenPointOf(world_, to);
    if (!a || !b) return {};
    Camera* camera = Camera::Main(world_);
    // How far in front of the camera the tiles stand, along its view axis.
    const float depth = camera ? Dot(to - camera->Object().Position(), camera->Object().Forward()) : 0;
    // Built anew for each leg because the allowed tiles change from one to the next.
    const DragClearance clearance(world_, Manager(), depth, allowed, kTileMargin);
    std::vector<Vec2> path;
    if (SegmentClear(*a, *b, clearance)) {
        AppendDrag(*a, *b, path);
        return path;
    }
    // Around the tiles in the way: the shortest clear way over a lattice of screen points.
    if (std::vector<Vec2> around = LatticePath(*a, *b, clearance); !around.empty()) return around;
    // No clean drag: one jump (it may pass over a tile the game then links, and the word fails).
    return {*b};
}

// The letters linked so far, in chain order. A tile that is gone shows as '?', so the text keeps
// the chain's length; without a linker it is empty.
std::string PuzzleBot::ChainText() const {
    std::string text;
    if (RopeLinker* linker = RopeLinker::Instance.In(world_).Get())
        for (const Ref<Letter>& t : linker->Chain())
            text += t.IsAlive() ? TileLetter(*t.Get()) : '?';
    return text;
}

// Drags through the word's tiles and compares the resulting chain with the word. On success the
// finger is still down: the caller lifts it, and that is what submits the word.
bool PuzzleBot::LinkWord(const std::string& word) {
    if (!Manager()) return Fail("no level is laid out");
    auto tiles = TilesFor(word);
    if (!tiles) return false;
    const RopeLinker* linker = RopeLinker::Instance.In(world_).Get();
    // A status of -1 means no result is pending; 0 and 1 are results of a word already given.
    if (!linker || linker->GuessStatus() != -1)
        return Fail("the tiles do not take a finger now (a word is still being resolved)");

    // The step after the press lets the game see the finger on the first tile before it moves
    // away.
    if (!finger_.PressAt((*tiles)[0]->Object().Position())) return Fail("the first tile is not on the screen");
    Step();
    std::vector<Ref<Letter>> allowed;
    for (std::size_t i = 1; i < tiles->size(); ++i) {
        // Only tiles up to the next one may be touched, so a later letter is not linked early. For
        // the fourth tile (i = 3) the list starts as tiles 0 to 3 and loses tile 1, the one before
        // the last linked, leaving 0, 2 and 3.
        allowed.assign(tiles->begin(), tiles->begin() + static_cast<std::ptrdiff_t>(i + 1));
        // Coming back onto the tile before the last may untie the last: that one is in the way too.
        if (i >= 2) allowed.erase(allowed.begin() + static_cast<std::ptrdiff_t>(i - 2));
        // The whole leg is planned from where the tiles stand when it begins; each point then gets
        // a frame of its own, so the game sees every position.
        for (Vec2 p : PathBetween((*tiles)[i - 1]->Object().Position(), (*tiles)[i]->Object().Position(), allowed)) {
            finger_.MoveTo(p);
            Step();
        }
    }
    std::string wanted;
    for (char c : word) wanted += Upper(c);
    // One comparison after the whole drag catches a tile missed, linked by accident or untied on
    // the way.
    const std::string linked = ChainText();
    if (linked != wanted) return Fail("the finger linked \"" + linked + "\" instead of \"" + wanted + "\"");
    return true;
}

// Links the word, lifts the finger and follows the level to its panel. `expectedStatus` is 1 for a
// word that should win and 0 for one that should lose; any other outcome fails with a problem
// text.
bool PuzzleBot::MakeWord(const std::string& word, int expectedStatus) {
    // May be null here; LinkWord then fails before `wm` is used.
    WordManager* wm = Manager();
    if (!LinkWord(word)) return false;
    std::string wanted;
    for (char c : word) wanted += Upper(c);
    finger_.Release();
    Step();
    // Unscaled time, so the measured seconds do not depend on the game's time scale. The clock
    // starts after the frame that handled the release.
    const double releasedAt = world_.GetTime().UnscaledTime();
    // -1 stands for not measured: a word whose panel never shows must not keep the times of the
    // word before.
    panelSeconds_ = hurrySeconds_ = -1;

    const RopeLinker* linker = RopeLinker::Instance.In(world_).Get();
    // Read one frame after the release, so a misjudged word fails at once and not after the long
    // wait for a panel. A missing linker is reported like an unlisted word.
    const int status = linker ? linker->GuessStatus() : -1;
    if (status != expectedStatus) {
        const char* meaning = status == 1 ? "a correct word" : status == 0 ? "a listed wrong word" : "a word it does not list";
        return Fail("the level took \"" + wanted + "\" as " + meaning);
    }
    const ObjectRef& expected = expectedStatus == 1 ? wm->winPanel : wm->losePanel;
    // The other panel is watched as well, so a wrong outcome ends the wait as soon as it shows.
    const ObjectRef& other = expectedStatus == 1 ? wm->losePanel : wm->winPanel;
    const auto panelUp = [&] { return IsShown(expected) || IsShown(other); };
    double tappedAt = -1;
    // The tap comes only if the panel is still down after kHurryAfterFrames; a word resolved
    // sooner leaves `tappedAt` at -1 and hurrySeconds_ unmeasured.
    if (hurry_ && !WaitUntil(panelUp, kHurryAfterFrames)) {
        // A tap on the character, where no button is: it only hurries the resolution.
        const RopeLinker* l = RopeLinker::Instance.In(world_).Get();
        const SceneObject* mouth = l ? l->mouthTarget.Get() : nullptr;
        if (mouth && finger_.PressAt(mouth->Position())) {
            Step();
            tappedAt = world_.GetTime().UnscaledTime();
            finger_.Release();
            Step();
        }
    }
    if (!panelUp() && !WaitUntil(panelUp, kMaxWaitFrames))
        return Fail(std::string("the ") + (expectedStatus == 1 ? "win" : "lose") + " panel did not show within " +
                    std::to_string(kMaxWaitFrames) + " frames of \"" + wanted + "\"");
    if (!IsShown(expected))
        return Fail(std::string("the ") + (expectedStatus == 1 ? "lose" : "win") + " panel showed after \"" + wanted + "\"");
    const double shownAt = world_.GetTime().UnscaledTime();
    panelSeconds_ = shownAt - releasedAt;
    if (tappedAt >= 0) hurrySeconds_ = shownAt - tappedAt;
    return true;
}

// Offers both panels to the tap, then requires that the world's manager is no longer the played
// one. `played_` is left alone on purpose: WaitForLevel needs it to tell the new level from the
// old, and must run before the next word.
bool PuzzleBot::PressPanelButton(const std::string& operation) {
    WordManager* wm = Manager();
    if (!wm) return Fail("no level is laid out");
    if (!TapPanelButton({&wm->winPanel, &wm->losePanel}, operation)) return false;
    if (WordManager::Instance.In(world_) == played_) return Fail("the " + operation + " button did not reload the puzzle");
    return true;
}

// Plays one level to its end: if asked, loses once and restarts, then wins with a correct word and
// taps on to the next level. It does not wait for that next level; the following call does. The
// first failure ends the play, with its text in the report.
PuzzleBot::LevelReport PuzzleBot::PlayLevel(bool loseFirst) {
    LevelReport report;
    problem_.clear();
    if (!WaitForLevel()) {
        report.problem = problem_;
        return report;
    }
    // Counted from here, so the first wait for the level is not included, but the reload after a
    // loss is.
    const std::int64_t start = frames_;
    report.number = Manager()->ActualLevel();
    report.index = Manager()->PlayedLevel();
    report.catalogueSize = Manager()->levels ? Manager()->levels->Count() : 0;
    report.hint = CurrentLevel()->levelHint;
    // Keeps the longest times of the level, whether they came from the lost word or the won one.
    const auto noteTimes = [&] {
        report.panelSeconds = std::max(report.panelSeconds, panelSeconds_);
        report.hurrySeconds = std::max(report.hurrySeconds, hurrySeconds_);
    };
    auto finish = [&](bool passed) {
        report.passed = passed;
        report.problem = passed ? "" : problem_;
        report.frames = frames_ - start;
        return report;
    };

    if (loseFirst) {
        const LevelWords& level = *CurrentLevel();
        for (const Word& wrong : level.incorrectWords) {
            // A word listed as both wrong and correct is no sure way to lose, so it is skipped. If
            // no other wrong word is left, the level is played without a loss.
            const bool alsoCorrect = std::any_of(level.correctWords.begin(), level.correctWords.end(),
                                                 [&](const Word& w) { return w.text() == wrong.text(); });
            if (alsoCorrect) continue;
            report.lostWith = wrong.text();
            const bool lost = MakeWord(report.lostWith, 0);
            noteTimes();
            if (!lost || !PressPanelButton("RestartLevel")) return finish(false);
            if (!WaitForLevel()) return finish(false);
            // A restart must bring back the same catalogue entry. Entries count from 0 and the
            // message from 1, so index 4 reads as 5.
            if (Manager()->PlayedLevel() != report.index) {
                Fail("the restart played catalogue entry " + std::to_string(Manager()->PlayedLevel() + 1) +
                     " instead of " + std::to_string(report.index + 1));
                return finish(false);
            }
            // One loss is enough, and `level` was taken from the manager before the restart, so
            // the loop must not go on with it.
            break;
        }
    }

    // Asked for again, since a restart has put a new manager in place.
    const auto& correct = CurrentLevel()->correctWords;
    if (correct.empty()) {
        Fail("the level lists no correct word");
        return finish(false);
    }
    report.word = correct[static_cast<std::size_t>(random_.Range(0, static_cast<int>(correct.size())))].text();
    const bool won = MakeWord(report.word, 1);
    noteTimes();
    if (!won || !PressPanelButton("NextLevel")) return finish(false);
    return finish(true);
}
