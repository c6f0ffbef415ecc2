// ProblemSink - where content checks report what they find, each problem naming file, object and field.
//
// One set of checks serves two callers: loading refuses content at its first problem (RefuseFirst
// throws it as a ContentError), while a validating command wants every problem at once (ProblemList
// keeps them all and the checks go on after each report).
#pragma once

#include <string>
#include <vector>

#include "platform/content/ContentError.h"

struct ContentProblem {
    std::string file, object, field, problem;

    // "file: object: field: problem", as ContentError words it.
    std::string Text() const { return ContentError::Format(file, object, field, problem); }
};

class ProblemSink {
public:
    virtual ~ProblemSink() = default;
    // Takes one problem. A sink may throw instead of returning; checks must not rely on either.
    virtual void Report(ContentProblem problem) = 0;
};

// Stops at the first problem: throws it as a ContentError.
class RefuseFirst final : public ProblemSink {
public:
    [[noreturn]] void Report(ContentProblem p) override {
        throw ContentError(std::move(p.file), std::move(p.object), std::move(p.field), std::move(p.problem));
    }
};

// Keeps every problem in the order reported.
class ProblemList final : public ProblemSink {
public:
    void Report(ContentProblem p) override { problems_.push_back(std::move(p)); }

    const std::vector<ContentProblem>& Problems() const { return problems_; }
    bool Empty() const { return problems_.empty(); }
    // One line per problem.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const ContentProblem& p : problems_) lines.push_back(p.Text());
        return lines;
    }

private:
    std::vector<ContentProblem> problems_;
};
