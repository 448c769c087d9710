#pragma once
// The game's addresses on the web: its store pages, the maker's website, contact address and
// privacy policy. They are build settings (OVRA_STORE_PAGE_ANDROID … OVRA_PRIVACY_POLICY in
// CMake); until a build is given real ones they are placeholders under ".example", the name kept
// for documentation that never leads anywhere. A placeholder is shown, never opened: the rate
// button then only clicks and the credits show their lines as plain text.
#include <string>
#include <string_view>

#include "engine/services.hpp"

namespace game {

struct WebAddresses {
    std::string storePageAndroid, storePageIos, storePageWinPhone;
    std::string website, contactMail, privacyPolicy;

    // The store page for a platform: iOS and Windows Phone have their own, every other platform
    // (the desktops too) gets the Android page.
    const std::string& storePage(engine::Platform p) const {
        if (p == engine::Platform::Ios) return storePageIos;
        if (p == engine::Platform::WinPhone) return storePageWinPhone;
        return storePageAndroid;
    }
};

// The build's addresses; a test may change them for a while.
WebAddresses& webAddresses();

// Whether an address leads somewhere: not empty, and its host not under ".example".
bool leadsSomewhere(std::string_view address);

} // namespace game
