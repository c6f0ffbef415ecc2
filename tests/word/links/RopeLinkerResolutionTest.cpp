// RopeLinker's resolution of a guessed word: the timing of every phase, the haptics, the row, the
// stretch, the word's object (smoke, spin, flight, landing, destruction), the mouth opening before it
// lands, the reaction and the panel, and the closed input while it runs. Frame 0 is the frame in which the finger lifts.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "LinkScene.h"
#include "platform/anim/Motion.h"
#include "platform/math/Quat.h"
#include "platform/view/Camera.h"

namespace {

// With every speed at 1 and 1/64 s frames.
constexpr int kStretchEnd = 64;
constexpr int kPullEnd = 128;
constexpr int kSquashEnd = 192;
constexpr int kRestoreEnd = 256;
constexpr int kObjectMade = 316;  // phase A starts in 257; its frames begin with t = 0, 1/64, ...: 58/64 > 0.9
constexpr int kFlightStart = 417;
constexpr int kLanding = 481;
constexpr int kPanel = 577;  // 9 s and one frame after the finger lifted

struct Timeline {
    std::vector<int> lightImpacts;  // frames of light impacts after the release
    int finalHaptic = -1;
    HapticKind finalKind = HapticKind::LightImpact;
    int panelShown = -1;
    int inputOpen = -1;
};

class ResolutionTest : public ::testing::Test {
protected:
    std::unique_ptr<LinkScene> scene;
    std::unique_ptr<ScriptedTouch> finger;

    void Make(const std::vector<std::string>& correct, const std::vector<std::string>& incorrect = {}) {
        scene = std::make_unique<LinkScene>(correct, incorrect);
        finger = std::make_unique<ScriptedTouch>(scene->world, 0);
    }

    // Steps `frames` frames after the release, calling `each(frame)` after every one, and records when
    // haptics play, a panel shows and the input opens.
    Timeline Run(int frames, SceneObject* panel, const std::function<void(int)>& each = {}, float seconds = LinkScene::kFrame) {
        Timeline line;
        const Ref<RopeLinker> linker = RopeLinker::Instance.In(scene->world);  // reads as gone once the linker is destroyed
        std::size_t seen = scene->HapticsPlayed().size();
        for (int frame = 1; frame <= frames; ++frame) {
            scene->Step(1, seconds);
            const auto& played = scene->HapticsPlayed();
            for (; seen < played.size(); ++seen) {
                if (played[seen] == HapticKind::LightImpact) {
                    line.lightImpacts.push_back(frame);
                } else {
                    line.finalHaptic = frame;
                    line.finalKind = played[seen];
                }
            }
            if (line.panelShown < 0 && panel->ActiveSelf()) line.panelShown = frame;
            if (line.inputOpen < 0 && linker && linker->GuessStatus() == -1) line.inputOpen = frame;
            if (each) each(frame);
        }
        return line;
    }

    SceneObject* WordObject(const std::string& text) const { return scene->world.Find("words/" + text + "(Clone)"); }
};

}  // namespace

// The puff is made with the word's object, at its place or set back from it along the camera's view.
TEST_F(ResolutionTest, TheSmokeStandsTheSetDistanceBehindTheWordsObject) {
    for (const float behind : {0.0f, 0.8f}) {
        SCOPED_TRACE(behind);
        Make({"cat"});
        scene->linker->smokeBehind = behind;
        scene->Spell(*finger, "cat");
        Run(kObjectMade, scene->winPanel);
        const SceneObject* smoke = scene->world.Find("Smoke(Clone)");
        ASSERT_NE(smoke, nullptr);
        const Vec3 eye = Camera::Main(scene->world)->Object().Position();
        const Vec3 toCentre = LinkScene::kWordCenter - eye;
        const Vec3 expected = LinkScene::kWordCenter + toCentre.Normalized() * behind;
        EXPECT_LT(Distance(smoke->Position(), expected), 1e-4f);
    }
}

