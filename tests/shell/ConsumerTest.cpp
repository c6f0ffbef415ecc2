// Consumer: one portion per second from the one active at start, a second of none, then the first
// again; with five children the first child is left alone; without children nothing happens.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShellTestWorld.h"
#include "shell/Consumer.h"

namespace {

constexpr float kConsumerFrame = 0.1f;
constexpr int kFramesPerSecond = 10;

// A "Plate" whose children start shown as `startShown` says ('1' shown, '0' hidden), with a Consumer.
struct Plate {
    ShellTestWorld t;
    SceneObject& plate = t.world.CreateObject("Plate");

    explicit Plate(const std::string& startShown) {
        for (std::size_t i = 0; i < startShown.size(); ++i)
            t.world.CreateObject("Child" + std::to_string(i), &plate).SetActive(startShown[i] == '1');
        plate.AddComponent<Consumer>();
    }

    std::string Shown() const {
        std::string out;
        for (std::size_t i = 0; i < plate.ChildCount(); ++i) out += plate.Child(i)->ActiveSelf() ? '1' : '0';
        return out;
    }

    // What is shown in the middle of each of the next `seconds` seconds, well clear of the changes.
    std::vector<std::string> ShownEachSecond(int seconds) {
        std::vector<std::string> out;
        t.Frames(kFramesPerSecond / 2, kConsumerFrame);
        for (int s = 0; s < seconds; ++s) {
            out.push_back(Shown());
            t.Frames(kFramesPerSecond, kConsumerFrame);
        }
        return out;
    }
};

struct CycleCase {
    const char* what;
    const char* startShown;
    std::vector<std::string> eachSecond;
};

TEST(Consumer, ShowsOnePortionPerSecondThenNoneThenStartsAgain) {
    const CycleCase cases[] = {
        {"three children, the second active", "010", {"010", "001", "000", "100", "010"}},
        {"five children: the first is no portion and stays shown", "10100",
         {"10100", "10010", "10001", "10000", "11000", "10100"}},
        {"five children: the first is no portion and stays hidden", "00100",
         {"00100", "00010", "00001", "00000", "01000", "00100"}},
        {"no children: nothing to cycle", "", {"", "", ""}},
    };
    for (const CycleCase& c : cases) {
        Plate p(c.startShown);
        EXPECT_EQ(p.ShownEachSecond(static_cast<int>(c.eachSecond.size())), c.eachSecond) << c.what;
    }
}

TEST(Consumer, TheLastActivePortionAtStartIsTheOneOnShow) {
    Plate p("1101");
    p.t.Frames(1, kConsumerFrame);
    EXPECT_EQ(p.plate.GetComponent<Consumer>()->CurrentIndex(), 3);
    EXPECT_EQ(p.plate.GetComponent<Consumer>()->Portions().size(), 4u);
}

}  // namespace
