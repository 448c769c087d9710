/*
 * Lets the player choose the game speed from a row of pills. The preferences hold the only copy of
 * the choice, so drawing, stepping and key handling each look up its index afresh. Taps, arrow
 * keys and step all change it through pick, which also plays the click. Hit testing and drawing
 * compute each pill's left edge by the same formula, so the two must change together.
 */
#include "screens/settings/o_speedChoice.hpp"

#include <algorithm>
#include <string>

#include "save/preferences.hpp"
#include "screens/buttons/o_button.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/text/fonts.hpp"

namespace game {

namespace {

// A speed that isn't in the table counts as index 0, so the first pill is shown as chosen and
// stepping starts from there.
int indexOf(int speed) {
    const auto it = std::find(kGameSpeeds.begin(), kGameSpeeds.end(), speed);
    return it == kGameSpeeds.end() ? 0 : static_cast<int>(it - kGameSpeeds.begin());
}

} // namespace

// One gap fewer than there are pills: four choices give 4 widths and 3 gaps.
engine::Rect o_speedChoice::box() const {
    const double w = kGameSpeeds.size() * kChoiceWidth + (kGameSpeeds.size() - 1) * kChoiceGap;
    return {x, y, x + w, y + kHeight};
}

// Returns the pill's index, or -1 outside the row and in the gaps. Left and top edges belong to a
// pill, right and bottom edges don't.
int o_speedChoice::choiceAt(double px, double py) const {
    if (py < y || py >= y + kHeight) return -1;
    for (std::size_t i = 0; i < kGameSpeeds.size(); ++i) {
        const double left = x + static_cast<double>(i) * (kChoiceWidth + kChoiceGap);
        if (px >= left && px < left + kChoiceWidth) return static_cast<int>(i);
    }
    return -1;
}

int o_speedChoice::speed() const {
    return game().preferences().gameSpeed;
}

// An index out of range is clamped to the nearest end. Only the preferences in memory change here;
// o_ctr_settings saves them when its room ends. Picking the current speed again still clicks.
void o_speedChoice::pick(int index) {
    const int n = static_cast<int>(kGameSpeeds.size());
    game().preferences().gameSpeed = kGameSpeeds[static_cast<std::size_t>(std::clamp(index, 0, n - 1))];
    if (startUpCommonVars(g()).soundEffectsOn == 1) world().audio().play("snd_button", kClickPriority, false);
}

void o_speedChoice::step(int by) {
    const int n = static_cast<int>(kGameSpeeds.size());
    // Wraps at both ends. The added n is needed because % keeps the sign in C++: with four
    // choices, -1 from index 0 gives (-1 + 4) % 4 = 3, and +1 from index 3 gives 0.
    pick(((indexOf(speed()) + by) % n + n) % n);
}

void o_speedChoice::onGlobalTouchReleased(double px, double py) {
    if (const int i = choiceAt(px, py); visible && i >= 0) pick(i);
}

// Unlike step, the arrow keys stop at the ends: Left on index 0 picks nothing and makes no sound.
// It still returns true, so the key counts as handled.
bool o_speedChoice::focusKey(int key) {
    if (key != engine::keys::Left && key != engine::keys::Right) return false;
    const int i = indexOf(speed()) + (key == engine::keys::Right ? 1 : -1);
    if (i >= 0 && i < static_cast<int>(kGameSpeeds.size())) pick(i);
    return true;
}

// The label above, then the four choices as pills: the chosen one in the menu's green.
void o_speedChoice::onDraw(engine::Draw& d) {
    const engine::DrawStateGuard keep(d);
    sSetFont(game(), kFontStandard);
    d.setHalign(engine::HAlign::Left);
    d.setValign(engine::VAlign::Bottom);
    draw_text_outlined(d, x, y - 4, "Game speed", engine::colors::white, engine::Color{30, 60, 110});
    d.setHalign(engine::HAlign::Center);
    d.setValign(engine::VAlign::Middle);
    const int chosen = indexOf(speed());
    for (std::size_t i = 0; i < kGameSpeeds.size(); ++i) {
        const double left = x + static_cast<double>(i) * (kChoiceWidth + kChoiceGap);
        const bool on = static_cast<int>(i) == chosen;
        // A faint shadow, 1 right and 3 down, drawn first so that the pill covers most of it.
        // Alpha must return to 1 before the pill itself is drawn.
        d.setColor(engine::Color{14, 42, 74});
        d.setAlpha(0.25);
        d.roundRect(left + 1, y + 3, left + kChoiceWidth + 1, y + kHeight + 3, 14, false);
        d.setAlpha(1);
        d.setColor(on ? engine::Color{76, 194, 74} : engine::Color{246, 250, 255});
        d.roundRect(left, y, left + kChoiceWidth, y + kHeight, 14, false);
        d.setColor(on ? engine::Color{30, 107, 43} : engine::Color{120, 140, 170});
        d.roundRect(left, y, left + kChoiceWidth, y + kHeight, 14, true);
        d.setColor(on ? engine::colors::white : engine::Color{40, 52, 70});
        d.text(left + kChoiceWidth / 2, y + kHeight / 2, std::to_string(kGameSpeeds[i]) + "%");
    }
}

void o_speedChoice::describe(nlohmann::ordered_json& out) const {
    // Reports the stored speed itself, even when it isn't one of the choices and the first pill is
    // lit.
    out["gameSpeed"] = speed();
}

} // namespace game