TEST_F(ResolutionTest, AListedWordPlaysTheWholeSequenceInAboutNineSeconds) {
    struct Case {
        const char* spelled;
        int status;
        HapticKind reaction;
        bool win;
    };
    const Case cases[] = {
        {"cat", 1, HapticKind::Success, true},
        {"dog", 0, HapticKind::Failure, false},  // a listed incorrect word: the same animation
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.spelled);
        Make({"cat"}, {"dog"});
        SceneObject* panel = k.win ? scene->winPanel : scene->losePanel;
        SceneObject* otherPanel = k.win ? scene->losePanel : scene->winPanel;
        SceneObject* face = k.win ? scene->happyFace : scene->sadFace;
        const std::string text = k.spelled;
        scene->Spell(*finger, text);
        EXPECT_EQ(scene->linker->GuessStatus(), k.status);
        EXPECT_EQ(scene->linker->ResolvedWord(), k.win ? "CAT" : "DOG");

        const char thrown = k.win ? 'd' : 'c';  // a tile of the other word stays on the grid
        const Vec3 thrownStart = scene->At(thrown);
        float landingScale = -1;
        bool animDisabledEarly = false, animDisabledAtFlight = false;
        bool spinOk = false;
        const Timeline line = Run(kPanel + 5, panel, [&](int frame) {
            SceneObject* made = WordObject(text);
            if (frame == kObjectMade - 1) {
                EXPECT_EQ(made, nullptr) << "made too early";
                EXPECT_EQ(scene->At(thrown), thrownStart);
            }
            if (frame == kObjectMade) {
                ASSERT_NE(made, nullptr);
                EXPECT_NEAR(Distance(made->Position(), LinkScene::kWordCenter), 0, 1e-5f);
                EXPECT_NE(scene->world.Find("Smoke(Clone)"), nullptr);
                ASSERT_TRUE(scene->linker->Parent().IsSet());
                EXPECT_EQ(scene->linker->Parent()->Name(), k.win ? "Word : CAT" : "Word : DOG");
                EXPECT_FALSE(scene->linker->Parent()->ActiveSelf()) << "the group is hidden before phase A";
            }
            if (frame == kObjectMade + 100 && made) {
                // The spin runs from the making on, one step per frame: 101 steps of 5 degrees per second.
                const Quat expected = Quat::AngleAxis(5.0f * 101 / 64, Vec3::Up());
                spinOk = Angle(made->Rotation(), expected) < 0.01f;
            }
            if (frame == kFlightStart - 1 && made) animDisabledEarly = !made->GetComponent<AnimController>()->Enabled();
            if (frame == kFlightStart && made) animDisabledAtFlight = !made->GetComponent<AnimController>()->Enabled();
            if (frame == kObjectMade + 127) {
                EXPECT_NE(scene->world.Find("Smoke(Clone)"), nullptr);
            }
            if (frame == kObjectMade + 128) {
                EXPECT_EQ(scene->world.Find("Smoke(Clone)"), nullptr) << "smoke lives 2 s";
            }
            if (frame == kObjectMade + 20) {
                EXPECT_GT(Distance(scene->At(thrown), thrownStart), 0.1f) << "other tiles thrown";
            }
            if (frame == kLanding - 1 && made) {
                landingScale = made->LocalScale().x;
                EXPECT_LT(Distance(made->Position(), LinkScene::kMouth), 0.1f);
            }
            if (frame == kLanding) {
                EXPECT_TRUE(face->ActiveSelf());
                EXPECT_EQ(scene->Sounds().size(), 1u);
            }
            if (frame == kPanel - 1) {
                EXPECT_NE(made, nullptr) << "the object is held 1.5 s after landing";
                EXPECT_GE(scene->linker->GuessStatus(), 0);
            }
            if (frame == kPanel) {
                EXPECT_EQ(made, nullptr);
            }
        });

        EXPECT_EQ(line.lightImpacts, (std::vector<int>{kStretchEnd, kPullEnd, kSquashEnd, kRestoreEnd, kObjectMade}));
        EXPECT_EQ(line.finalHaptic, kLanding);
        EXPECT_EQ(line.finalKind, k.reaction);
        EXPECT_EQ(line.panelShown, kPanel);
        EXPECT_FALSE(otherPanel->ActiveSelf());
        EXPECT_EQ(line.inputOpen, kPanel);
        EXPECT_GT(landingScale, 0) << "the last flight step has t < 1";
        EXPECT_LT(landingScale, 0.02f);
        EXPECT_FALSE(animDisabledEarly);
        EXPECT_TRUE(animDisabledAtFlight);
        EXPECT_TRUE(spinOk);
        ASSERT_EQ(scene->Sounds().size(), 1u);
        EXPECT_EQ(scene->Sounds()[0].clip, "words/" + text);

        EXPECT_TRUE(scene->linker->Chain().empty());
        for (char c : text) {
            const Letter& tile = scene->Tile(c);
            EXPECT_EQ(LinkScene::Outline(tile), 0);
            EXPECT_FALSE(tile.IsConnected());
            EXPECT_FALSE(tile.Object().ActiveInHierarchy()) << "resolved tiles stay hidden in their group";
        }
    }
}

