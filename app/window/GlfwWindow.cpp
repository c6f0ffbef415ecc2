// GlfwWindow - GLFW start-up, the context hints and the callbacks that forward input to the listener.
#include "app/window/GlfwWindow.h"

#include "app/window/SoftwareRasteriser.h"

#include <cstdlib>

#include <epoxy/gl.h>
#include <epoxy/glx.h>
// epoxy first: it replaces the system GL and GLX headers that GLFW would otherwise include.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#define GLFW_EXPOSE_NATIVE_GLX
#include <GLFW/glfw3native.h>

namespace {
// Opens one GLFW window with an OpenGL context and passes its input on to a listener. Open starts
// GLFW, creates the window, makes its context current and stores the new object's address in the
// window, where each callback finds it again. PollEvents and WaitEvents let GLFW run those
// callbacks. Frames go out through SwapBuffers or, where KeepsFrame is true, through ShowParts,
// which also acts on the flag that the refresh callback sets.
std::string LastGlfwError(const char* fallback) {
    const char* description = nullptr;
    glfwGetError(&description);
    // Copied into a string because GLFW's own text lasts only until the next error or until the
    // library terminates, and both failure paths in Open terminate it right after this.
    return description && *description ? std::string(description) : std::string(fallback);
}

// Whether the window's GLX context can copy parts of its back buffer to the screen.
bool CanCopyParts(GLFWwindow* window) {
    Display* display = glfwGetX11Display();
    // The order matters: the extension query dereferences the display through DefaultScreen, so a
    // missing display, GLX context or GLX window has to end the test first.
    return display && glfwGetGLXContext(window) && glfwGetGLXWindow(window) &&
           epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer");
}
}  // namespace

void GlfwWindow::PrepareProcess() { setenv("XCOMPOSEFILE", "/dev/null", 0); }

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
    GLFWwindow* window = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (!window) {
        error = "no OpenGL 3.3 core window: " + LastGlfwError("no reason given");
        glfwTerminate();
        return nullptr;
    }
    // GlRendererName below asks GL itself, which answers only with a current context.
    glfwMakeContextCurrent(window);
    std::unique_ptr<GlfwWindow> result(new GlfwWindow(window));
    // Set before any callback is registered, because From dereferences this pointer unchecked. It
    // stays valid when the unique_ptr is moved to the caller, since the object itself does not
    // move.
    glfwSetWindowUserPointer(window, result.get());
    result->keepsFrame_ = keepFrame && CanCopyParts(window) && RasterisesOnTheCpu(result->GlRendererName());
    glfwSetWindowRefreshCallback(window, [](GLFWwindow* w) { From(w).screenLost_ = true; });

    glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
        if (auto* l = From(w).listener_) l->OnCursorMoved(x, y);
    });
    glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int) {
        if (button != GLFW_MOUSE_BUTTON_LEFT || action == GLFW_REPEAT) return;
        double x = 0, y = 0;
        // GLFW's button callback carries no position, so the cursor is asked for its own.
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

void GlfwWindow::ShowParts(std::span<const WindowRect> parts) {
    Display* display = glfwGetX11Display();
    const GLXWindow drawable = glfwGetGLXWindow(window_);
    // The whole frame covers every part, so `parts` is not looked at here. The flag starts out
    // true, which makes the first call copy everything whatever the caller lists.
    if (screenLost_) {
        screenLost_ = false;
        const Vec2Int size = FramebufferSize();
        glXCopySubBufferMESA(display, drawable, 0, 0, size.x, size.y);
        return;
    }
    for (const WindowRect& r : parts)
        if (r.width > 0 && r.height > 0) glXCopySubBufferMESA(display, drawable, r.x, r.y, r.width, r.height);
}

void GlfwWindow::PollEvents() { glfwPollEvents(); }

void GlfwWindow::WaitEvents(double seconds) { glfwWaitEventsTimeout(seconds); }

std::string GlfwWindow::GlRendererName() const {
    const GLubyte* name = glGetString(GL_RENDERER);
    // glGetString returns null on an error, and building a std::string from null is undefined.
    return name ? reinterpret_cast<const char*>(name) : "unknown";
}
