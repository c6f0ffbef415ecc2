// CaseName - readable, stable names for value-parameterised cases, so that ctest lists
// "Cases/Suite.Test/BrokenJson" instead of a case number or a dump of the case's bytes.
//
//     INSTANTIATE_TEST_SUITE_P(Cases, BadList, testing::ValuesIn(kCases), NameFrom<&BadCase::what>{});
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

// `text` as a test name: each run of letters and digits kept, its first letter capitalised, everything
// else dropped ("broken JSON" -> "BrokenJSON", "10, level 0" -> "10Level0"); "Case" when nothing is left.
std::string CaseName(std::string_view text);

// A name generator that names each case by one of its text members.
template <auto Member>
struct NameFrom {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& test) const {
        return CaseName(test.param.*Member);
    }
};
