/*
 * Connects the settings switches to the values they control. A checkbox sends user event 0, and
 * its switches field picks the value to change, which takes effect in memory at once. Writing to
 * storage waits for the end of the room, so every way out of the screen saves.
 */
#include "screens/settings/o_ctr_settings.hpp"

#include "engine/gui_checkbox.hpp"
#include "save/preferences.hpp"
#include "screens/menu_card.hpp"
#include "screens/settings/o_settingsCheckbox.hpp"
#include "startup/rooms.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/store.hpp"
#include "startup/text/fonts.hpp"

namespace game {

// Reads the window's real state on each step and copies it into the fullscreen box. Only the box
// is updated here, not the stored preference.
void o_ctr_settings::onStep() {
    const bool full = world().services().fullscreen();
    game().forEach<o_settingsCheckbox>([full](o_settingsCheckbox& c) {
        if (c.switches == SettingsSwitch::Fullscreen) c.checked = full;
    });
}

void o_ctr_settings::onUserEvent(int n) {
    // The cast gives null when the sender is some other kind of control, so its events are
    // ignored.
    const auto* box = dynamic_cast<const o_settingsCheckbox*>(guiSender());
    if (n != 0 || !box) return;
    switch (box->switches) {
    case SettingsSwitch::OffEffects:
        startUpCommonVars(g()).offEffects = box->checked ? 1 : 0;
        break;
    case SettingsSwitch::Fullscreen:
        // Needs both steps: the preference is what gets saved, and the service call switches the
        // window now.
        game().preferences().fullscreen = box->checked;
        world().services().setFullscreen(box->checked);
        break;
    case SettingsSwitch::ReducedFlashing:
        game().preferences().reducedFlashing = box->checked;
        break;
    case SettingsSwitch::SmoothMotion:
        game().preferences().smoothMotion = box->checked;
        break;
    case SettingsSwitch::Ghost:
        game().preferences().ghost = box->checked;
        break;
    case SettingsSwitch::None:
        break;
    }
}

// No save is needed before leaving, because the room change brings onRoomEnd.
void o_ctr_settings::onKeyPressed(int key) {
    if (key == engine::keys::Back) world().gotoRoom(rm_start());
}

// However the screen is left, the effects switch is stored as it stands, changed or not.
void o_ctr_settings::onRoomEnd() {
    saveOffEffects(game());
    game().savePreferences();
}

void o_ctr_settings::onDraw(engine::Draw& d) {
    const double w = world().roomWidth(), h = world().roomHeight();
    const engine::DrawStateGuard keep(d, engine::DrawStateGuard::kTextStyle);
    d.setHalign(engine::HAlign::Left);
    d.setValign(engine::VAlign::Top);
    d.setColor(engine::colors::white);
    sSetFont(world(), startUpCommonVars(g()).fontGame);
    // Centred over the card; its trailing space draws no ink, so the centre moves by half of it.
    constexpr double kScale = 0.8;
    // Measured with the font set above, at full size, so it is scaled like the title. A space 10
    // wide becomes 8, and the title's centre moves 4 to the right.
    const double space = world().measure().lineWidth(d.font(), " ") * kScale;
    d.setHalign(engine::HAlign::Center);
    d.textTransformed(w / 2 + space / 2, h / 5 - 10, "Game Settings ", kScale, kScale, 0);
    d.setHalign(engine::HAlign::Left);
    drawMenuCard(d, 60, 160, w - 60, 574, CardTone::Deep);
}

} // namespace game
