/*
 * Lays out the credits room on top of the common menuRoom base. The controller draws the version,
 * card and link lines itself, while the logo, credit line and two buttons are instances of their
 * own, set up by lambdas where they have no class for it.
 */
#include "startup/rooms.hpp"

#include "engine/gui_button.hpp"
#include "engine/gui_label.hpp"
#include "screens/buttons/o_back.hpp"
#include "screens/credits/o_credits_ctr.hpp"
#include "screens/credits/o_websiteButton.hpp"
#include "screens/menu_room.hpp"
#include "startup/gui_settings.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/text/fonts.hpp"

namespace game {

// The version at the top, the logo, the sprite credit, the link lines and the website button.
const engine::RoomDef& rm_credits() {
    // Built on the first call and kept, so later calls return the same object. Rooms are compared
    // by address, as o_button::pickSprite does with rm_start().
    static const engine::RoomDef room = [] {
        engine::RoomDef r = menuRoom("rm_credits");
        r.place<o_credits_ctr>(0, 0);
        r.place<engine::GuiButton>(90, 130, [](engine::GuiButton& logo) {
            logo.name = "creditsLogo";
            logo.width = 300;
            logo.height = 90;
            // The picture depends on the game's state, which is reached through the logo's own
            // world.
            logo.sprite = logo.world().sprite(std::string(
                titleLogoSettings(startUpCommonVars(static_cast<Game&>(logo.world()).state())).sprite));
            logo.hoverEffect = false;
        });
        r.place<engine::GuiLabel>(20, 310, [](engine::GuiLabel& label) {
            const CreditLineSettings s;
            label.name = "creditLine";
            label.text = std::string(s.text);
            label.font = static_cast<Game&>(label.world()).fonts().drawn(s.drawnFont);
            label.textColor = s.textColor;
            label.halign = engine::HAlign::Left;
            label.fillBack = s.fillBackground;
            // From x 20 the text wraps at 460. It starts at y 310, above the first link line at
            // 354.
            label.wrapWidth = 440;
        });
        r.place<o_websiteButton>(130, 440);
        // Its focus rank is 0 and the website button's is 1, so the focus starts on the way back
        // only when nothing else can take it.
        r.place<o_back>(36, 36);
        return r;
    }();
    return room;
}

} // namespace game
