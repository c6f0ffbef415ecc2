// The shipped puzzle scene laid out on phones and tablets: on every screen of the table and for every
// level of the catalogue, each tile stands whole on the screen and apart from the others, the tiles fill
// their block's rows and columns evenly and make a compact board right under the word row, and neither
// the tiles, the word row of any listed word nor the character touch the interface or one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/Session.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiRect.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"
#include "word/Letter.h"
#include "word/LevelWords.h"
#include "word/RopeLinker.h"
#include "word/WordManager.h"

namespace {

struct Box {
    float x0, y0, x1, y1;  // screen pixels, lower left to upper right
    std::string what;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Inside(float w, float h) const { return x0 >= 0 && y0 >= 0 && x1 <= w && y1 <= h; }
    Box Grown(const Box& o) const { return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1), what}; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << b.what << " [" << b.x0 << ", " << b.y0 << " .. " << b.x1 << ", " << b.y1 << "]";
}

// The screen box of a world box facing the camera: centre `c`, half extents `half`; its near face is
// the larger one on the screen.
Box Project(const Camera& camera, Vec3 c, Vec3 half, std::string what) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f, std::move(what)};
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            const Vec3 p = camera.WorldToScreenPoint({c.x + sx * half.x, c.y + sy * half.y, c.z - half.z});
            b.x0 = std::min(b.x0, p.x), b.x1 = std::max(b.x1, p.x);
            b.y0 = std::min(b.y0, p.y), b.y1 = std::max(b.y1, p.y);
        }
    return b;
}

Box UiBox(World& world, const std::string& path) {
    SceneObject* canvas = world.Find("Canvas");
    SceneObject* o = canvas ? canvas->FindChild(path) : nullptr;
    const UiRect* rect = o ? o->GetComponent<UiRect>() : nullptr;
    if (!rect) {
        ADD_FAILURE() << "the puzzle scene has no Canvas/" << path;
        return {0, 0, 0, 0, path};
    }
    const PixelRect r = rect->ScreenRect();
    return {r.x, r.y, r.x + r.width, r.y + r.height, path};
}

