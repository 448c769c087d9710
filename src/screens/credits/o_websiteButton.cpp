/*
 * Sets up the button once, on creation: look, size, listener and whether it shows. A press reaches
 * o_credits_ctr::onUserEvent, which opens the address.
 */
#include "screens/credits/o_websiteButton.hpp"

#include "screens/credits/o_credits_ctr.hpp"
#include "screens/web_addresses.hpp"
#include "startup/text/fonts.hpp"

namespace game {

void o_websiteButton::onCreate() {
    // The controller compares the sender's name with this text, so both must change together.
    name = "gotoWebsite";
    width = kWidth;
    height = kHeight;
    sprite = world().sprite("spr_website");
    text = "Our website";
    font = static_cast<Game&>(world()).fonts().drawn(kFontStandard);
    textColor = engine::colors::white;
    hoverEffect = true;
    notifyTo<o_credits_ctr>();
    visible = leadsSomewhere(webAddresses().website); // a button that leads nowhere is not offered
}

} // namespace game
