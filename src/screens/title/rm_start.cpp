#include "startup/rooms.hpp"

#include "engine/gui_button.hpp"
#include "screens/buttons/o_achievements.hpp"
#include "screens/buttons/o_credits.hpp"
#include "screens/buttons/o_leaderboard.hpp"
#include "screens/buttons/o_levels.hpp"
#include "screens/buttons/o_music.hpp"
#include "screens/buttons/o_rate.hpp"
#include "screens/buttons/o_settings.hpp"
#include "screens/buttons/o_shop.hpp"
#include "screens/buttons/o_sound.hpp"
#include "screens/menu_room.hpp"
#include "screens/title/o_bw_start.hpp"
#include "screens/title/o_ctr_buttons.hpp"
#include "screens/title/o_ctr_start.hpp"
#include "screens/title/o_hand01.hpp"
#include "screens/title/o_start_balloon.hpp"
#include "screens/title/o_start_btn.hpp"
#include "startup/gui_settings.hpp"
#include "startup/state/start_up_common_vars.hpp"

namespace game {

namespace {

// The title logo as its settings describe it; its taps go to the title controller.
void setUpTitleLogo(engine::GuiButton& logo) {
    const TitleLogoSettings s =
        titleLogoSettings(startUpCommonVars(static_cast<Game&>(logo.world()).state()));
    logo.name = std::string(s.name);
    logo.text = std::string(s.text);
    logo.fillBack = s.fillBackground;
    logo.sprite = logo.world().sprite(std::string(s.sprite));
    logo.stretch = s.stretch;
    logo.hoverEffect = s.hoverEffect;
    logo.toggle = s.toggle;
    logo.backColor = s.backColor;
    logo.pulse.form =
        s.pulse.form == PulseForm::Jello ? engine::Pulse::Form::Jello : engine::Pulse::Form::Plain;
    logo.pulse.amount = s.pulse.amplitude;
    logo.pulse.period = s.pulse.periodFrames;
    logo.pulse.phaseEase =
        s.pulse.easing == PulseEasing::CubicInOut ? engine::Ease::CubicInOut : engine::Ease::Linear;
    logo.setAnimating(true);
    logo.notifyTo<o_ctr_start>();
    logo.depth = -5;
}

} // namespace

// The title: the logo across the top, the start button in the middle between the levels and the
// shop, the demonstration at the bottom left, the music and sound toggles in the top-left corner,
// the other buttons at the bottom right. The high score and the coin counter (made by the title
// controller) stand in the top-right corner. The title controller comes after the demonstration's
// pieces, which it sets up.
const engine::RoomDef& rm_start() {
    static const engine::RoomDef room = [] {
        engine::RoomDef r = menuRoom("rm_start");
        r.place<engine::GuiButton>(40, 78, [](engine::GuiButton& b) {
            b.width = 400;
            b.height = 120;
            setUpTitleLogo(b);
        });
        r.place<o_start_btn>(240, 318);
        r.place<o_levels>(92, 318);
        r.place<o_shop>(388, 318);
        r.place<o_start_balloon>(70, 420);
        r.place<o_bw_start>(70, 420);
        r.place<o_hand01>(112, 436);
        r.place<o_music>(34, 34);
        r.place<o_sound>(86, 34);
        r.place<o_leaderboard>(430, 430);
        r.place<o_achievements>(430, 492);
        r.place<o_credits>(430, 554);
        r.place<o_rate>(342, 554);
        r.place<o_settings>(254, 554);
        r.place<o_ctr_start>(0, 0);
        r.place<o_ctr_buttons>(0, 0);
        return r;
    }();
    return room;
}

} // namespace game
