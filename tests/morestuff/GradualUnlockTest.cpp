// GradualUnlockTest - costs and rewards grown by the steps' powers, the current step, the last level,
// and the settings as an owner's content holds them.
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "morestuff/GradualUnlock.h"
#include "platform/content/ContentError.h"
#include "platform/content/JsonFields.h"
#include "platform/numbers/NumberPrinters.h"
#include "support/CaseName.h"
#include "support/ExpectThrown.h"

namespace {

using Orvane::MoreStuff::GradualUnlock;
using Orvane::MoreStuff::UnlockStep;

// Checks the growth formula of GradualUnlock, its current step and last level, and the way its
// settings are listed and read. This helper gives cost and reward the same start value, so
// differences between the two results come from the step coefficients alone. The value tests run a
// table of cases through the getters, which take the level as an argument, while the step and
// maximum tests set the level stored in the object. The settings tests call one Fields function
// with two visitors: FieldNames collects what is declared, and JsonReader fills the object from
// content.
GradualUnlock Unlock(double start, std::vector<UnlockStep> steps) {
    GradualUnlock u;
    u.cost_startValue = BigNumber(start);
    u.reward_startValue = BigNumber(start);
    u.unlockSteps = std::move(steps);
    return u;
}

// One row of the table. Mind the order: a step lists its reward coefficient before its cost
// coefficient, but the expected results come as cost and then reward.
struct ValueCase {
    const char* what;
    double start;
    std::vector<UnlockStep> steps;  // (startLevel, rewardCoeff, costCoeff)
    int level;
    double cost;
    double reward;
};

// googletest finds this overload by argument type and prints the case's name instead of a dump of
// its bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.what; }

class GradualUnlockValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(GradualUnlockValues, PowerTheStartValueLevelByLevel) {
    const ValueCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const GradualUnlock u = Unlock(c.start, c.steps);
    // The tolerance is relative because the results run from about 1 to nearly 7e10 and some
    // expected figures are rounded: 31.6227766 stands for 10 to the power 1.5.
    EXPECT_NEAR(u.GetCostDoubleFor(c.level), c.cost, 1e-7 * std::fabs(c.cost));
    EXPECT_NEAR(u.GetRewardDoubleFor(c.level), c.reward, 1e-7 * std::fabs(c.reward));
    // The other forms carry the same number.
    EXPECT_EQ(u.GetCostFloatFor(c.level), static_cast<float>(u.GetCostDoubleFor(c.level)));
    // Compared exactly, since each of these forms must be a plain conversion of the double and not
    // a calculation of its own.
    EXPECT_EQ(u.GetRewardFloatFor(c.level), static_cast<float>(u.GetRewardDoubleFor(c.level)));
    EXPECT_EQ(u.GetCostAlphaNFor(c.level), BigNumber(u.GetCostDoubleFor(c.level)));
    EXPECT_EQ(u.GetRewardAlphaNFor(c.level), BigNumber(u.GetRewardDoubleFor(c.level)));
}

// A step starts to act one level after its start level. With a start value of 3 and a squaring
// step at 5, level 5 still gives 3 and level 6 gives 9. Where steps follow each other, the powers
// stack: for 2 with squarings from 0 and cubings from 2, levels 1 to 4 give 4, 16, 4096 and
// 68719476736.
INSTANTIATE_TEST_SUITE_P(
    Cases, GradualUnlockValues,
    ::testing::Values(
        // The cost powers by 1.5 per level; the reward of the same step by 2.
        ValueCase{"10, level 0", 10, {{0, 2, 1.5}}, 0, 10, 10},
        ValueCase{"10, level 1", 10, {{0, 2, 1.5}}, 1, 31.6227766, 100},
        ValueCase{"10, level 2", 10, {{0, 2, 1.5}}, 2, 177.827941, 10000},
        // A value of exactly 1 is nudged by one_offset first, even where no power follows.
        ValueCase{"1, level 0", 1, {{0, 2, 2}}, 0, 1.1, 1.1},
        ValueCase{"1, level 1", 1, {{0, 2, 2}}, 1, 1.21, 1.21},
        ValueCase{"1, level 2", 1, {{0, 2, 2}}, 2, 1.4641, 1.4641},
        // Two squarings up to the second step's start, then its cubings.
        ValueCase{"2, level 2", 2, {{0, 2, 2}, {2, 3, 3}}, 2, 16, 16},
        ValueCase{"2, level 3", 2, {{0, 2, 2}, {2, 3, 3}}, 3, 4096, 4096},
        ValueCase{"2, level 4", 2, {{0, 2, 2}, {2, 3, 3}}, 4, 68719476736, 68719476736},
        // Each step nudges a value that has come back to 1: 1.1^0 = 1, then 1.1^2.
        ValueCase{"back to 1", 1, {{0, 0, 0}, {2, 2, 2}}, 3, 1.21, 1.21},
        ValueCase{"no steps, level 0", 7, {}, 0, 7, 7},
        ValueCase{"no steps, level 100", 7, {}, 100, 7, 7},
        ValueCase{"below the first step", 3, {{5, 2, 2}}, 2, 3, 3},
        ValueCase{"at the first step", 3, {{5, 2, 2}}, 5, 3, 3},
        ValueCase{"one past the first step", 3, {{5, 2, 2}}, 6, 9, 9}),
    NameFrom<&ValueCase::what>{});

TEST(GradualUnlockLimits, BeyondADoubleIsInfinityAndTheLargestNumber) {
    // Each level raises the value to the tenth power: 1e10, 1e100, then 1e1000, which is beyond a
    // double by level 3. The large-number form turns that infinity into its largest value.
    const GradualUnlock u = Unlock(10, {{0, 10, 10}});
    EXPECT_EQ(u.GetCostDoubleFor(1000000), std::numeric_limits<double>::infinity());
    EXPECT_EQ(u.GetCostAlphaNFor(1000000), BigNumber::Largest());
}

TEST(GradualUnlockSteps, CurrentStepIsTheOneWhosePowersReachTheLevel) {
    // With starts at 0, 3 and 7, a step is current once the level is above its start. Level 4 is
    // past 3 but not past 7, which gives index 1, while level 0 is past none and gives -1. This
    // matches the getters, where a step has no effect yet at its own start level.
    GradualUnlock u = Unlock(2, {{0, 2, 2}, {3, 2, 2}, {7, 2, 2}});
    struct Case {
        int level, step;
    };
    // A level equal to a start level is reached by the step before it.
    for (const Case c : {Case{-1, -1}, {0, -1}, {1, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 2}, {100, 2}}) {
        u.level = c.level;
        EXPECT_EQ(u.GetCurrentStep(), c.step) << "level " << c.level;
    }
    // With no steps the answer is -1 even at a positive level, so callers must not use the result
    // as an index unchecked.
    u.unlockSteps.clear();
    u.level = 5;
    EXPECT_EQ(u.GetCurrentStep(), -1);
}

TEST(GradualUnlockSteps, IsMaxOnlyAtAPositiveMaxLevel) {
    GradualUnlock u;
    struct Case {
        int maxLevel, level;
        bool isMax;
    };
    // The test is for equality: level 6 with a maximum of 5 is not the maximum. A maximum of 0 or
    // -1 means no limit, so it stays false even when the level equals it. The first entry spells
    // out Case to fix the type of the list, and the others convert to it.
    for (const Case c : {Case{0, 0, false}, {0, 1, false}, {-1, -1, false}, {5, 4, false}, {5, 5, true}, {5, 6, false}}) {
        u.maxLevel = c.maxLevel;
        u.level = c.level;
        EXPECT_EQ(u.IsMax(), c.isMax) << "maxLevel " << c.maxLevel << ", level " << c.level;
    }
}

// Collects the names and tooltips that a Fields list declares, records included.
class FieldNames final : public FieldVisitor {
public:
    // Runs parallel to tooltips: Note adds to both, so the same index refers to the same field.
    std::vector<std::string> names;
    std::vector<std::string> tooltips;  // "" where there is none

