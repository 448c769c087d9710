/*
 * Builds the description of the settings room on the first call and returns that same one
 * afterwards. The sliders and checkboxes are placed with a callback that fills in which setting
 * the object stands for, its label and, for a checkbox, whether it starts ticked. Those ticks come
 * from three sources: the preferences, the services for fullscreen, and the common start-up state
 * for the effects switch.
 */
#include "startup/rooms.hpp"

#include "save/preferences.hpp"
#include "screens/buttons/o_back.hpp"
#include "screens/menu_room.hpp"
#include "screens/settings/o_ctr_settings.hpp"
#include "screens/settings/o_settingsCheckbox.hpp"
#include "screens/settings/o_speedChoice.hpp"
#include "screens/settings/o_volumeSlider.hpp"
#include "startup/state/start_up_common_vars.hpp"

namespace game {

namespace {

Game& gameOf(engine::Instance& i) {
    // The cast is unchecked, so it holds only for an instance whose world is a Game.
    return static_cast<Game&>(i.world());
}

} // namespace

// The title, then the two volume sliders, fullscreen, reduced flashing, smooth motion, the
// effects switch, the ghost of the best run and the game speed, one under the other.
const engine::RoomDef& rm_settings() {
    // Settings are read inside the callbacks, from the object they are given, so no current value
    // is frozen into this shared description. The callbacks capture nothing and can outlive this
    // lambda.
    static const engine::RoomDef room = [] {
        engine::RoomDef r = menuRoom("rm_settings");
        r.place<o_ctr_settings>(0, 0);
        // No starting value is set, since a slider reads its volume through bus. The next slider
        // is 58 lower: this one's box ends at 226, which leaves room for the label above the track
        // at 248.
        r.place<o_volumeSlider>(90, 190, [](o_volumeSlider& s) {
            s.bus = engine::AudioBus::Music;
            s.label = "Music volume";
        });
        r.place<o_volumeSlider>(90, 248, [](o_volumeSlider& s) {
            s.bus = engine::AudioBus::Effects;
            s.label = "Effects volume";
        });
        r.place<o_settingsCheckbox>(90, 290, [](o_settingsCheckbox& c) {
            c.switches = SettingsSwitch::Fullscreen;
            c.name = "fullscreen";
            c.label = "Fullscreen";
            c.checked = gameOf(c).services().fullscreen();
        });
        r.place<o_settingsCheckbox>(90, 332, [](o_settingsCheckbox& c) {
            c.switches = SettingsSwitch::ReducedFlashing;
            c.name = "reducedFlashing";
            c.label = "Reduced flashing";
            c.checked = gameOf(c).preferences().reducedFlashing;
        });
        r.place<o_settingsCheckbox>(90, 374, [](o_settingsCheckbox& c) {
            c.switches = SettingsSwitch::SmoothMotion;
            c.name = "smoothMotion";
            c.label = "Smooth motion";
            c.checked = gameOf(c).preferences().smoothMotion;
        });
        r.place<o_settingsCheckbox>(90, 416, [](o_settingsCheckbox& c) {
            c.switches = SettingsSwitch::OffEffects;
            c.name = "offEffects";
            c.label = "Fewer visual effects";
            // The flag is a number, and 1 means the effects are off, so a tick stands for fewer
            // effects.
            c.checked = startUpCommonVars(gameOf(c).state()).offEffects == 1;
        });
        r.place<o_settingsCheckbox>(90, 458, [](o_settingsCheckbox& c) {
            c.switches = SettingsSwitch::Ghost;
            c.name = "ghost";
            c.label = "Ghost of your best run";
            c.checked = gameOf(c).preferences().ghost;
        });
        r.place<o_speedChoice>(90, 528);
        r.place<o_back>(36, 36);
        return r;
    }();
    return room;
}

} // namespace game
