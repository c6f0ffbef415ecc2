// GlfwWindow - GLFW start-up, the context hints and the callbacks that forward input to the listener.
#include "app/window/GlfwWindow.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>
// epoxy first: it replaces the system GL and EGL headers that GLFW would otherwise include.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_EGL
#include <GLFW/glfw3native.h>

namespace {
std::string LastGlfwError(const char* fallback) {
    const char* description = nullptr;
    glfwGetError(&description);
    return description && *description ? std::string(description) : std::string(fallback);
}

// Asks the current EGL window surface to keep its colour across swaps; whether it does now.
bool KeepBackBuffer(GLFWwindow* window) {
    const EGLDisplay display = glfwGetEGLDisplay();
    const EGLSurface surface = glfwGetEGLSurface(window);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
    if (!eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED)) return false;
    EGLint behaviour = 0;
    return eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) && behaviour == EGL_BUFFER_PRESERVED;
}
}  // namespace

std::unique_ptr<GlfwWindow> GlfwWindow::Open(int width, int height, const std::string& title, std::string& error,
                                             bool keepFrame) {
    if (!glfwInit()) {
        error = "GLFW could not start: " + LastGlfwError("no reason given");
        glfwTerminate();
        return nullptr;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    GLFWwindow* window = nullptr;
    bool keeps = false;
    if (keepFrame) {
        // Only EGL lets a window say that its swap keeps the back buffer; where it is missing, the
        // platform's usual context is taken below.
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        window = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
        if (window) {
            glfwMakeContextCurrent(window);
            keeps = KeepBackBuffer(window);
        } else {
            glfwGetError(nullptr);  // forget why: the usual context may still open
        }
    }
    if (!window) window = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (!window) {
        error = "no OpenGL 3.3 core window: " + LastGlfwError("no reason given");
        glfwTerminate();
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    std::unique_ptr<GlfwWindow> result(new GlfwWindow(window));
    result->keepsFrame_ = keeps;
    glfwSetWindowUserPointer(window, result.get());

    glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
        if (auto* l = From(w).listener_) l->OnCursorMoved(x, y);
    });
    glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int) {
        if (button != GLFW_MOUSE_BUTTON_LEFT || action == GLFW_REPEAT) return;
        double x = 0, y = 0;
        glfwGetCursorPos(w, &x, &y);
        if (auto* l = From(w).listener_) l->OnLeftButton(action == GLFW_PRESS, x, y);
    });
    glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int, int action, int) {
        if (action != GLFW_PRESS) return;
        if (auto* l = From(w).listener_) l->OnKeyPressed(key);
    });
    glfwSetWindowFocusCallback(window, [](GLFWwindow* w, int focused) {
        if (auto* l = From(w).listener_) l->OnFocusChanged(focused == GLFW_TRUE);
    });
    return result;
}

GlfwWindow::GlfwWindow(GLFWwindow* window) : window_(window) {}

GlfwWindow::~GlfwWindow() {
    glfwDestroyWindow(window_);
    glfwTerminate();
}

GlfwWindow& GlfwWindow::From(GLFWwindow* window) { return *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window)); }

bool GlfwWindow::ShouldClose() const { return glfwWindowShouldClose(window_) == GLFW_TRUE; }

void GlfwWindow::RequestClose() { glfwSetWindowShouldClose(window_, GLFW_TRUE); }

Vec2Int GlfwWindow::FramebufferSize() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window_, &w, &h);
    return {w, h};
}

Vec2Int GlfwWindow::WindowSize() const {
    int w = 0, h = 0;
    glfwGetWindowSize(window_, &w, &h);
    return {w, h};
}

void GlfwWindow::SetSwapInterval(int interval) { glfwSwapInterval(interval); }

void GlfwWindow::SwapBuffers() { glfwSwapBuffers(window_); }

void GlfwWindow::PollEvents() { glfwPollEvents(); }

void GlfwWindow::WaitEvents(double seconds) { glfwWaitEventsTimeout(seconds); }

std::string GlfwWindow::GlRendererName() const {
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "unknown";
}
