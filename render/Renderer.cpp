// Renderer - one frame: clear to the main camera's background, shapes, particles, debug lines (in the
// debug view), then the interface on top.
#include "render/Renderer.h"

#include "platform/core/World.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"
#include "render/DebugLinePass.h"
#include "render/FrameView.h"
#include "render/Gl.h"
#include "render/MeshPass.h"
#include "render/ParticlePass.h"
#include "render/PreparedFont.h"
#include "render/RenderResources.h"
#include "render/UiPass.h"

namespace {
// Shown when the world has no active camera (between scenes, say): the interface still draws over it.
constexpr Rgba kNoCameraColor{0.05f, 0.05f, 0.07f, 1};
}  // namespace

struct Renderer::Impl {
    RenderResources resources;
    MeshPass meshes;
    ParticlePass particles;
    bool ready = false;
    bool debugView = false;
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::Initialize(const RendererSettings& settings, std::string& error) {
    return Initialize(settings, PreparedFont::Read(settings), error);
}

bool Renderer::Initialize(const RendererSettings& settings, PreparedFont font, std::string& error) {
    impl_->ready = false;
#ifndef __EMSCRIPTEN__
    // A WebGL 2 context is always ES 3.0; on the desktop the driver may offer less than asked for.
    if (!epoxy_is_desktop_gl() && epoxy_gl_version() < 30) {
        error = "OpenGL ES 3.0 or desktop OpenGL 3.3 is needed";
        return false;
    }
    if (epoxy_is_desktop_gl() && epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed; the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
#endif
    if (!impl_->resources.Load(settings, std::move(font), error)) return false;
    impl_->ready = true;
    return true;
}

void Renderer::Render(World& world, int width, int height) {
    if (!impl_->ready || width <= 0 || height <= 0) return;
    RenderResources& r = impl_->resources;
    const Vec2 viewport{static_cast<float>(width), static_cast<float>(height)};
    // The draw list's rectangles and the camera's aspect refer to the world's screen; without one, to
    // the framebuffer.
    const Screen* screen = world.FindService<Screen>();
    const Vec2 screenSize = screen ? screen->Size() : viewport;

    glViewport(0, 0, width, height);
    const Camera* camera = Camera::Main(world);
    const Rgba background = camera ? camera->backgroundColor : kNoCameraColor;
    glClearColor(background.r, background.g, background.b, background.a);
    glDepthMask(GL_TRUE);
#ifdef __EMSCRIPTEN__
    glClearDepthf(1);  // ES has only the float form
#else
    glClearDepth(1);
#endif
    // The stencil is unused, but it shares its words with the depth: clearing both lets the driver fill
    // whole words instead of keeping the stencil's byte in every one (a software rasteriser's slow path).
    glStencilMask(0xff);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    r.TakeArrivedPictures(world);
    r.BindTextures();

    if (camera) {
        const FrameView view = MakeFrameView(*camera, screenSize, viewport);
        impl_->particles.Gather(world, view);
        impl_->meshes.Draw(world, view, r, &impl_->particles);
        impl_->particles.DrawRest(view, r);
        if (impl_->debugView) DrawDebugLines(world, view, r);
    }
    DrawInterface(world, screenSize, r);
    r.ReportProgramFailures(world);
    r.ReleaseCompilerAfterBuilds();

    glBindVertexArray(0);
    glUseProgram(0);
}

void Renderer::SetDebugView(bool on) { impl_->debugView = on; }
bool Renderer::DebugView() const { return impl_->debugView; }
