// WebMain - the web player's entry: reads the page's address (?build=run, ?trace=1), hooks the page's
// events to the player and hands the frame loop to the browser.
#include <memory>
#include <string>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/web/WebPlayer.h"

namespace {
// The value of `name` in the page's address, or "" (in a malloc'd string the caller frees).
EM_JS(char*, wordrun_query_value, (const char* name), {
    const value = new URLSearchParams(window.location.search).get(UTF8ToString(name)) || "";
    const size = lengthBytesUTF8(value) + 1;
    const buffer = _malloc(size);
    stringToUTF8(value, buffer, size);
    return buffer;
});

std::string QueryValue(const char* name) {
    char* value = wordrun_query_value(name);
    std::string text(value);
    free(value);
    return text;
}

// Only letters, digits, '-' and '_' name a build, so the address cannot reach other files.
bool IsBuildName(const std::string& name) {
    if (name.empty() || name.size() > 32) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
    return true;
}

EM_BOOL OnTouch(int kind, const EmscriptenTouchEvent* event, void* player) {
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (t.isChanged) static_cast<WebPlayer*>(player)->Touch(kind, static_cast<int>(t.identifier), t.targetX, t.targetY);
    }
    // No scrolling, zooming or pull-to-refresh while a finger drags; a cancel cannot be prevented.
    return kind == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnMouse(int kind, const EmscriptenMouseEvent* event, void* player) {
    if (kind != EMSCRIPTEN_EVENT_MOUSEMOVE && event->button != 0) return EM_FALSE;
    static_cast<WebPlayer*>(player)->Mouse(kind, event->targetX, event->targetY);
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* player) {
    static_cast<WebPlayer*>(player)->SetHidden(event->hidden);
    return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* player) {
    static_cast<WebPlayer*>(player)->LoseFocus();
    return EM_FALSE;
}

void OnFrame(void* player) { static_cast<WebPlayer*>(player)->Frame(); }
}  // namespace

int main() {
    WebPlayer::Settings settings;
    const std::string build = QueryValue("build");
    if (IsBuildName(build)) settings.build = build;
    settings.trace = QueryValue("trace") == "1";

    // The player lives as long as the page; the browser calls it from here on.
    static std::unique_ptr<WebPlayer> player = std::make_unique<WebPlayer>(settings);
    if (!player->Start()) return 1;
    void* p = player.get();
    emscripten_set_touchstart_callback(kCanvas, p, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, p, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, p, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, p, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, p, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, p, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(kCanvas, p, EM_TRUE, OnMouse);
    emscripten_set_mouseleave_callback(kCanvas, p, EM_TRUE, OnMouse);
    emscripten_set_visibilitychange_callback(p, EM_FALSE, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, p, EM_FALSE, OnBlur);
    emscripten_set_main_loop_arg(OnFrame, p, 0, EM_FALSE);
    return 0;
}
