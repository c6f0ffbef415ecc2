// GlfwWindow - one resizable GLFW window with an OpenGL 3.3 core context (reached through libepoxy),
// made current on the calling thread. It owns the GLFW library for its lifetime: a process has one.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "app/window/WindowEvents.h"
#include "platform/math/Vec.h"

struct GLFWwindow;

// Pixels of the framebuffer, origin at the lower left.
struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class GlfwWindow {
public:
    // Settings of the process that Open relies on; before any other thread starts (it sets environment
    // variables, which no other thread may read meanwhile). The game reads no typed text, so X's compose
    // table (thousands of lines for a UTF-8 locale, parsed when GLFW opens its input method) is left
    // empty unless XCOMPOSEFILE names one: about 10 ms of every start. Keys still arrive as keys.
    static void PrepareProcess();
    // Starts GLFW and opens the window; nullptr with a one-line reason when either fails. With
    // `keepFrame` the window shows frames by copying parts of the back buffer to the screen where the
    // driver can (GLX_MESA_copy_sub_buffer) and the pixels are filled on the CPU, so the back buffer keeps
    // every frame; KeepsFrame() tells.
    static std::unique_ptr<GlfwWindow> Open(int width, int height, const std::string& title, std::string& error,
                                            bool keepFrame = false);
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    // Where input goes; the window does not own it. nullptr: nowhere.
    void SetListener(WindowEvents* listener) { listener_ = listener; }

    bool ShouldClose() const;
    void RequestClose();
    // Pixels of the drawable area; may differ from the window size on scaled displays.
    Vec2Int FramebufferSize() const;
    // Screen coordinates, the unit of cursor positions.
    Vec2Int WindowSize() const;
    // 0: present at once; 1: wait for every vertical blank.
    void SetSwapInterval(int interval);
    void SwapBuffers();
    // Frames are shown with ShowParts, never swapped: the back buffer holds the last frame drawn.
    bool KeepsFrame() const { return keepsFrame_; }
    // With KeepsFrame: shows these parts of the back buffer, which stays as it is. The whole frame goes
    // when the screen lost what was shown (the window was uncovered, say).
    // NOTE: a copy waits for no vertical blank (the swap interval applies to swaps): the frame pacer
    // keeps the rate, and a part may tear on a real display.
    void ShowParts(std::span<const WindowRect> parts);
    void PollEvents();
    // Sleeps until an event arrives or `seconds` pass (while the game is paused).
    void WaitEvents(double seconds);
    // The GL renderer's name as the driver gives it ("llvmpipe ..." under Mesa's software renderer).
    std::string GlRendererName() const;

private:
    explicit GlfwWindow(GLFWwindow* window);
    static GlfwWindow& From(GLFWwindow* window);

    GLFWwindow* window_;  // destroyed in the destructor, before GLFW is terminated
    WindowEvents* listener_ = nullptr;
    bool keepsFrame_ = false;
    bool screenLost_ = true;  // nothing shown yet, or the window system asked for a repaint
};
