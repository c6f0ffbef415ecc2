// UiService - element lists, the frame's drawing record, fades, panel tracing and touches on buttons.
#include "platform/ui/UiService.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/view/Screen.h"

// Holds references to interface elements in the order they were added, and reads that order
// forwards to paint and backwards to find the button under a finger. Each frame OnInput empties
// the immediate labels, then OnEndOfFrame drops dead references, steps fades, traces panels and
// marks the draw list stale for DrawList to rebuild. A finger accepted by TakeFinger stays in
// held_, where the move and release calls find it by id. The constructor registers the service for
// touches and the destructor takes it off again.
UiService::UiService(World& world) : world_(world) { world_.Service<TouchInput>().AddInterceptor(this); }

UiService::~UiService() {
    // The touch service was made first, so it is still there while the world takes services down.
    if (auto* touch = world_.FindService<TouchInput>()) touch->RemoveInterceptor(this);
}

PixelRect UiService::ScreenRect() const {
    const Vec2 size = world_.Service<Screen>().Size();
    return {0, 0, size.x, size.y};
}

float UiService::LayoutScale() const {
    const Vec2 size = world_.Service<Screen>().Size();
    // The smaller ratio wins so that both sides fit: 540 x 1920 gives min(0.5, 1) = 0.5, and 1080
    // x 2400 gives min(1, 1.25) = 1.
    return std::min(size.x / kReferenceWidth, size.y / kReferenceHeight);
}

void UiService::DrawLabel(PixelRect rect, std::string text, TextAlignment alignment, float fontSize, Rgba color) {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Label;
    item.rect = rect;
    item.color = color;
    item.text = std::move(text);
    item.alignment = alignment;
    item.fontSize = fontSize;
    immediate_.push_back(std::move(item));
}

Button* UiService::ButtonAt(Vec2 screen) const {
    // Later buttons are painted on top, so the search runs from the back. Inactive buttons are
    // passed over, but one that is not interactable is still returned and so hides those below it.
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
        Button* b = it->Get();
        if (b && b->IsActiveAndEnabled() && b->ScreenRect().Contains(screen)) return b;
    }
    return nullptr;
}

void UiService::Add(Label& label) { graphics_.push_back({label.RefTo(), Element::Kind::Label}); }

void UiService::Add(Image& image) { graphics_.push_back({image.RefTo(), Element::Kind::Image}); }

// A fade restarted while it runs must not be listed twice, or AdvanceFade would step it twice per
// frame.
void UiService::Fading(Image& image) {
    const Ref<Image> ref = image.RefTo<Image>();
    if (std::find(fading_.begin(), fading_.end(), ref) == fading_.end()) fading_.push_back(ref);
}

void UiService::Add(Button& button) { buttons_.push_back(button.RefTo<Button>()); }

void UiService::Add(Panel& panel) { panels_.push_back(panel.RefTo<Panel>()); }

void UiService::OnInput() { immediate_.clear(); }

void UiService::OnEndOfFrame() {
    DropDead();
    const Time& time = world_.GetTime();
    std::erase_if(fading_, [&time](const Ref<Image>& ref) {
        Image* image = ref.Get();
        if (!image || !image->IsFading()) return true;
        // An inactive image stays listed without advancing, so its fade resumes when it is active
        // again.
        if (image->IsActiveAndEnabled()) image->AdvanceFade(time.DeltaTime(), time.UnscaledDeltaTime());
        // Asked again after the step, so a fade that has just finished leaves the list in this
        // same frame.
        return !image->IsFading();
    });
    TracePanels();
    drawListStale_ = true;
}

const std::vector<UiDrawItem>& UiService::DrawList() const {
    // The flag starts false, so the list is empty until a first frame has ended. After a build,
    // changes to elements show only once another frame ends.
    if (drawListStale_) {
        BuildDrawList();
        drawListStale_ = false;
    }
    return drawList_;
}

// True means the finger is consumed here and its later moves and release belong to this service. A
// touch that misses, or lands on a button that is not interactable, also clears the selection.
bool UiService::TakeFinger(int fingerId, Vec2 screen) {
    Button* top = ButtonAt(screen);
    if (!top || !top->Interactable()) {
        Select(nullptr);
        return false;
    }
    const bool alreadyHeld =
        std::any_of(held_.begin(), held_.end(), [top](const HeldFinger& h) { return h.button.Get() == top; });
    if (alreadyHeld) {
        // The empty reference keeps this finger taken but inert. If finger 1 holds the button and
        // finger 2 lands on it, lifting finger 2 removes just its own entry, and the button sees
        // one Press and one Release.
        held_.push_back({fingerId, {}});
        return true;
    }
    held_.push_back({fingerId, top->RefTo<Button>()});
    top->Press(fingerId);
    Select(top);
    return true;
}

