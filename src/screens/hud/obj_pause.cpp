#include "screens/hud/obj_pause.hpp"

#include "engine/pause.hpp"
#include "screens/focus/o_keyFocus.hpp"
#include "screens/hud/o_back_main.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/text/fonts.hpp"
#include "startup/text/texts.hpp"

namespace game {

namespace {

engine::PauseOptions pauseOptions(const engine::World& world) {
    engine::PauseOptions o;
    o.blur = obj_pause::kBlurAmount * obj_pause::kStrongestBlur;
    o.overlay = true;
    o.overlayColor = obj_pause::kOverlay;
    o.overlayAlpha = obj_pause::kOverlayAlpha;
    o.fadeFrames = world.roomSpeed() / 4.0; // a quarter second
    return o;
}

void showBackButtons(Game& game, bool on) {
    game.forEach<o_back_main>([on](o_back_main& b) { b.visible = on; });
}

} // namespace

void obj_pause::onCreate() {
    sprite = world().sprite("spr_pause");
    frame = 0;
    animSpeed = 0;
    alpha = kIdleAlpha;
    depth = kDepth;
}

void obj_pause::onBeginStep() {
    look_.step(*this);
}

// The notice comes in the frame the game is back; the player finds it paused.
void obj_pause::onSystemSuspended() {
    if (runVars(g()).isGameOver != 1) onUserEvent(kPause);
}

void obj_pause::onTouchPressed(double, double) {
    if (!visible) return; // hidden once the run is over
    look_.pressed();
    onUserEvent(paused() ? kResume : kPause);
}

void obj_pause::onKeyPressed(int key) {
    if (key == engine::keys::Back && paused()) return onTouchPressed(x, y);
    if (key != engine::keys::Pause && key != kPauseLetter) return;
    onTouchPressed(x, y);
    // Paused from the keyboard: the focus shows on the paused screen's buttons at once.
    if (o_keyFocus* focus = keyFocus(game()); focus && paused()) focus->keyboard = true, focus->focusedId = 0;
}

void obj_pause::onUserEvent(int n) {
    if (n == kPause)
        pauseGame();
    else if (n == kResume)
        resumeGame();
}

bool obj_pause::paused() const {
    return engine::Pause::paused(world());
}

void obj_pause::pauseGame() {
    RunVars& s = runVars(g());
    if (s.isGameOver == 1 || s.levelCompleted == 1 || paused()) return;
    alpha = 1;
    showBackButtons(game(), true);
    engine::Audio& audio = world().audio();
    // Sounds still held from a pause that was resumed with music off are freed for a moment so
    // that this pause holds every sound again, the new ones too.
    if (soundsHeld_) audio.resumeAll();
    audio.pauseAll();
    soundsHeld_ = true;
    engine::Pause::begin(world(), pauseOptions(world()),
                         {obj_pause::staticType(), o_back_main::staticType(), o_keyFocus::staticType()});
    frame = 1;
}

void obj_pause::resumeGame() {
    if (!paused()) return;
    RunVars& s = runVars(g());
    // With music off, the sound effects that were paused stay paused; new ones play.
    if (startUpCommonVars(g()).soundOn == 1) {
        world().audio().resumeAll();
        soundsHeld_ = false;
    }
    alpha = kIdleAlpha;
    if (s.isGameOver == 0 && s.levelCompleted == 0) showBackButtons(game(), false);
    engine::Pause::end(world());
    frame = 0;
}

void obj_pause::dropPausedSounds() {
    if (!soundsHeld_) return;
    engine::Audio& audio = world().audio();
    audio.stopAll();
    audio.resumeAll();
    soundsHeld_ = false;
}

// Leaving the room while paused: the pause package lets the instances go, the held sounds go too.
void obj_pause::onRoomEnd() {
    if (paused()) dropPausedSounds();
}

// Over the paused picture (drawn by the pause package behind everything): the button, then
// "PAUSED" with a soft shadow, fading in with the picture. The back-to-menu button draws after.
void obj_pause::onDraw(engine::Draw& d) {
    look_.draw(d, *this);
    const engine::Pause* pause = engine::Pause::current(world());
    if (!pause) return;
    const double fade = pause->fade();
    const double w = world().roomWidth(), h = world().roomHeight();
    const std::string_view text = sGetText(startUpCommonVars(g()).lang, 43);
    const engine::DrawStateGuard keep(d);
    sSetFont(world(), startUpCommonVars(g()).fontGameSmall);
    d.setHalign(engine::HAlign::Center);
    d.setValign(engine::VAlign::Top);
    d.setColor(engine::colors::black);
    d.setAlpha(fade / 2);
    d.text(w / 2 + 2, h / 2 - 48, text);
    d.setColor(engine::colors::white);
    d.setAlpha(fade);
    d.text(w / 2, h / 2 - 50, text);
}

void obj_pause::describe(nlohmann::ordered_json& out) const {
    out["paused"] = paused();
    out["soundsHeld"] = soundsHeld_;
}

} // namespace game