TEST_F(ResolutionTest, TheMouthOpensTheSetTimeBeforeTheLandingAndShutsAsThePictureGoesIn) {
    // Reduced motion flies at 1.5 times the pace: 43 frames instead of 64.
    constexpr int kCalmLanding = kFlightStart + 43;
    struct Case {
        float seconds;
        bool reduced;
        int lands, opens;  // frames; opens -1: never
    };
    const Case cases[] = {
        {0, false, kLanding, -1},                   // off by default: straight from idle to happy
        {0.5f, false, kLanding, kLanding - 32},     // halfway through the flight
        {1.25f, false, kLanding, kLanding - 80},    // reaching back into the hang
        {5, false, kLanding, kObjectMade + 6},      // longer than hang and flight: the hang's first frame
        {0.5f, true, kCalmLanding, kCalmLanding - 32},  // counted back from the quicker landing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + (c.reduced ? " reduced motion" : ""));
        Make({"cat"});
        scene->world.Service<Motion>().SetReduced(c.reduced);
        scene->world.GetTrace().SetRecording(true);
        scene->linker->mouthOpenSeconds = c.seconds;
        scene->Spell(*finger, "cat");
        int opened = -1, landed = -1;
        bool shutAtLanding = false;
        Run(kLanding, scene->winPanel, [&](int frame) {
            if (opened < 0 && scene->eatingFace->ActiveSelf()) {
                opened = frame;
                EXPECT_FALSE(scene->happyFace->ActiveSelf());
            }
            if (landed < 0 && scene->happyFace->ActiveSelf()) {
                landed = frame;
                shutAtLanding = !scene->eatingFace->ActiveSelf();
            }
        });
        EXPECT_EQ(landed, c.lands);
        EXPECT_EQ(opened, c.opens);
        EXPECT_TRUE(shutAtLanding);

        // The trace tells the same story in game time: flight start, mouth open, landing with it shut.
        double flight = -1, landing = -1, open = -1, shut = -1;
        for (const nlohmann::json& line : scene->world.GetTrace().Lines()) {
            const std::string event = line["event"];
            const double time = line["time"];
            if (event == "puzzle_flight") flight = time;
            if (event == "puzzle_landing") landing = time;
            if (event == "puzzle_mouth") (line["open"].get<bool>() ? open : shut) = time;
        }
        ASSERT_GE(flight, 0);
        EXPECT_NEAR(landing - flight, float(c.lands - kFlightStart) / 64, 1e-6);
        if (c.opens < 0) {
            EXPECT_EQ(open, -1);
            EXPECT_EQ(shut, -1);
        } else {
            EXPECT_NEAR(landing - open, float(c.lands - c.opens) / 64, 1e-6);
            EXPECT_NEAR(shut, landing, 1e-9) << "shut in the landing's frame";
        }
    }
}

TEST_F(ResolutionTest, TheFlightsShrinkCurveAndTheHiddenLanding) {
    struct Case {
        float power;
        bool hide;
        float halfwayScale;  // the object's scale in the flight's middle frame
        bool shownAfterLanding;
    };
    const Case cases[] = {{1, false, 0.5f, true}, {2, false, 0.75f, true}, {1, true, 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.power) + (c.hide ? " hidden" : ""));
        Make({"cat"});
        scene->linker->flightShrinkPower = c.power;
        scene->linker->hideAtLanding = c.hide;
        scene->Spell(*finger, "cat");
        float halfway = -1;
        bool shown = false, existsUntilThePanel = false;
        ObjectRef made;  // Find sees only active objects
        Run(kPanel - 1, scene->winPanel, [&](int frame) {
            if (!made.IsSet())
                if (SceneObject* found = WordObject("cat")) made = found->Handle();
            if (frame == kFlightStart + 32 && made) halfway = made->LocalScale().x;
            if (frame == kLanding && made) shown = made->ActiveSelf();
            if (frame == kPanel - 1) existsUntilThePanel = made.Get() != nullptr;
        });
        EXPECT_NEAR(halfway, c.halfwayScale, 1e-4f);
        EXPECT_EQ(shown, c.shownAfterLanding);
        EXPECT_TRUE(existsUntilThePanel) << "hidden or not, it goes only with the panel";
    }
}

