// FilteredStandardError - runs a call with standard error caught, then passes on what was caught less
// the lines a filter drops: a library's own complaints are kept out of the log while whatever another
// thread wrote in the meantime still comes out.
#pragma once

#include <functional>
#include <string_view>

// Runs `call` with file descriptor 2 pointing at a memory file; then points it back and writes every
// caught line for which `drop` is false to standard error, in the order caught. Where no memory file can
// be made, `call` runs with standard error as it is.
void RunWithStandardErrorFiltered(const std::function<void()>& call,
                                  const std::function<bool(std::string_view line)>& drop);