    // The visitor receives fields by reference so that a reader can fill them. The overloads here
    // leave the value alone and pass on the name and its details.
    void Value(std::string_view n, bool&, const FieldInfo& i) override { Note(n, i); }
    void Value(std::string_view n, int&, const FieldInfo& i) override { Note(n, i); }
    void Value(std::string_view n, float&, const FieldInfo& i) override { Note(n, i); }
    void Value(std::string_view n, double&, const FieldInfo& i) override { Note(n, i); }
    void Value(std::string_view n, std::string&, const FieldInfo& i) override { Note(n, i); }
    void Value(std::string_view n, Vec2&, const FieldInfo& i) override { Note(n, i); }
    void Value(std::string_view n, Vec2Int&, const FieldInfo& i) override { Note(n, i); }
    void Value(std::string_view n, Vec3&, const FieldInfo& i) override { Note(n, i); }
    void Value(std::string_view n, Quat&, const FieldInfo& i) override { Note(n, i); }
    void Value(std::string_view n, Rgba&, const FieldInfo& i) override { Note(n, i); }
    void Value(std::string_view n, ObjectRef&, const FieldInfo& i) override { Note(n, i); }
    void ComponentRef(std::string_view n, ComponentRefAccess&, const FieldInfo& i) override { Note(n, i); }
    void Asset(std::string_view n, AssetRefAccess&, const FieldInfo& i) override { Note(n, i); }
    void Enum(std::string_view n, int&, std::span<const char* const>, const FieldInfo& i) override { Note(n, i); }
    void Record(std::string_view n, const std::function<void(FieldVisitor&)>& body, const FieldInfo& i) override {
        // Noted before the prefix grows, so the record appears under its own name, ahead of its
        // parts.
        Note(n, i);
        // Kept so the prefix can be put back after the body. Otherwise cost_startValue, which
        // follows reward_startValue, would be listed as a part of it. Nested records work the same
        // way, each restoring what it found.
        const std::string outer = prefix_;
        prefix_ += std::string(n) + ".";
        body(*this);
        prefix_ = outer;
    }
    // The list is noted but its elements are not visited, so a step's own fields have to be
    // checked separately.
    void List(std::string_view n, ListAccess&, const FieldInfo& i) override { Note(n, i); }

private:
    void Note(std::string_view n, const FieldInfo& i) {
        names.push_back(prefix_ + std::string(n));
        // A field without a tooltip has a null pointer, which must not be used to build a string.
        tooltips.emplace_back(i.tooltip ? i.tooltip : "");
    }
    // Empty at the top level, otherwise the names of the enclosing records, each followed by a
    // dot.
    std::string prefix_;
};

TEST(GradualUnlockSettings, ListTheFieldsWithTheirTooltips) {
    GradualUnlock u;
    FieldNames fields;
    u.Fields(fields);
    // Order counts as well as content: the vectors are compared element by element, so moving a
    // field in Fields changes the result.
    const std::vector<std::string> names = {"one_offset",        "reward_startValue",
                                            "reward_startValue.coefficient", "reward_startValue.magnitude",
                                            "cost_startValue",   "cost_startValue.coefficient",
                                            "cost_startValue.magnitude",     "unlockSteps",
                                            "level",             "maxLevel"};
    EXPECT_EQ(fields.names, names);
    // Guards the front and back checks below, which belong to one_offset and maxLevel.
    ASSERT_EQ(fields.tooltips.size(), names.size());
    EXPECT_EQ(fields.tooltips.front(), "Added to a startValue if it's 1, only for calculating next levels.");
    EXPECT_EQ(fields.tooltips.back(), "The last level that the unlock can reach. None if <= 0.");

    UnlockStep step;
    FieldNames stepFields;
    step.Fields(stepFields);
    EXPECT_EQ(stepFields.names, (std::vector<std::string>{"startLevel", "reward_coeff", "cost_coeff"}));
}

// Settings without references: a resolver that is never asked.
class NoRefs final : public RefResolver {
public:
    ObjectRef ResolveObject(const nlohmann::json&) override { return {}; }
    bool ResolveComponent(const nlohmann::json&, ComponentRefAccess&) override { return false; }
};

TEST(GradualUnlockSettings, ReadFromAnOwnersContentAndKeepDefaults) {
    // Pins the defaults first, so that the checks after reading can show which fields kept theirs.
    const GradualUnlock fresh;
    EXPECT_EQ(fresh.one_offset, 0.1);
    EXPECT_EQ(fresh.reward_startValue, BigNumber());
    EXPECT_EQ(fresh.cost_startValue, BigNumber());
    EXPECT_TRUE(fresh.unlockSteps.empty());
    EXPECT_EQ(fresh.level, 1);
    EXPECT_EQ(fresh.maxLevel, 0);

    // Deliberately incomplete: one_offset and level are missing, as are the magnitude of the
    // reward and the reward_coeff of the second step. All of them must keep their defaults.
    const auto json = nlohmann::json::parse(R"({
        "cost_startValue": { "coefficient": 1500, "magnitude": 2 },
        "reward_startValue": { "coefficient": 2 },
        "unlockSteps": [ { "startLevel": 0, "reward_coeff": 1.1, "cost_coeff": 1.5 },
                         { "startLevel": 10, "cost_coeff": 1.2 } ],
        "maxLevel": 40 })");
    NoRefs refs;
    // The file, object and field path say where the settings sit. The path is put in front of the
    // names in errors, as the misspelt case below shows.
    JsonReader reader(json, "scenes/shop.json", "Shop", "Upgrade.unlock", refs, nullptr);
    GradualUnlock u;
    u.Fields(reader);
    // Has to follow Fields, which is what uses the keys; before that, none of them would have been
    // asked for.
    reader.CheckAllKeysUsed();
    // 1500 at magnitude 2 is the same amount as 1.5 at magnitude 3.
    EXPECT_EQ(u.cost_startValue, BigNumber(1.5, 3)) << "read values are normalised";
    EXPECT_EQ(u.reward_startValue, BigNumber(2));
    ASSERT_EQ(u.unlockSteps.size(), 2u);
    EXPECT_EQ(u.unlockSteps[1].startLevel, 10);
    // A coefficient left out stays 0, which is not neutral: a value raised to the power 0 becomes
    // 1.
    EXPECT_EQ(u.unlockSteps[1].reward_coeff, 0);
    EXPECT_EQ(u.unlockSteps[1].cost_coeff, 1.2);
    EXPECT_EQ(u.maxLevel, 40);
    EXPECT_EQ(u.one_offset, 0.1);
    EXPECT_EQ(u.level, 1);

    const auto misspelt = nlohmann::json::parse(R"({ "unlockSteps": [ { "startlevel": 3 } ] })");
    JsonReader bad(misspelt, "scenes/shop.json", "Shop", "Upgrade.unlock", refs, nullptr);
    // The error comes out of Fields itself, with no call to CheckAllKeysUsed, so unknown keys
    // inside list elements are caught while reading. Names are case-sensitive, and the path
    // includes the element's index.
    ExpectContentError([&] { u.Fields(bad); }, {.field = "Upgrade.unlock.unlockSteps[0].startlevel"});
}

}  // namespace
