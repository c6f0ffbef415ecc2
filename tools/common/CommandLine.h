// CommandLine - the "--name value" options and plain arguments of a tool's command line.
#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// A command line the tool cannot use; main prints the message and the usage.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CommandLine {
public:
    // Splits argv[1..] into options (each "--name" takes the next argument as its value) and plain
    // arguments. Throws UsageError for an option not in `known`, a repeated one, or one with no value.
    CommandLine(int argc, const char* const* argv, const std::set<std::string>& known);

    bool Has(const std::string& name) const { return options_.count(name) != 0; }
    // The value of a required option; throws UsageError when it is absent.
    const std::string& Required(const std::string& name) const;
    std::string Optional(const std::string& name, const std::string& fallback) const;
    // An integer option within [low, high], or `fallback` when absent; throws UsageError when malformed or out of range.
    int Integer(const std::string& name, int fallback, int low, int high) const;

    const std::vector<std::string>& Arguments() const { return arguments_; }

private:
    std::map<std::string, std::string> options_;
    std::vector<std::string> arguments_;
};
