#include "engine/browser/browser_services.hpp"

#include <cstdio>

#include "engine/browser/page.hpp"
#include "engine/sdl/desktop_services.hpp"

namespace engine::browser {

bool BrowserServices::networkAvailable() const {
    return forced_ ? *forced_ : page::online();
}

// The same addresses as a desktop opens (http, https, mailto); anything else (a script address
// above all) never reaches the browser.
void BrowserServices::openUrl(std::string_view url) {
    if (!sdl::DesktopServices::openable(url)) {
        std::fprintf(stderr, "ovra-balloon: not opening '%.*s'\n", static_cast<int>(url.size()), url.data());
        return;
    }
    page::openUrl(url);
}

bool BrowserServices::fullscreen() const {
    return page::fullscreen();
}

void BrowserServices::setFullscreen(bool on) {
    if (on != page::fullscreen()) page::toggleFullscreen();
}

void BrowserServices::messageBox(std::string_view text) {
    page::alert(text);
}

} // namespace engine::browser
