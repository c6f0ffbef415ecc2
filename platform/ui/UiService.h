// UiService - the interface layer of a world: keeps its labels, images, buttons and panels, records the
// frame's immediate labels, builds the draw list, steps colour fades, traces panels and routes touches
// to buttons.
//
// Order: everything is drawn in creation order, immediate labels last; later is on top. Touches go to
// the topmost button under the finger: when that one is interactable it takes the finger, otherwise the
// finger goes on to the game (a button hidden under another one gets nothing).
//
// Per frame: at the input step the previous frame's immediate labels are cleared; OnGui calls may then
// add new ones (DrawLabel); at the end of the frame fades advance and panels are checked. The draw list
// is built when it is first read after a frame has ended (front-ends read it between frames), so a
// headless world never builds it and a front-end that draws once per frame builds it once.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/WorldService.h"
#include "platform/input/TouchInterceptor.h"
#include "platform/math/Rgba.h"
#include "platform/ui/PixelRect.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/UiDrawItem.h"

class Button;
class Image;
class Label;
class Panel;
class World;

class UiService : public WorldService, public TouchInterceptor {
public:
    // The size the layout is designed for; layout pixels are scaled to fit it into the screen.
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    explicit UiService(World& world);
    ~UiService() override;
    UiService(const UiService&) = delete;
    UiService& operator=(const UiService&) = delete;

    // The whole screen, (0, 0) at the lower left.
    PixelRect ScreenRect() const;
    // Screen pixels per layout pixel: the largest uniform scale at which the reference layout fits.
    float LayoutScale() const;

    // An immediate label for this frame only, in screen pixels (origin lower left, so a band at the top
    // of the screen is at y = height - bandHeight). Called from OnGui.
    void DrawLabel(PixelRect rect, std::string text, TextAlignment alignment, float fontSize, Rgba color);
    const std::vector<UiDrawItem>& ImmediateLabels() const { return immediate_; }
    // Everything visible in the last finished frame, in painting order.
    const std::vector<UiDrawItem>& DrawList() const;

    // The topmost active button whose rectangle holds `screen`, interactable or not; nullptr for none.
    Button* ButtonAt(Vec2 screen) const;

    // Elements announce themselves when created; dead ones drop out by themselves.
    // The buttons announced so far, in the order they were created; a dead one may still be listed.
    const std::vector<Ref<Button>>& Buttons() const { return buttons_; }
    void Add(Label& label);
    void Add(Image& image);
    void Add(Button& button);
    void Add(Panel& panel);
    // An image whose tint fade has started: advanced at the end of each frame it is active, until done.
    void Fading(Image& image);

    void OnInput() override;
    void OnEndOfFrame() override;

    bool TakeFinger(int fingerId, Vec2 screen) override;
    void MoveTakenFinger(int fingerId, Vec2 screen) override;
    void ReleaseTakenFinger(int fingerId, Vec2 screen) override;
    void Hover(Vec2 screen) override;

private:
    struct Element {
        Ref<Component> component;
        enum class Kind { Label, Image } kind;
    };
    struct HeldFinger {
        int fingerId;
        Ref<Button> button;  // unset: a second finger on a held button, swallowed without effect
    };

    void Select(Button* button);
    void TracePanels();
    void BuildDrawList() const;
    void DropDead();

    World& world_;
    std::vector<Element> graphics_;  // labels and images in creation order
    std::vector<Ref<Image>> fading_;  // images whose fade may still run; most images never fade
    std::vector<Ref<Button>> buttons_;
    std::vector<Ref<Panel>> panels_;
    std::vector<HeldFinger> held_;
    Ref<Button> selected_;
    Ref<Button> hovered_;
    std::vector<UiDrawItem> immediate_;
    mutable std::vector<UiDrawItem> drawList_;
    mutable bool drawListStale_ = false;  // a frame ended since drawList_ was built
    std::uint64_t destroyedSeen_ = 0;     // the world's destroyed-component count when dead refs last went
};
