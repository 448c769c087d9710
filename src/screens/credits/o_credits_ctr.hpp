#pragma once
// The credits screen: the game's version, the logo, and three link lines (the maker's website, a
// mail to the maker, the privacy policy) that open their addresses when clicked. The room's
// "gotoWebsite" button also opens the website. A placeholder address (web_addresses.hpp) is shown
// as plain text and its button stays hidden. The back key goes to the title.
#include <array>
#include <string>

#include "engine/gui_control.hpp"
#include "startup/game.hpp"

namespace game {

class o_credits_ctr : public GameObject, public engine::GuiListener {
    OVRA_OBJECT(o_credits_ctr, GameObject)
public:
    static constexpr double kLinkX = 20;

    struct Link {
        std::string text;    // as shown
        std::string address; // as opened
        double y;
        bool opens; // a real address: drawn and clicked as a link; else plain text
    };
    // The three lines, top to bottom.
    static std::array<Link, 3> links();

    void onCreate() override;
    void onGlobalTouchReleased(double px, double py) override;
    void onKeyPressed(int key) override;
    void onUserEvent(int n) override;
    void onDraw(engine::Draw& d) override;

private:
    std::int64_t releasedFrame_ = -1; // the frame in which the pointer's button last came up
};

} // namespace game
