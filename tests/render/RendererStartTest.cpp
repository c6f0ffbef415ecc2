// Starting the renderer: a font atlas that cannot be read stops it with a reason naming the file, and a
// renderer that did not start draws nothing rather than failing; a world without a camera still gets
// its interface drawn.
#include "platform/ui/Image.h"
#include "RenderFixture.h"

namespace {

using RendererStart = RenderFixture;

TEST_F(RendererStart, AnUnreadableFontIsRefusedByName) {
    RendererSettings settings = DefaultRendererSettings();
    settings.fontIndex = "/nonexistent/font.json";
    Renderer renderer;
    std::string error;
    EXPECT_FALSE(renderer.Initialize(settings, error));
    EXPECT_NE(error.find("/nonexistent/font.json"), std::string::npos) << error;

    AddShape(MeshShape::Box, {0, 0, 5}, {1, 0, 0, 1});
    RenderTarget target(kWidth, kHeight);
    target.Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.Render(world, kWidth, kHeight);
    const Frame frame{kWidth, kHeight, target.ReadPixels()};
    EXPECT_TRUE(Near(frame.At(kWidth / 2, kHeight / 2), {0, 0, 0, 1})) << "nothing drawn";
}

TEST_F(RendererStart, WithoutACameraTheInterfaceStillDraws) {
    world.Destroy(camera->Object());
    world.CreateObject("Panel").AddComponent<Image>().SetColor({1, 1, 1, 1});
    world.Step(0.02f);
    auto renderer = MakeRenderer();
    const Frame frame = Render(*renderer);
    EXPECT_TRUE(Near(frame.At(kWidth / 2, kHeight / 2), {1, 1, 1, 1})) << Describe(frame.At(kWidth / 2, kHeight / 2));
}

}  // namespace
