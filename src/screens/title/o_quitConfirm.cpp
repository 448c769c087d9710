/*
 * Asks before the game ends: the window creates its two answers, keeps their ids, and draws the
 * dimmed screen, the picture and the question. The answers handle their own taps, and both go when
 * the window is destroyed.
 */
#include "screens/title/o_quitConfirm.hpp"

#include "screens/title/o_quitAnswer.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/text/fonts.hpp"

namespace game {

namespace {
constexpr std::string_view kQuestion = "Leave the game?";
}

void o_quitConfirm::onCreate() {
    depth = kDepth;
    // In a room 480 wide the centre is 240, so Yes stands at 185 and No at 295.
    const double cx = world().roomWidth() / 2.0, by = top() + kWindowH - 48;
    o_quitAnswer& y = game().create<o_quitAnswer>(cx - 55, by);
    o_quitAnswer& n = game().create<o_quitAnswer>(cx + 55, by);
    y.setAnswer(true);
    n.setAnswer(false);
    yes = y.id();
    no = n.id();
}

void o_quitConfirm::onKeyPressed(int key) {
    if (key == engine::keys::Back) destroy();
}

void o_quitConfirm::onDraw(engine::Draw& d) {
    const double w = world().roomWidth(), h = world().roomHeight();
    const engine::DrawStateGuard keep(d);
    d.setColor(engine::Color{20, 40, 80});
    d.setAlpha(0.45);
    d.rect(0, 0, w, h, false);
    // Back to opaque, or the picture and the question would be drawn at 0.45 like the dimming.
    d.setAlpha(1);
    d.sprite(world().sprite("spr_quitWindow"), 0, left(), top());
    sSetFont(world(), startUpCommonVars(g()).fontGameSmall);
    d.setHalign(engine::HAlign::Center);
    d.setValign(engine::VAlign::Middle);
    d.setColor(engine::colors::white);
    d.text(w / 2, top() + 48, kQuestion);
}

void o_quitConfirm::onDestroy() {
    if (engine::Instance* i = world().find(yes)) i->destroy();
    if (engine::Instance* i = world().find(no)) i->destroy();
}

} // namespace game
