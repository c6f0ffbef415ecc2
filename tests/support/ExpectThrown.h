// ExpectThrown - runs an action that must be refused, and hands the error back for the test to read;
// ExpectContentError also checks the parts of a ContentError that a test names.
//
//     if (auto e = ExpectThrown<ListError>([&] { ParseWordList(text); })) EXPECT_EQ(e->Line(), 2);
//     ExpectContentError([&] { world.Load(scene); }, {.file = "test.scene", .field = "Movement.runSpeed"});
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "platform/content/ContentError.h"
#include "support/SourceLocation.h"

// The readable name of a type ("std::runtime_error"), for failure messages.
std::string TypeName(const std::type_info& type);

// Runs `action`; a failure at the caller's line unless it throws an E, which is returned.
template <class E, class Action>
std::optional<E> ExpectThrown(Action&& action, SourceLocation where = SourceLocation::current()) {
    try {
        action();
    } catch (const E& e) {
        return e;
    } catch (const std::exception& other) {
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
            << "expected a " << TypeName(typeid(E)) << ", got a " << TypeName(typeid(other)) << ": " << other.what();
        return std::nullopt;
    }
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "accepted, but should have been refused";
    return std::nullopt;
}

// What a refusal of content must name. Parts left unset are not checked.
struct ContentErrorParts {
    std::optional<std::string> file = std::nullopt;    // ContentError::File(), exactly
    std::optional<std::string> object = std::nullopt;  // ContentError::Object(), exactly
    std::optional<std::string> field = std::nullopt;   // ContentError::FieldName(), exactly
    std::string problem = {};                          // found in ContentError::Problem()
    std::vector<std::string> mentions = {};            // each found in the whole message
};

// Checks `error` against `expected`, reporting at `where`.
void ExpectParts(const ContentError& error, const ContentErrorParts& expected, SourceLocation where);

// Runs `action`, which must throw a ContentError naming `expected`; returns the error.
template <class Action>
std::optional<ContentError> ExpectContentError(Action&& action, const ContentErrorParts& expected = {},
                                               SourceLocation where = SourceLocation::current()) {
    std::optional<ContentError> error = ExpectThrown<ContentError>(std::forward<Action>(action), where);
    if (error) ExpectParts(*error, expected, where);
    return error;
}
