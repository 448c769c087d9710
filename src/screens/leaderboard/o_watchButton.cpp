/*
 * Ties the Watch button to whichever board the leaderboard shows and starts that board's replay.
 * The condition lives in shown(), which reads the board's controller and the replay watcher afresh
 * at each call, so no board number is kept here. onCreate and onStep copy its answer to visible,
 * and onUserEvent asks it once more.
 */
#include "screens/leaderboard/o_watchButton.hpp"

#include "screens/leaderboard/o_ctr_leaderboard.hpp"
#include "startup/records/replay_watch.hpp"
#include "startup/text/fonts.hpp"

namespace game {

namespace {

constexpr double kWordX = 14;      // the word's centre, right of the play sign
constexpr double kPressedSink = 2; // the pressed picture's face sits this much lower

} // namespace

void o_watchButton::onCreate() {
    o_button::onCreate();
    sprite = world().sprite("spr_watch");
    visible = shown();
}

bool o_watchButton::shown() const {
    const o_ctr_leaderboard* board = world().first<o_ctr_leaderboard>();
    if (!board) return false;
    ReplayWatch& watch = game().watch();
    return watch.canWatch(board->board) && watch.notice(board->board).empty() && !watch.watching();
}

void o_watchButton::onStep() {
    visible = shown();
}

void o_watchButton::onUserEvent(int n) {
    o_button::onUserEvent(n);
    // visible dates from the last step, and the board may have been turned since.
    if (n != 0 || !shown()) return;
    if (const o_ctr_leaderboard* board = world().first<o_ctr_leaderboard>())
        game().watch().start(board->board);
}

bool o_watchButton::focusKey(int key) {
    return key == engine::keys::Left || key == engine::keys::Right;
}

void o_watchButton::onDraw(engine::Draw& d) {
    o_button::onDraw(d);
    if (!sprite) return;
    const engine::DrawStateGuard keep(d);
    sSetFont(game(), kFontStandard);
    d.setHalign(engine::HAlign::Center);
    d.setValign(engine::VAlign::Middle);
    // The word sinks with the pressed face: from y - 1 to y + 1.
    draw_text_outlined(d, x + kWordX, y + (pressed() ? kPressedSink : 0) - 1, "Watch", engine::colors::white,
                       engine::Color{30, 107, 43});
}

} // namespace game
