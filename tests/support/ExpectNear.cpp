// ExpectNear - component-wise comparisons within a tolerance, reported at the caller's line.
#include "support/ExpectNear.h"

#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

// Reduces each public overload to a list of floats, which Compare checks pair by pair and
// Components prints on failure. The caller's location is passed down unchanged through every
// layer, so a failure points at the test and not at a helper here.
std::string Components(std::initializer_list<float> values) {
    std::ostringstream out;
    // Nine significant digits tell any two different floats apart, so a near miss does not print
    // as two equal values.
    out.precision(9);
    out << "(";
    const char* separator = "";
    for (float v : values) {
        out << separator << v;
        separator = ", ";
    }
    return out.str() + ")";
}

// One failure naming both values when any pair of components differs by more than `tolerance` (a NaN
// never matches).
void Compare(std::initializer_list<float> actual, std::initializer_list<float> expected, float tolerance,
             std::string_view what, const SourceLocation& where) {
    bool near = true;
    // Only the end of actual is tested, so both lists must have the same length. The comparison is
    // negated because a NaN makes <= false, which then counts as a mismatch.
    for (auto a = actual.begin(), e = expected.begin(); a != actual.end(); ++a, ++e)
        if (!(std::fabs(*a - *e) <= tolerance)) near = false;
    if (near) return;
    // Reached at most once per call, however many components differ.
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << (what.empty() ? "" : std::string(what) + ": ") << Components(actual) << " is not within " << tolerance
        << " of " << Components(expected);
}

}  // namespace

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, std::string_view what, SourceLocation where) {
    Compare({actual.x, actual.y, actual.z}, {expected.x, expected.y, expected.z}, tolerance, what, where);
}

void ExpectNear(Vec3 actual, Vec3 expected, std::string_view what, SourceLocation where) {
    // Passes where on explicitly; leaving it to its default would report this line instead of the
    // test's.
    ExpectNear(actual, expected, kNearTolerance, what, where);
}

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance, std::string_view what, SourceLocation where) {
    Compare({actual.x, actual.y}, {expected.x, expected.y}, tolerance, what, where);
}

void ExpectNear(Rgba actual, Rgba expected, float tolerance, std::string_view what, SourceLocation where) {
    Compare({actual.r, actual.g, actual.b, actual.a}, {expected.r, expected.g, expected.b, expected.a}, tolerance,
            what, where);
}

void ExpectNear(Rgba actual, Rgba expected, std::string_view what, SourceLocation where) {
    ExpectNear(actual, expected, kNearTolerance, what, where);
}
