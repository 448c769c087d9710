#pragma once
// The game's addresses on the web: its store pages, the maker's website, contact address and
// privacy policy. Build settings, the same in every build.
#include <string_view>

#include "engine/services.hpp"

namespace game {

constexpr std::string_view kStorePageAndroid = "https://store.ovraballoon.example/android";
constexpr std::string_view kStorePageIos = "https://store.ovraballoon.example/ios";
constexpr std::string_view kStorePageWinPhone = "https://store.ovraballoon.example/winphone";
constexpr std::string_view kWebsite = "https://www.ovraballoon.example";
constexpr std::string_view kContactMail = "hello@ovraballoon.example";
constexpr std::string_view kPrivacyPolicy = "https://www.ovraballoon.example/privacy";

// The store page for a platform: iOS and Windows Phone have their own, every other platform (the
// desktops too) gets the Android page.
constexpr std::string_view storePage(engine::Platform p) {
    if (p == engine::Platform::Ios) return kStorePageIos;
    if (p == engine::Platform::WinPhone) return kStorePageWinPhone;
    return kStorePageAndroid;
}

} // namespace game
