// ExpectNear - compares vectors and colours component by component within a tolerance, and reports a
// mismatch once, with both values, at the line of the test that asked.
#pragma once

#include <string_view>

#include "platform/math/Rgba.h"
#include "platform/math/Vec.h"
#include "support/SourceLocation.h"

inline constexpr float kNearTolerance = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = kNearTolerance, std::string_view what = {},
                SourceLocation where = SourceLocation::current());
void ExpectNear(Vec3 actual, Vec3 expected, std::string_view what,
                SourceLocation where = SourceLocation::current());

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = kNearTolerance, std::string_view what = {},
                SourceLocation where = SourceLocation::current());

void ExpectNear(Rgba actual, Rgba expected, float tolerance = kNearTolerance, std::string_view what = {},
                SourceLocation where = SourceLocation::current());
void ExpectNear(Rgba actual, Rgba expected, std::string_view what,
                SourceLocation where = SourceLocation::current());
