// DemoMirror - the demo build run headless at a window's size and fixed frame time. The same seed, input
// and frames give the same world bit for bit, so the mirror says where the window must show each thing
// after the frames a screenshot was taken at.
#pragma once

#include <filesystem>
#include <string>

#include "app/Session.h"
#include "platform/math/Vec.h"
#include "platform/ui/PixelRect.h"

class SceneObject;

class DemoMirror {
public:
    DemoMirror(const std::filesystem::path& saveFile, int width, int height);

    // Steps one frame of 1/fps seconds at the window's size.
    void Step(double fps);
    World& GetWorld() { return session_.GetWorld(); }

    // The object at "Root/Child/..." in the active scene; fails the test when there is none.
    SceneObject& At(const std::string& path);
    // Screen pixels of an object's world position through the main camera.
    Vec2 ScreenPointOf(const std::string& path);
    // Screen rectangle of an interface element.
    PixelRect RectOf(const std::string& path);

private:
    static Options MakeOptions(const std::filesystem::path& saveFile);

    Session session_;
    int width_;
    int height_;
};
