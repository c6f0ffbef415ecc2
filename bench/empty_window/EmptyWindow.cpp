// empty_window - the floor the game's window is measured against: a GLFW window with an OpenGL 3.3 core
// context (the same hints as the game's) that only clears and presents, paced like the game (no vertical
// sync, a sleep to hold the frame rate). It prints the same first-frame line as the game's window player,
// so that one script reads both.
//
// usage: empty_window [--size WxH] [--frames N] [--fps F]   (defaults: 540x960, 600 frames, 60)
#include <epoxy/gl.h>
// epoxy first: it replaces the system GL header that GLFW would otherwise include.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

struct Settings {
    int width = 540;
    int height = 960;
    long frames = 600;
    double fps = 60;
};

// A whole number from 1 to `limit` at the start of `text`, followed by `stop` (the end, or the x of a size).
bool ParsePositive(const char* text, long limit, long& out, char stop = '\0') {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || value < 1 || value > limit) return false;
    out = value;
    return *end == stop;
}

bool Parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "empty_window: %s needs a value\n", flag.c_str());
            return false;
        }
        const char* value = argv[++i];
        long a = 0, b = 0;
        if (flag == "--size") {
            const char* x = std::strchr(value, 'x');
            if (!x || !ParsePositive(value, 16384, a, 'x') || !ParsePositive(x + 1, 16384, b)) {
                std::fprintf(stderr, "empty_window: --size needs WIDTHxHEIGHT, not \"%s\"\n", value);
                return false;
            }
            s.width = static_cast<int>(a);
            s.height = static_cast<int>(b);
        } else if (flag == "--frames" && ParsePositive(value, 100000000, a)) {
            s.frames = a;
        } else if (flag == "--fps" && ParsePositive(value, 10000, a)) {
            s.fps = static_cast<double>(a);
        } else {
            std::fprintf(stderr, "empty_window: bad option %s %s\n", flag.c_str(), value);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point started = Clock::now();
    Settings s;
    if (!Parse(argc, argv, s)) return 2;
    if (!glfwInit()) {
        std::fprintf(stderr, "empty_window: GLFW could not start\n");
        return 1;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    GLFWwindow* window = glfwCreateWindow(s.width, s.height, "empty window", nullptr, nullptr);
    if (!window) {
        std::fprintf(stderr, "empty_window: no OpenGL 3.3 core window\n");
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);

    const std::chrono::duration<double> frameTime(1.0 / s.fps);
    for (long frame = 0; frame < s.frames && !glfwWindowShouldClose(window); ++frame) {
        const Clock::time_point begun = Clock::now();
        glfwPollEvents();
        int w = 0, h = 0;
        glfwGetFramebufferSize(window, &w, &h);
        glViewport(0, 0, w, h);
        glClearColor(0.12f, 0.23f, 0.37f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glfwSwapBuffers(window);
        if (frame == 0) {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            const double wall = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
            std::fprintf(stderr, "WINDOW: first frame drawn %.1f ms after start-up (%dx%d pixels; wall clock %.6f s)\n",
                         ms, w, h, wall);
        }
        const auto left = frameTime - (Clock::now() - begun);
        if (left.count() > 0) std::this_thread::sleep_for(left);
    }
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
