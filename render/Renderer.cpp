// Renderer - one frame: clear to the main camera's background, shapes, particles, debug lines (in the
// debug view), then the interface on top.
#include "render/Renderer.h"

#include <cstdint>
#include <optional>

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

// Clears colour and depth inside the scissor box with one flat quad at the far plane. A driver that cannot
// clear part of a framebuffer draws a quad of its own for glClear under a scissor, with programs, state
// and compiled variants that nothing else shares (on Mesa's software rasteriser about 0.5 MiB that stay,
// and a state change that costs more than the quad); this one reuses the flat sprite program. The same
// pixels result: the colour is written unblended and the depth as 1, the clear's values. The stencil is
// unused and stays as the last whole clear left it. Only for an opaque `color`: the sprite program
// premultiplies colours.
void ClearWithQuad(RenderResources& resources, Rgba color) {
    const Vec3 corners[4] = {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
    resources.sprites->AddQuad(corners, {}, color, SpriteMode::Flat);
    GlState& gl = resources.gl;
    gl.Set(GL_DEPTH_TEST, true);
    glDepthFunc(GL_ALWAYS);
    gl.Set(GL_CULL_FACE, false);
    gl.Set(GL_BLEND, false);
    resources.DrawSprites(Mat4::Identity());
    glDepthFunc(GL_LESS);
    gl.Set(GL_DEPTH_TEST, false);
}
}  // namespace

struct Renderer::Impl {
    RenderResources resources;
    MeshPass meshes;
    ParticlePass particles;
    UiPass interface;
    bool ready = false;
    bool debugView = false;
    // With redrawOnlyChanges: the record of what the framebuffer shows (unset when that is not known).
    std::optional<FrameRecord> shown;
    // Skipping unchanged frames: the last frame's view (size, camera, background), which decides alone
    // while it keeps changing.
    std::optional<std::uint64_t> lastView;
    FrameDamage lastDamage;

    // Clears (within the scissor when `clip` is given) and draws what the passes prepared.
    void DrawFrame(World& world, Vec2 viewport, const Camera* camera, const FrameView& view, Rgba background,
                   const PixelBox* clip);
    FrameRecord RecordFrame(int width, int height, GLint framebuffer, Vec2 screen, const Camera* camera,
                            const FrameView& view, Rgba background);
    // What holds for the whole frame; a change in it changes every pixel's place or colour.
    std::uint64_t GlobalPrint(GLint framebuffer, Vec2 screen, const Camera* camera, const FrameView& view,
                              Rgba background) const;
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
    Impl& m = *impl_;
    RenderResources& r = m.resources;
    const Vec2 viewport{static_cast<float>(width), static_cast<float>(height)};
    // The draw list's rectangles and the camera's aspect refer to the world's screen; without one, to
    // the framebuffer.
    const Screen* screen = world.FindService<Screen>();
    const Vec2 screenSize = screen ? screen->Size() : viewport;

    // Others may have drawn since the last frame (the haptic overlay): nothing is known of the state.
    r.gl.Forget();
    r.TakeArrivedPictures(world);
    const Camera* camera = Camera::Main(world);
    const Rgba background = camera ? camera->backgroundColor : kNoCameraColor;
    FrameView view{};
    if (camera) {
        view = MakeFrameView(*camera, screenSize, viewport);
        m.particles.Gather(world, view);
        m.meshes.Prepare(world, view, r);
    }
    m.interface.Prepare(world, screenSize, r);

