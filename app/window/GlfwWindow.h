// GlfwWindow - one resizable GLFW window with an OpenGL 3.3 core context (reached through libepoxy),
// made current on the calling thread. It owns the GLFW library for its lifetime: a process has one.
#pragma once

#include <memory>
#include <string>

#include "app/window/WindowEvents.h"
#include "platform/math/Vec.h"

struct GLFWwindow;

class GlfwWindow {
public:
    // Starts GLFW and opens the window; nullptr with a one-line reason when either fails. With
    // `keepFrame` it asks for a context whose swap keeps the back buffer's colour (EGL's preserved swap
    // behaviour), and takes the usual one where there is none; KeepsFrame() tells which it got.
    static std::unique_ptr<GlfwWindow> Open(int width, int height, const std::string& title, std::string& error,
                                            bool keepFrame = false);
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    // Where input goes; the window does not own it. nullptr: nowhere.
    void SetListener(WindowEvents* listener) { listener_ = listener; }

    // After a swap the back buffer still holds the frame just presented.
    bool KeepsFrame() const { return keepsFrame_; }
    bool ShouldClose() const;
    void RequestClose();
    // Pixels of the drawable area; may differ from the window size on scaled displays.
    Vec2Int FramebufferSize() const;
    // Screen coordinates, the unit of cursor positions.
    Vec2Int WindowSize() const;
    // 0: present at once; 1: wait for every vertical blank.
    void SetSwapInterval(int interval);
    void SwapBuffers();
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
};