void UiService::MoveTakenFinger(int fingerId, Vec2 screen) {
    for (const HeldFinger& h : held_)
        if (h.fingerId == fingerId) {
            // Over means topmost under the finger, so sliding onto another button that covers this
            // one counts as leaving it.
            if (Button* b = h.button.Get()) b->SetFingerOver(ButtonAt(screen) == b);
            return;
        }
}

void UiService::ReleaseTakenFinger(int fingerId, Vec2 screen) {
    auto it = std::find_if(held_.begin(), held_.end(), [fingerId](const HeldFinger& h) { return h.fingerId == fingerId; });
    if (it == held_.end()) return;
    // Copied out first, because the erase invalidates the iterator.
    const Ref<Button> button = it->button;
    held_.erase(it);
    Button* b = button.Get();
    if (!b) return;
    // Tested before Release, so nothing Release changes can alter whether this counts as a click.
    const bool over = ButtonAt(screen) == b;
    b->Release();
    if (over) b->Click();
}

void UiService::Hover(Vec2 screen) {
    Button* top = ButtonAt(screen);
    if (top && !top->Interactable()) top = nullptr;
    Button* old = hovered_.Get();
    // SetHovered is called on changes only, not for each move within the same button.
    if (old == top) return;
    if (old) old->SetHovered(false);
    hovered_ = top ? top->RefTo<Button>() : Ref<Button>();
    if (top) top->SetHovered(true);
}

// The old button is told first, then the new one; selecting the current button again does nothing.
void UiService::Select(Button* button) {
    Button* old = selected_.Get();
    if (old == button) return;
    if (old) old->SetSelected(false);
    selected_ = button ? button->RefTo<Button>() : Ref<Button>();
    if (button) button->SetSelected(true);
}

void UiService::TracePanels() {
    Trace& trace = world_.GetTrace();
    for (const auto& ref : panels_) {
        Panel* panel = ref.Get();
        if (!panel) continue;
        const bool shown = panel->IsShown();
        if (shown == panel->wasShown_) continue;
        // Updated even while tracing is off, so turning it on later does not report old changes.
        panel->wasShown_ = shown;
        if (trace.Enabled()) trace.Emit(shown ? "panel_shown" : "panel_hidden", {{"name", panel->Object().Name()}});
    }
}

void UiService::BuildDrawList() const {
    drawList_.clear();
    for (const Element& e : graphics_) {
        Component* c = e.component.Get();
        // A hidden element is skipped but keeps its place in graphics_, so it returns at the same
        // depth.
        if (!c || !c->IsActiveAndEnabled()) continue;
        UiDrawItem item;
        if (e.kind == Element::Kind::Label) {
            // The cast relies on the kind that the matching Add overload stored beside the
            // reference.
            const auto& label = static_cast<const Label&>(*c);
            item.kind = UiDrawItem::Kind::Label;
            item.rect = label.ScreenRect();
            item.color = label.Color();
            item.text = label.Text();
            item.alignment = label.Alignment();
            item.fontSize = label.ScreenFontSize();
            item.outlineWidth = label.ScreenOutlineWidth();
            item.outlineColor = label.OutlineColor();
        } else {
            const auto& image = static_cast<const Image&>(*c);
            item.kind = UiDrawItem::Kind::Image;
            item.rect = image.ScreenRect();
            item.color = image.Color();
            item.picture = image.Picture();
            item.fillAmount = image.FillAmount();
            item.fillOrigin = image.GetFillOrigin();
        }
        drawList_.push_back(std::move(item));
    }
    // Copied rather than moved, because ImmediateLabels still hands them out until the next
    // OnInput.
    drawList_.insert(drawList_.end(), immediate_.begin(), immediate_.end());
}

// The counter spares four list scans in frames where nothing was destroyed. The held, selected and
// hovered references are not swept here; their users check Get instead.
void UiService::DropDead() {
    // Only a destroyed component leaves a dead reference behind.
    if (world_.DestroyedComponentCount() == destroyedSeen_) return;
    destroyedSeen_ = world_.DestroyedComponentCount();
    std::erase_if(graphics_, [](const Element& e) { return !e.component.IsAlive(); });
    std::erase_if(fading_, [](const Ref<Image>& r) { return !r.IsAlive(); });
    std::erase_if(buttons_, [](const Ref<Button>& r) { return !r.IsAlive(); });
    std::erase_if(panels_, [](const Ref<Panel>& r) { return !r.IsAlive(); });
}
