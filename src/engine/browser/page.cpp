/*
 * Bridges C++ to the page: each EM_JS body is JavaScript run in the browser, and the public
 * functions below wrap them, turning bools into ints and string views into C strings. Calls that
 * need one of the page's own objects on Module test for it first, so a page without it gets a
 * no-op, or "ready" for a pack.
 */
#include "engine/browser/page.hpp"

#include <emscripten.h>
#include <string>

namespace engine::browser::page {

namespace {

// clang-format off
EM_JS(void, jsFlushStorage, (), {
    if (Module.ovraStorage) Module.ovraStorage.flush();
});
EM_JS(void, jsToggleFullscreen, (), {
    if (Module.ovraPage) Module.ovraPage.toggleFullscreen();
});
EM_JS(int, jsFullscreen, (), {
    return document.fullscreenElement || document.webkitFullscreenElement ? 1 : 0;
});
// Only an explicit false counts as offline; with no navigator, or no onLine in it, the answer is
// online.
EM_JS(int, jsOnline, (), {
    return typeof navigator === "undefined" || navigator.onLine !== false ? 1 : 0;
});
EM_JS(void, jsOpenUrl, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});
EM_JS(void, jsAlert, (const char* text), {
    window.alert(UTF8ToString(text));
});
EM_JS(void, jsFirstFrameShown, (), {
    if (Module.ovraPage) Module.ovraPage.firstFrameShown();
});
EM_JS(int, jsPackReady, (const char* name), {
    var s = Module.ovraStreams;
    return !s || s.ready(UTF8ToString(name)) ? 1 : 0;
});
EM_JS(void, jsWantPack, (const char* name, int now), {
    if (Module.ovraStreams) Module.ovraStreams.want(UTF8ToString(name), now !== 0);
});
// The method is tested as well as the object, so a page object that lacks it is left alone.
EM_JS(void, jsShowWaiting, (int on), {
    if (Module.ovraPage && Module.ovraPage.waiting) Module.ovraPage.waiting(on !== 0);
});
EM_JS(void, jsWatching, (int on), {
    if (Module.ovraPage && Module.ovraPage.watching) Module.ovraPage.watching(on !== 0);
});
// clang-format on

} // namespace

void flushStorage() {
    jsFlushStorage();
}

void toggleFullscreen() {
    jsToggleFullscreen();
}

bool fullscreen() {
    return jsFullscreen() != 0;
}

bool online() {
    return jsOnline() != 0;
}

// A view need not end in a NUL, which UTF8ToString looks for, hence the copy; the temporary lives
// until the call returns.
void openUrl(std::string_view url) {
    jsOpenUrl(std::string(url).c_str());
}

void alert(std::string_view text) {
    jsAlert(std::string(text).c_str());
}

void firstFrameShown() {
    jsFirstFrameShown();
}

bool packReady(std::string_view name) {
    return jsPackReady(std::string(name).c_str()) != 0;
}

void wantPack(std::string_view name, bool now) {
    jsWantPack(std::string(name).c_str(), now ? 1 : 0);
}

void showWaiting(bool on) {
    jsShowWaiting(on ? 1 : 0);
}

void watching(bool on) {
    jsWatching(on ? 1 : 0);
}

} // namespace engine::browser::page
