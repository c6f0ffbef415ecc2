// DragClearance on the shipped puzzle scene: the clearance it works out for a whole lattice of screen
// points at once is, point for point, what KeepsClear answers for each of them, whichever tiles the
// drag may touch, however wide the margin and however the camera is turned.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "app/Session.h"
#include "app/bot/DragClearance.h"
#include "app/bot/PuzzleBot.h"
#include "app/bot/PuzzleLevel.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Quat.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"
#include "word/Letter.h"
#include "word/WordManager.h"

namespace {

// Loads one puzzle level in a real session, then builds a DragClearance for each of several mixes
// of allowed tiles, margin and camera turn. Each is asked the same question in two ways, once for
// a whole lattice of screen points and once point by point, and the answers must agree at both
// cell sizes. The cases share the level, its tiles and the camera, so each sets the camera's
// rotation before anything is measured from it.
TEST(DragClearance, ALatticeAtOnceIsWhatKeepsClearSaysAtEachOfItsPoints) {
    Session puzzle(Session::Setup{.content = WORDRUN_CONTENT_DIR, .generated = WORDRUN_GENERATED_DIR});
    ASSERT_TRUE(puzzle.UseBuild("puzzle")) << puzzle.Error();
    World& world = puzzle.GetWorld();
    PuzzleBot bot(world, [&] { puzzle.Step(); }, 1);
    ASSERT_TRUE(LoadPuzzleLevel(puzzle, 45) && bot.WaitForLevel()) << bot.Problem();
    const WordManager* level = bot.Manager();
    const std::vector<Ref<Letter>>& tiles = *level->LevelLetters();
    // The cases allow at most the first two tiles, so with four or more the last one, which gives
    // the depth below, is never an allowed tile.
    ASSERT_GE(tiles.size(), 4u);
    Camera* camera = Camera::Main(world);
    ASSERT_NE(camera, nullptr);
    const Screen& screen = world.Service<Screen>();

    struct Case {
        const char* what;
        std::size_t allowed;  // the first this many tiles may be touched
        float margin;
        Quat turn;            // the camera's turn on top of the scene's
    };
    const Case cases[] = {
        {"every tile avoided", 0, 0.15f, Quat::Identity()},
        {"two tiles allowed", 2, 0.15f, Quat::Identity()},
        {"a wide margin", 1, 1.5f, Quat::Identity()},
        {"no margin", 1, 0, Quat::Identity()},
        {"the camera rolled", 1, 0.15f, Quat::Euler(0, 0, 35)},
        {"the camera turned aside and down", 1, 0.15f, Quat::Euler(20, -25, 10)},
    };
    // Each case's turn is applied to this saved rotation, not to the camera's current one, so
    // turns do not add up from case to case.
    const Quat shipped = camera->Object().Rotation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camera->Object().SetRotation(shipped * c.turn);
        const std::vector<Ref<Letter>> allowed(tiles.begin(), tiles.begin() + static_cast<std::ptrdiff_t>(c.allowed));
        const Vec3 centre = tiles.back()->Object().Position();
        // This is the distance along the camera's view direction, not the straight line to the
        // tile, and it is taken after the turn because Forward changes with it.
        const float depth = Dot(centre - camera->Object().Position(), camera->Object().Forward());
        const DragClearance clearance(world, level, depth, allowed, c.margin);
        for (const float cell : {16.0f, 7.0f}) {
            // The cast drops a partial last column or row: a width of 100 px in cells of 7 px
            // would give 14 columns.
            const int columns = static_cast<int>(static_cast<float>(screen.Width()) / cell);
            const int rows = static_cast<int>(static_cast<float>(screen.Height()) / cell);
            const std::vector<signed char> lattice = clearance.ClearLattice(columns, rows, cell);
            ASSERT_EQ(lattice.size(), static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
            int blocked = 0, wrong = 0;
            for (int r = 0; r < rows; ++r)
                for (int col = 0; col < columns; ++col) {
                    const bool keepsClear = clearance.KeepsClear(DragClearance::LatticePoint(col, r, cell));
                    const signed char got = lattice[static_cast<std::size_t>(r * columns + col)];
                    blocked += keepsClear ? 0 : 1;
                    // The increment runs on each mismatch, so wrong holds the full count although
                    // only the first five are printed.
                    if (got != (keepsClear ? 1 : 0) && ++wrong <= 5)
                        ADD_FAILURE() << "cell " << cell << " px, column " << col << ", row " << r << ": lattice says "
                                      << static_cast<int>(got) << ", KeepsClear " << keepsClear;
                }
            EXPECT_EQ(wrong, 0) << "cell " << cell << " px";
            EXPECT_GT(blocked, 0) << "cell " << cell << " px: the case must have tiles in the way";
        }
    }
    camera->Object().SetRotation(shipped);
}

}  // namespace