TEST_F(ResolutionTest, ScaleSpeedTwoHalvesTheSquashStepsAndPhaseA) {
    Make({"cat"});
    scene->linker->scaleSpeed = 2;
    scene->Spell(*finger, "cat");
    int made = -1;
    const Timeline line = Run(400, scene->winPanel, [&](int frame) {
        if (made < 0 && WordObject("cat")) made = frame;
    });
    // Squash 128..160, restore ..192, phase A from 193: frames begin with t = 0, 1/32, ...; 29/32 is
    // the first above 0.9 (28/32 = 0.875), in frame 194 + 29.
    EXPECT_EQ(line.lightImpacts, (std::vector<int>{kStretchEnd, kPullEnd, 160, 192, 223}));
    EXPECT_EQ(made, 223);
}

TEST_F(ResolutionTest, ThePulledRowFormsAtTheCentresHeightAndDepthWhateverItsX) {
    struct Case {
        const char* word;
        float rowSpan;  // 0: no limit
        std::vector<float> xs;
    };
    const Case cases[] = {
        {"at", 0, {-0.05f, 0.05f}},
        {"cat", 0, {-0.05f, 0.05f, 0.15f}},  // an odd row sits half a spacing to the +x side
        {"cat", 0.1f, {-0.025f, 0.025f, 0.075f}},  // closed up to span 0.1 from first to last
        {"at", 0.5f, {-0.05f, 0.05f}},            // a span wider than the row changes nothing
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.word) + " in a span of " + std::to_string(k.rowSpan));
        Make({k.word});
        scene->linker->rowSpan = k.rowSpan;
        const std::string text = k.word;
        scene->Spell(*finger, text);
        std::vector<Vec3> starts;
        Run(kPullEnd, scene->winPanel, [&](int frame) {
            if (frame == kStretchEnd)
                for (char c : text) starts.push_back(scene->At(c));
        });
        // The last pull step had t = 63/64; the squash has only just begun, at scale 1.
        for (std::size_t i = 0; i < text.size(); ++i) {
            const Vec3 target{k.xs[i], LinkScene::kWordCenter.y, LinkScene::kWordCenter.z};
            const Vec3 expected = starts[i] + (target - starts[i]) * (63.0f / 64);
            EXPECT_NEAR(Distance(scene->At(text[i]), expected), 0, 1e-4f) << text[i];
        }
    }
}

TEST_F(ResolutionTest, EachTileStretchesAlongTheChainByItsRandomDistanceTimesTheMultiplier) {
    Make({"cat"});
    scene->linker->stretchRange = {0.5f, 0.5f};
    scene->linker->stretchRangeMultiplier = 2;
    const Vec3 starts[] = {scene->At('c'), scene->At('a'), scene->At('t')};
    scene->Spell(*finger, "cat");
    Run(kStretchEnd - 1, scene->winPanel);
    // All three lie on a row along +x: c and a move toward the next tile, t away from the one before.
    // Their targets are exactly 1 unit away; the last step, t = 63/64, stops them just short.
    const char letters[] = {'c', 'a', 't'};
    for (int i = 0; i < 3; ++i) {
        const Vec3 moved = scene->At(letters[i]) - starts[i];
        EXPECT_NEAR(moved.x, 63.0f / 64, 1e-4f) << letters[i];
        EXPECT_NEAR(moved.y, 0, 1e-4f);
        EXPECT_NEAR(moved.z, 0, 1e-4f);
    }
}

// Each frame of the stretch, the pull and the squash ends with every tie's line laid after its own tile
// moved: its knot at the own tie point, and in the squash, where all tiles move at once, the other knot
// at the next tile's point too.
TEST_F(ResolutionTest, EveryFrameThatMovesTheChainEndsWithItsTiesLaidWhereTheTilesNowAre) {
    Make({"cat"});
    scene->Spell(*finger, "cat");
    const Letter* tied[] = {&scene->Tile('c'), &scene->Tile('a')};
    int checked = 0;
    Run(kRestoreEnd + 8, scene->winPanel, [&](int frame) {
        for (const Letter* tile : tied) {
            if (!tile->Object().ActiveInHierarchy()) continue;
            SCOPED_TRACE(testing::Message() << "frame " << frame << ", tile " << LinkScene::LetterOf(*tile));
            const SceneObject* own = tile->NextConnection().Get();
            const SceneObject* far = tile->NextConnectPoint().Get();
            ASSERT_TRUE(own && far);
            const SceneObject* knotAtOwn = tile->Object().FindChild("Rope/KnotEnd");
            const SceneObject* knotAtFar = tile->Object().FindChild("Rope/KnotStart");
            ASSERT_TRUE(knotAtOwn && knotAtFar);
            EXPECT_NEAR(Distance(knotAtOwn->Position(), own->Position()), 0, 1e-4f);
            if (frame > kPullEnd && frame < kRestoreEnd) {
                EXPECT_NEAR(Distance(knotAtFar->Position(), far->Position()), 0, 1e-4f);
            }
            ++checked;
        }
    });
    EXPECT_GE(checked, 2 * (kRestoreEnd - 1)) << "the tiles are shown until the squash has ended";
}

