// NumberText - a number for a message, as a stream prints it by default (printf's %g: up to six
// significant digits, "0.25", "1e+06"), made without a stream.
#pragma once

#include <string>

std::string NumberText(double value);
