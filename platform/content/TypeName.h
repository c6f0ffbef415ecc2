// TypeName - the unqualified name of a class, read by the compiler, so a component is registered under
// its class name without the name being typed a second time.
#pragma once

#include <string_view>

// "StairClimb" for StairClimb, "IncrementalMaster" for Orvane::MoreStuff::IncrementalMaster: the class
// name without its namespaces. GCC and clang both spell the function's signature as "[... T = Name; ...]"
// or "[T = Name]".
template <class T>
constexpr std::string_view TypeName() {
    const std::string_view signature = __PRETTY_FUNCTION__;
    const std::string_view marker = "T = ";
    const std::size_t start = signature.find(marker) + marker.size();
    const std::string_view full = signature.substr(start, signature.find_first_of(";]", start) - start);
    // Namespaces end before any template arguments; those stay as written.
    const std::size_t scope = full.rfind("::", full.find('<'));
    return scope == std::string_view::npos ? full : full.substr(scope + 2);
}