TEST_F(ResolutionTest, UntiedTilesStayWhereTheyAreWhileTheOthersStretch) {
    // A one-letter word: the chain has no tie at all.
    Make({"a"}, {"cat"});
    const Vec3 a = scene->At('a');
    scene->Spell(*finger, "a");
    const Timeline line = Run(kPanel, scene->winPanel, [&](int frame) {
        if (frame == kStretchEnd - 1) {
            EXPECT_EQ(scene->At('a'), a);
        }
    });
    EXPECT_EQ(line.panelShown, kPanel) << "the rest of the sequence runs as for any word";

    // A tile that a second finger added has no tie either; the tied tiles stretch as usual.
    Make({"cat"});
    ScriptedTouch second(scene->world, 1);
    const Vec3 c = scene->At('c'), t = scene->At('t');
    scene->Press(*finger, 'c');
    scene->DragTo(*finger, 'a');
    scene->Press(second, 't');
    scene->Release(*finger);
    EXPECT_EQ(scene->linker->GuessStatus(), 1);
    Run(kStretchEnd - 1, scene->winPanel);
    EXPECT_EQ(scene->At('t'), t);
    EXPECT_GT(Distance(scene->At('c'), c), 0.1f);
    second.Release();
}

TEST_F(ResolutionTest, TouchesChangeNothingWhileAWordIsResolved) {
    Make({"cat"}, {"dog"});
    scene->Spell(*finger, "cat");
    Run(100, scene->winPanel);
    const std::size_t haptics = scene->HapticsPlayed().size();
    scene->Press(*finger, 'd');
    scene->DragTo(*finger, 'o');
    scene->DragTo(*finger, 'g');
    scene->Release(*finger);
    EXPECT_EQ(scene->ChainText(), "cat");
    EXPECT_EQ(scene->linker->GuessStatus(), 1);
    EXPECT_EQ(LinkScene::Outline(scene->Tile('d')), 0);
    EXPECT_EQ(scene->HapticsPlayed().size(), haptics);

    const Timeline line = Run(kPanel, scene->winPanel);
    ASSERT_GT(line.inputOpen, 0);
    scene->Press(*finger, 'o');
    EXPECT_EQ(scene->ChainText(), "o") << "the input is open again with the panel showing";
    EXPECT_EQ(LinkScene::Outline(scene->Tile('o')), 10);
}

TEST_F(ResolutionTest, AFrameThatSkipsTheMakingMomentStillMakesTheObjectAsPhaseAEnds) {
    Make({"cat"});
    scene->Spell(*finger, "cat");
    // Quarter-second frames: phase A's frames begin with t = 0, 0.25, 0.5, 0.75, never above 0.9.
    int made = -1, firstFlight = -1;
    Vec3 madeAt;
    const Timeline line = Run(60, scene->winPanel, [&](int frame) {
        SceneObject* o = WordObject("cat");
        if (made < 0 && o) {
            made = frame;
            madeAt = o->Position();
        }
        if (firstFlight < 0 && o && Distance(o->Position(), madeAt) > 0.01f) firstFlight = frame;
    }, 0.25f);
    ASSERT_GT(made, 0);
    EXPECT_EQ(line.lightImpacts.size(), 5u);
    EXPECT_EQ(line.lightImpacts.back(), made);
    EXPECT_GT(firstFlight, made) << "the object hangs, then flies";
    EXPECT_EQ(line.finalKind, HapticKind::Success);
    EXPECT_GT(line.panelShown, 0);
    EXPECT_EQ(scene->Sounds().size(), 1u);
}

TEST_F(ResolutionTest, DestroyingTheLinkerStopsTheResolution) {
    Make({"cat"});
    scene->Spell(*finger, "cat");
    Run(100, scene->winPanel);
    const Ref<RopeLinker> linker = scene->linker->RefTo<RopeLinker>();
    scene->world.Destroy(scene->linker->Object());
    const Timeline line = Run(kPanel, scene->winPanel);
    EXPECT_FALSE(linker.IsAlive());
    EXPECT_EQ(line.panelShown, -1);
    EXPECT_TRUE(line.lightImpacts.empty()) << "the pull stopped with its owner";
    EXPECT_EQ(WordObject("cat"), nullptr);
}
