// RenderFixture - a hidden GLFW window whose OpenGL 3.3 core context the renderer's tests draw with, a
// quiet world with a camera at the origin looking along +z, and helpers to render it off-screen and read
// pixels (origin lower left, like screen coordinates). Tests skip, saying why, without a display or a
// context: tests/render/with-xvfb gives them one.
#pragma once

#include <epoxy/gl.h>
#include <GLFW/glfw3.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Rgba.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"
#include "platform/visual/Material.h"
#include "platform/visual/MeshRenderer.h"
#include "render/DefaultRendererSettings.h"
#include "render/RenderTarget.h"
#include "render/Renderer.h"

// Pixels read back from a render.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // top row first

    // The pixel at (x, y), origin lower left, as 0..1 floats.
    Rgba At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
    }
    Rgba At(Vec3 screen) const { return At(static_cast<int>(screen.x), static_cast<int>(screen.y)); }
};

inline bool Near(Rgba a, Rgba b, float tolerance = 3 / 255.0f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string Describe(Rgba c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class RenderFixture : public testing::Test {
public:
    static constexpr int kWidth = 270, kHeight = 480;  // a quarter of the portrait reference layout
    static constexpr Rgba kBackground{0.1f, 0.2f, 0.3f, 1};

protected:
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) {
            skipReason_ = "no X display (DISPLAY is unset); run the tests through tests/render/with-xvfb";
            return;
        }
        if (!glfwInit()) {
            skipReason_ = "GLFW cannot start on DISPLAY=" + std::string(std::getenv("DISPLAY"));
            return;
        }
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
        window_.reset(glfwCreateWindow(16, 16, "render tests", nullptr, nullptr));
        if (!window_) {
            skipReason_ = "no OpenGL 3.3 core context on this display";
            glfwTerminate();
            return;
        }
        glfwMakeContextCurrent(window_.get());
    }


    void SetUp() override {
        if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
        world.Log().SetEcho(false);
        world.Service<Screen>().SetSize(kWidth, kHeight);
        SceneObject& eye = world.CreateObject("Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<Camera>();
        camera->backgroundColor = kBackground;
    }

    // A renderer with the build's font and `settings` (the build's atlas when none are given).
    std::unique_ptr<Renderer> MakeRenderer(RendererSettings settings = DefaultRendererSettings()) {
        auto renderer = std::make_unique<Renderer>();
        std::string error;
        EXPECT_TRUE(renderer->Initialize(settings, error)) << error;
        return renderer;
    }

    Frame Render(Renderer& renderer) {
        RenderTarget target(kWidth, kHeight);
        EXPECT_TRUE(target.IsComplete()) << target.Problem();
        target.Bind();
        renderer.Render(world, kWidth, kHeight);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return {kWidth, kHeight, target.ReadPixels()};
    }

    MeshRenderer& AddShape(MeshShape shape, Vec3 position, Rgba color, Vec3 scale = Vec3::One()) {
        SceneObject& o = world.CreateObject("Shape");
        o.SetLocalPosition(position);
        o.SetLocalScale(scale);
        auto& r = o.AddComponent<MeshRenderer>();
        r.shape = shape;
        r.OwnMaterial()->SetColor(color);
        return r;
    }

    World world;
    Camera* camera = nullptr;

private:
    // The window and GLFW live until the test program ends: closing them would unload Mesa's driver,
    // which leaves allocations behind that the leak checker (asan builds) would report as ours.
    static inline std::unique_ptr<GLFWwindow, void (*)(GLFWwindow*)> window_{nullptr, glfwDestroyWindow};
    static inline std::string skipReason_;
};
