// XvfbServer - a virtual X display of its own for one test, on a display number Xvfb picks itself, so
// tests can run side by side. GL inside it comes from Mesa's software renderer.
#pragma once

#include <map>
#include <string>

#include "ChildProcess.h"

class XvfbServer {
public:
    // Starts Xvfb with one screen of `width` x `height` at 24 bits; false, with the reason, when it
    // cannot start here (not installed, or it refuses to run).
    bool Start(int width, int height, std::string& why);
    // ":N"
    const std::string& Display() const { return display_; }
    // The environment a program needs to draw on this display.
    std::map<std::string, std::string> Environment() const;

private:
    ChildProcess server_;
    std::string display_;
};
