#pragma once
// What a web page can do of the platform's services: tell whether the browser is online, open
// an address in a new tab, show an alert, go fullscreen. Ads, analytics and the leaderboard stay quiet, as on
// a desktop.
#include <optional>

#include "engine/services.hpp"

namespace engine::browser {

class BrowserServices final : public QuietServices {
public:
    // Online as the browser says, unless forced on or off.
    bool networkAvailable() const override;
    void forceNetwork(std::optional<bool> on) { forced_ = on; }

    void openUrl(std::string_view url) override;
    std::string localDate() const override { return machineLocalDate(); }
    void messageBox(std::string_view text) override;
    // The page's stage fullscreen (the settings screen's switch).
    bool fullscreen() const override;
    void setFullscreen(bool on) override;

private:
    std::optional<bool> forced_;
};

} // namespace engine::browser