// Half the world size of a unit shape scaled by `o` and its ancestors.
Vec3 HalfSize(const SceneObject& o) {
    Vec3 s = o.LocalScale();
    for (const SceneObject* p = o.ParentPtr(); p; p = p->ParentPtr()) {
        const Vec3 ps = p->LocalScale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s * 0.5f;
}

// Every part of a character outside its faces (head, ears, antenna), as one box.
Box CharacterBox(const Camera& camera, const SceneObject& character) {
    Box box{1e9f, 1e9f, -1e9f, -1e9f, character.Name()};
    for (const ObjectRef& part : character.Children())
        if (part && part->Children().empty()) box = box.Grown(Project(camera, part->Position(), HalfSize(*part), ""));
    return box;
}

struct ScreenCase {
    const char* name;
    int width, height;
};

class PuzzleLayout : public testing::TestWithParam<ScreenCase> {};

TEST_P(PuzzleLayout, EveryLevelFitsTheScreenWithNothingOverlapping) {
    const ScreenCase& screen = GetParam();
    Session session({.content = WORDRUN_CONTENT_DIR, .generated = WORDRUN_GENERATED_DIR, .build = "puzzle"});
    ASSERT_TRUE(session.Ready()) << session.Error();
    World& world = session.GetWorld();
    world.Service<Screen>().SetSize(screen.width, screen.height);
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);

    int levels = 1;
    for (int played = 0; played < levels; ++played) {
        session.Progress().SetInt(WordManager::PLAYED_LEVEL_KEY, played);
        ASSERT_TRUE(session.LoadScene(WordManager::PUZZLE_SCENE)) << session.Error();
        WordManager* manager = nullptr;
        for (int frame = 0; frame < 600; ++frame) {
            session.Step();
            manager = WordManager::Instance.In(world).Get();
            if (manager && manager->LevelLetters() && manager->PlayedLevel() == played) break;
        }
        ASSERT_TRUE(manager && manager->LevelLetters()) << "level " << played + 1 << " laid out no tiles";
        ASSERT_TRUE(manager->levels);
        levels = manager->levels->Count();
        const Camera* camera = Camera::Main(world);
        const RopeLinker* linker = RopeLinker::Instance.In(world).Get();
        ASSERT_TRUE(camera && linker);
        const std::string where = std::string(screen.name) + ", level " + std::to_string(played + 1);

        const std::vector<Box> interface = {UiBox(world, "HintBar"),    UiBox(world, "LevelBadge"),
                                            UiBox(world, "PauseButton"), UiBox(world, "HomeButton"),
                                            UiBox(world, "HintButton"),  UiBox(world, "ShuffleButton")};
        for (const Box& b : interface) EXPECT_TRUE(b.Inside(w + 1, h + 1)) << where << ": " << b;

        std::vector<Box> tiles;
        for (const Ref<Letter>& tile : *manager->LevelLetters()) {
            const SceneObject* body = tile->Object().FindChild("Body");
            ASSERT_TRUE(body);
            tiles.push_back(Project(*camera, body->Position(), HalfSize(*body), tile->Object().Name()));
        }
        const float tilePixels = tiles.front().x1 - tiles.front().x0;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            EXPECT_TRUE(tiles[i].Inside(w, h)) << where << ": " << tiles[i] << " leaves the screen";
            for (const Box& ui : interface) EXPECT_FALSE(tiles[i].Overlaps(ui)) << where << ": " << tiles[i] << " under " << ui;
            // Apart by a tenth of a tile at least, so that a finger can pass between two of them.
            Box grown = tiles[i];
            grown.x0 -= tilePixels / 20, grown.x1 += tilePixels / 20, grown.y0 -= tilePixels / 20, grown.y1 += tilePixels / 20;
            for (std::size_t j = i + 1; j < tiles.size(); ++j)
                EXPECT_FALSE(grown.Overlaps(tiles[j])) << where << ": " << tiles[i] << " touches " << tiles[j];
        }

        // The level's block: rows as full as one another give or take one, each row's cells from its first.
        const Vec2Int block = manager->BlockSize();
        std::vector<int> rows;
        int placed = 0;
        for (int r = 0; r < block.y; ++r) {
            int inRow = 0;
            for (int c = 0; c < block.x; ++c) inRow += manager->GridCell(c, r);
            for (int c = 0; c < inRow; ++c) EXPECT_EQ(manager->GridCell(c, r), 1) << where << ": row " << r << " has a gap";
            rows.push_back(inRow);
            placed += inRow;
        }
        EXPECT_EQ(placed, static_cast<int>(tiles.size())) << where;
        EXPECT_LE(*std::max_element(rows.begin(), rows.end()) - *std::min_element(rows.begin(), rows.end()), 1) << where;

        // A compact board: each tile has a neighbour within half a tile of its edges, and the board's box
        // holds about one cell of 1.5 tiles square per tile (a few more where the tiles leave a row short).
        Box board = tiles.front();
        for (const Box& t : tiles) board = board.Grown(t);
        for (const Box& t : tiles) {
            float nearest = 1e9f;
            for (const Box& o : tiles)
                if (&o != &t) nearest = std::min(nearest, std::hypot((o.x0 + o.x1 - t.x0 - t.x1) / 2, (o.y0 + o.y1 - t.y0 - t.y1) / 2));
            if (tiles.size() > 1) {
                EXPECT_LE(nearest, 1.5f * tilePixels) << where << ": " << t << " stands apart on a block of " << block.x << " by " << block.y;
            }
        }
        const float cell = 1.5f * tilePixels;
        EXPECT_LE((board.x1 - board.x0) * (board.y1 - board.y0), static_cast<float>(tiles.size() + 3) * cell * cell)
            << where << ": the board " << board << " is loose for " << tiles.size() << " tiles";

        std::vector<Box> characters;
        for (const char* name : {"Frog", "Bear", "Robot"}) {
            SceneObject* character = nullptr;
            for (SceneObject* root : world.Roots())
                if (root->Name() == name) character = root;
            ASSERT_TRUE(character) << name;
            if (!character->ActiveInHierarchy()) continue;  // one character is shown per level
            characters.push_back(CharacterBox(*camera, *character));
            const Box& c = characters.back();
            EXPECT_TRUE(c.Inside(w, h)) << where << ": " << c;
            for (const Box& ui : interface) EXPECT_FALSE(c.Overlaps(ui)) << where << ": " << c << " under " << ui;
            for (const Box& t : tiles) EXPECT_FALSE(c.Overlaps(t)) << where << ": " << c << " over " << t;
        }

        // The row a listed word is pulled into, where the resolution lays it.
        const SceneObject* center = linker->wordCenter.Get();
        ASSERT_TRUE(center);
        const LevelWords* level = manager->CurrentLevel();
        for (const auto* list : {&level->correctWords, &level->incorrectWords})
            for (const Word& word : *list) {
                const std::size_t n = word.text().size();
                const float spacing = linker->RowSpacing(n);
                const float first = -(spacing * (static_cast<float>(n / 2) - 0.5f));
                const Vec3 half = HalfSize(*manager->LevelLetters()->front()->Object().FindChild("Body"));
                Box row = Project(*camera, {first, center->Position().y, center->Position().z}, half, "the row of " + word.text());
                row = row.Grown(Project(*camera, {first + spacing * static_cast<float>(n - 1), center->Position().y, center->Position().z}, half, ""));
                EXPECT_TRUE(row.Inside(w, h)) << where << ": " << row << " leaves the screen";
                for (const Box& ui : interface) EXPECT_FALSE(row.Overlaps(ui)) << where << ": " << row << " under " << ui;
                for (const Box& t : tiles) EXPECT_FALSE(row.Overlaps(t)) << where << ": " << row << " over " << t;
                for (const Box& c : characters) EXPECT_FALSE(row.Overlaps(c)) << where << ": " << row << " over " << c;
                // The board starts right under the word row.
                EXPECT_LE(row.y0 - board.y1, 1.5f * tilePixels) << where << ": the board " << board << " stands far under " << row;
            }
        if (testing::Test::HasFailure()) return;  // one level's report is enough to see the fault
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PuzzleLayout,
                         testing::Values(ScreenCase{"phone_360x640", 360, 640}, ScreenCase{"phone_540x960", 540, 960},
                                         ScreenCase{"phone_1080x1920", 1080, 1920}, ScreenCase{"tall_phone_390x844", 390, 844},
                                         ScreenCase{"tall_phone_1080x2400", 1080, 2400}, ScreenCase{"tablet_768x1024", 768, 1024},
                                         ScreenCase{"tablet_1536x2048", 1536, 2048}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
