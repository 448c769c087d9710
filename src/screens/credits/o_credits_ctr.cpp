/*
 * Draws the credits text and handles its links by pointer and by keyboard. links() is the one
 * source for both: onCreate makes an o_link for each line that opens, and onDraw draws the lines
 * and opens a clicked one. A release is only noted when it happens; the click itself is found
 * during drawing, where draw_url tests the pointer against the line's box.
 */
#include "screens/credits/o_credits_ctr.hpp"

#include "screens/credits/draw_url.hpp"
#include "screens/credits/o_link.hpp"
#include "screens/menu_card.hpp"
#include "screens/web_addresses.hpp"
#include "startup/gui_settings.hpp"
#include "startup/rooms.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/text/fonts.hpp"
#include "startup/text/texts.hpp"

namespace game {

std::array<o_credits_ctr::Link, 3> o_credits_ctr::links() {
    const WebAddresses& a = webAddresses();
    // The numbers are the lines' middles in room pixels, since they are drawn and boxed with
    // VAlign::Middle.
    return {{
        {"Website: " + a.website, a.website, 354, leadsSomewhere(a.website)},
        {"Contact: " + a.contactMail, "mailto:" + a.contactMail, 375, leadsSomewhere(a.contactMail)},
        {"Privacy Policy: " + a.privacyPolicy, a.privacyPolicy, 395, leadsSomewhere(a.privacyPolicy)},
    }};
}

// The keyboard reaches each link through a stand-in of its own.
void o_credits_ctr::onCreate() {
    // Measuring needs the small print set as the current font, so the font in use is kept here and
    // put back after the loop.
    const engine::Font* before = world().drawState().font;
    sSetFont(game(), kFontSmallPrint);
    for (const Link& l : links()) {
        if (!l.opens) continue;
        const double w = world().measure().width(world().drawState().font, l.text);
        const double h = world().measure().height(world().drawState().font, l.text);
        o_link& link = game().create<o_link>(kLinkX, l.y);
        link.address = l.address;
        // Same text, font and alignments as the draw_url call in onDraw, so the focus box fits the
        // line on screen.
        link.box = linkBox(kLinkX, l.y, w, h, engine::HAlign::Left, engine::VAlign::Middle);
    }
    world().drawState().font = before;
}

void o_credits_ctr::onGlobalTouchReleased(double, double) {
    // Holds for one frame: a release noted in frame 120 counts while onDraw runs in frame 120 and
    // no longer in 121.
    releasedFrame_ = world().frameNumber();
}

void o_credits_ctr::onKeyPressed(int key) {
    if (key == engine::keys::Back) world().gotoRoom(rm_start());
}

void o_credits_ctr::onUserEvent(int n) {
    const std::string& site = webAddresses().website;
    // The sender may be null, so it is tested before its name is read.
    if (n == 0 && guiSender() && guiSender()->name == "gotoWebsite" && leadsSomewhere(site))
        world().services().openUrl(site);
}

void o_credits_ctr::onDraw(engine::Draw& d) {
    const StartUpVars& s = startUpVars(g());
    const StartUpCommonVars& common = startUpCommonVars(g());
    const double w = world().roomWidth(), h = world().roomHeight();
    d.setHalign(engine::HAlign::Left);
    d.setValign(engine::VAlign::Top);
    d.setColor(engine::colors::white);
    sSetFont(world(), common.fontGame);
    d.setHalign(engine::HAlign::Center); // over the logo and the card
    d.text(w / 2, h / 7 - 10, std::string(sGetText(common.lang, 47)) + " " + s.gameVersion);
    d.setHalign(engine::HAlign::Left);

    // Drawn before the lines so that they lie on top of it.
    drawMenuCard(d, 10, 296, w - 10, 410);
    sSetFont(game(), kFontSmallPrint);
    const bool released = releasedFrame_ == world().frameNumber();
    for (const Link& l : links()) {
        if (!l.opens) { // shown as the credit line above it is: plain small print
            // draw_url leaves its colour and alignment set, so a plain line sets its own each
            // time.
            d.setHalign(engine::HAlign::Left);
            d.setValign(engine::VAlign::Middle);
            d.setColor(CreditLineSettings{}.textColor);
            d.text(kLinkX, l.y, l.text);
            continue;
        }
        if (draw_url(d, l.text, kLinkX, l.y, engine::HAlign::Left, engine::VAlign::Middle, world().touchX(),
                     world().touchY(), released))
            world().services().openUrl(l.address);
    }
}

} // namespace game