    m.lastDamage = FrameDamage{};
    if (!r.settings.redrawOnlyChanges && !r.settings.skipUnchangedFrames) {
        m.DrawFrame(world, viewport, camera, view, background, nullptr);
        r.ReportProgramFailures(world);
        r.ReleaseCompilerAfterBuilds();
        return;
    }

    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    if (r.settings.skipUnchangedFrames && !r.settings.redrawOnlyChanges) {
        // Only whether anything changed counts here: while the view changes (a camera following the
        // runner), the frame is drawn whole and nothing in it needs recording. The first frame with the
        // view still again is drawn whole too, and recorded, for the next to be compared with.
        Fingerprint print;
        const std::uint64_t sight =
            print.Add(m.GlobalPrint(framebuffer, screenSize, camera, view, background)).Add(width).Add(height).Value();
        const bool moved = m.lastView != sight;
        m.lastView = sight;
        if (moved) {
            m.shown.reset();
            m.DrawFrame(world, viewport, camera, view, background, nullptr);
            r.ReportProgramFailures(world);
            r.ReleaseCompilerAfterBuilds();
            return;
        }
    }
    FrameRecord record = m.RecordFrame(width, height, framebuffer, screenSize, camera, view, background);
    // The debug view's lines are not tracked: it is drawn whole.
    if (!m.debugView) m.lastDamage = FindDamage(m.shown ? &*m.shown : nullptr, record);
    // Without the last frame's pixels, a change anywhere is drawn on a whole new frame.
    if (!r.settings.redrawOnlyChanges && m.lastDamage.kind == FrameDamage::Kind::Partial) m.lastDamage = FrameDamage{};
    if (m.lastDamage.kind == FrameDamage::Kind::Full) {
        m.DrawFrame(world, viewport, camera, view, background, nullptr);
    } else if (m.lastDamage.kind == FrameDamage::Kind::Partial) {
        glEnable(GL_SCISSOR_TEST);
        for (const PixelBox& box : m.lastDamage.boxes) {
            glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
            m.particles.Rewind();
            m.DrawFrame(world, viewport, camera, view, background, &box);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    m.shown = std::move(record);
    r.ReportProgramFailures(world);
    r.ReleaseCompilerAfterBuilds();
}

FrameRecord Renderer::Impl::RecordFrame(int width, int height, GLint framebuffer, Vec2 screen,
                                        const Camera* camera, const FrameView& view, Rgba background) {
    FrameRecord record;
    record.width = width;
    record.height = height;
    record.global = GlobalPrint(framebuffer, screen, camera, view, background);
    if (camera) {
        particles.Record(view);
        meshes.Record(view, resources, &particles, record.items);
    }
    interface.Record(Vec2{static_cast<float>(width), static_cast<float>(height)}, record.items);
    return record;
}

std::uint64_t Renderer::Impl::GlobalPrint(GLint framebuffer, Vec2 screen, const Camera* camera,
                                          const FrameView& view, Rgba background) const {
    Fingerprint global;
    global.Add(framebuffer).Add(screen).Add(background).Add(camera != nullptr).Add(resources.PictureUploads());
    global.Add(debugView);  // its lines are not recorded: leaving it redraws the frame whole
    if (camera) {
        global.Add(view.viewProjection).Add(view.cameraPosition).Add(view.cameraRight).Add(view.cameraUp);
        global.Add(view.cameraForward).Add(view.outlineScale).Add(view.pixelSpread);
    }
    return global.Value();
}

void Renderer::Impl::DrawFrame(World& world, Vec2 viewport, const Camera* camera, const FrameView& view,
                               Rgba background, const PixelBox* clip) {
    glViewport(0, 0, static_cast<GLsizei>(viewport.x), static_cast<GLsizei>(viewport.y));
    glClearColor(background.r, background.g, background.b, background.a);
    resources.gl.DepthMask(true);
#ifdef __EMSCRIPTEN__
    glClearDepthf(1);  // ES has only the float form
#else
    glClearDepth(1);
#endif
    // The stencil is unused, but it shares its words with the depth: clearing both lets the driver fill
    // whole words instead of keeping the stencil's byte in every one (a software rasteriser's slow path).
    glStencilMask(0xff);
    glClearStencil(0);
    if (clip && background.a >= 1) ClearWithQuad(resources, background);
    else glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    resources.BindTextures();

    if (camera) {
        meshes.Draw(world, view, resources, &particles, clip);
        particles.DrawRest(view, resources, clip);
        if (debugView) DrawDebugLines(world, view, resources);
    }
    interface.Draw(resources, clip);

    resources.gl.BindVertexArray(0);
    resources.gl.UseProgram(0);
}

void Renderer::SetDebugView(bool on) { impl_->debugView = on; }
bool Renderer::DebugView() const { return impl_->debugView; }
const FrameDamage& Renderer::LastDamage() const { return impl_->lastDamage; }
void Renderer::ForgetFrame() {
    impl_->shown.reset();
    impl_->lastView.reset();
}
std::size_t Renderer::ProgramsCompiled() const { return impl_->resources.ProgramsCompiled(); }
