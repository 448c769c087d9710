/*
 * Turns touches and arrow keys into a music or effects volume kept in the preferences. The slider
 * stores no volume itself: value() reads the preference that bus selects, setValue() writes it,
 * and the drawing reads value() again, so knob and percentage follow a change made elsewhere too.
 * A drag begins in the press handler, is followed in onStep() and ends in the release handler,
 * with dragging_ carrying it between them.
 */
#include "screens/settings/o_volumeSlider.hpp"

#include <algorithm>
#include <cmath>

#include "save/preferences.hpp"
#include "screens/buttons/o_button.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/text/fonts.hpp"

namespace game {

void o_volumeSlider::onCreate() {
    animSpeed = 0;
}

double o_volumeSlider::value() const {
    const Preferences& p = game().preferences();
    return bus == engine::AudioBus::Music ? p.musicVolume : p.effectsVolume;
}

// Kept in whole hundredths, so the file and the screen show the same number.
void o_volumeSlider::setValue(double v) {
    // Clamped before rounding, so a pointer past either end gives exactly 0 or 1. Within the track
    // 0.4567 becomes 45.67, rounds to 46 and is kept as 0.46.
    v = std::round(std::clamp(v, 0.0, 1.0) * 100) / 100;
    Preferences& p = game().preferences();
    (bus == engine::AudioBus::Music ? p.musicVolume : p.effectsVolume) = v;
    p.muted = false; // a player setting a volume wants to hear it: the M key's silence ends
    game().applyVolumes();
}

void o_volumeSlider::followPointer(double px) {
    // With x at 90, a pointer at 240 gives 150 / 300 = 0.5. Results outside 0 to 1 are left for
    // setValue() to clamp.
    setValue((px - x) / kWidth);
}

void o_volumeSlider::onGlobalTouchPressed(double px, double py) {
    const engine::Rect b = box();
    // The 12 extra units at both sides let the knob be caught at the ends of the track. Assigning
    // the whole test also clears the flag on a press elsewhere.
    dragging_ = visible && px >= b.left - 12 && px < b.right + 12 && py >= b.top && py < b.bottom;
    if (dragging_) followPointer(px);
}

void o_volumeSlider::onGlobalTouchReleased(double px, double) {
    if (!dragging_) return;
    dragging_ = false;
    // The last position is taken before the click, so the click sounds at the final volume.
    followPointer(px);
    if (bus == engine::AudioBus::Effects && startUpCommonVars(g()).soundEffectsOn == 1)
        world().audio().play("snd_button", kClickPriority, false);
}

void o_volumeSlider::onStep() {
    // Height is not checked here: once a drag has begun, the finger may leave the slider's band.
    if (dragging_ && world().touchHeld()) followPointer(world().touchX());
}

bool o_volumeSlider::focusKey(int key) {
    if (key != engine::keys::Left && key != engine::keys::Right) return false;
    // Right at 0.95 asks for 1.05 and gets 1. The rounding in setValue() keeps repeated tenths
    // from drifting.
    setValue(value() + (key == engine::keys::Right ? kKeyStep : -kKeyStep));
    if (bus == engine::AudioBus::Effects && startUpCommonVars(g()).soundEffectsOn == 1)
        world().audio().play("snd_button", kClickPriority, false);
    return true;
}

// The label above the track, the percentage at its right end, the filled part of the track in the
// menu's green, the knob at the value.
void o_volumeSlider::onDraw(engine::Draw& d) {
    const engine::DrawStateGuard keep(d, engine::DrawStateGuard::kTextStyle);
    const double cy = y + kHeight / 2;
    const double knobX = x + value() * kWidth;
    d.sprite(world().sprite("spr_sliderTrack"), 0, x, cy);
    d.setColor(engine::Color{76, 194, 74});
    // The fill starts 2 units inside the track, so a knob nearer than that would give an empty or
    // reversed rectangle. At 0 nothing is filled; at 0.01 the knob stands at 3 and a sliver shows.
    if (knobX - x > 2) d.roundRect(x + 2, cy - 5, knobX, cy + 5, 5, false);
    d.setColor(engine::colors::white);
    d.sprite(world().sprite("spr_sliderKnob"), dragging_ ? 1 : 0, knobX, cy);
    sSetFont(game(), kFontStandard);
    d.setValign(engine::VAlign::Bottom);
    d.setHalign(engine::HAlign::Left);
    draw_text_outlined(d, x, y - 2, label, engine::colors::white, engine::Color{30, 60, 110});
    d.setHalign(engine::HAlign::Right);
    // Rounded, not cut off: 0.29 * 100 comes out just under 29 in floating point and would
    // otherwise show as 28%.
    draw_text_outlined(d, x + kWidth, y - 2,
                       std::to_string(static_cast<int>(std::lround(value() * 100))) + "%",
                       engine::colors::yellow, engine::Color{30, 60, 110});
}

void o_volumeSlider::describe(nlohmann::ordered_json& out) const {
    out["bus"] = bus == engine::AudioBus::Music ? "music" : "effects";
    out["value"] = value();
    out["label"] = label;
    out["dragging"] = dragging_;
}

} // namespace game
