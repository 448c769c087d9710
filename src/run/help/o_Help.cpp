#include "run/help/o_Help.hpp"

#include "engine/floating_message.hpp"
#include "run/help/o_BalloonHelp.hpp"
#include "run/o_balloon.hpp"
#include "run/pieces/o_column01.hpp"
#include "screens/title/o_hand01.hpp"
#include "startup/levels/level_profile.hpp"
#include "startup/rooms.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/state/title_vars.hpp"

namespace game {

void o_Help::onCreate() {
    if (runVars(g()).isGameOver == 1) {
        destroy();
        return;
    }
    balloonCreated = 0;
}

void o_Help::onStep() {
    const RunVars& s = runVars(g());
    if (s.obstPassed > 1 || startUpVars(g()).highScore > 3) {
        destroy(); // never needed again in this run
        return;
    }
    const bool notYet =
        s.obstPassed < 1 && balloonCreated == 0 && levelProfile(startUpVars(g()).lastBackground).firstRunHelp;
    // The very first run since launch crashed before the first column.
    if (s.isGameOver == 1 && notYet && startUpVars(g()).numPlays < 2) {
        onUserEvent(kShow);
        return;
    }
    const o_balloon* balloon = game().first<o_balloon>();
    if (!balloon) return;
    if (balloon->y < kTopLine && notYet) onUserEvent(kShow);
}

void o_Help::onUserEvent(int n) {
    if (n == kShow) showHelp();
}

void o_Help::showHelp() {
    RunVars& s = runVars(g());
    balloonCreated = 1;
    s.showingHelp = 1; // the obstacle controller and the column pieces hold still
    game().destroyAll<o_balloon>();
    game().forEach<o_column01>([](o_column01& p) { p.hspeed = 0; });
    // The opening message would fall through the hint's lines: it is held back. It fades out on
    // its own while hidden, so it never comes back (the run starts afresh after the help).
    world().forEach<engine::FloatingMessage>([](engine::FloatingMessage& m) { m.visible = false; });
    removeDemonstration();
    objBalloon = game().create<o_BalloonHelp>(70, 250).id();
    objHand = game().create<o_hand01>(120, 250).id();
    alarm[kEndTimer] = 5 * world().roomSpeed();
}

void o_Help::onAlarm(int n) {
    if (n == kEndTimer) endHelp();
}

// A fresh balloon comes at y = room width − 100 (380 in the 480-wide room), low on the screen,
// in the character's colours. After a crash there is no run for it to fly in: no balloon comes,
// and the crash's own screen stays (one made then would rise out of the room and on for ever).
void o_Help::endHelp() {
    RunVars& s = runVars(g());
    game().destroyAll<o_BalloonHelp>();
    game().destroyAll<o_hand01>();
    objBalloon = objHand = 0;
    if (s.isGameOver == 0)
        game().create<o_balloon>(80, world().roomWidth() - 100).sprite = titleVars(g()).sprMain;
    const double speed = s.objectsSpeed;
    game().forEach<o_column01>([speed](o_column01& p) { p.hspeed = speed; });
    s.showingHelp = 0;
    const bool restart = s.isGameOver == 0;
    alarm[kEndTimer] = -1;
    destroy();
    if (restart) world().gotoRoom(rm_game());
}

void o_Help::removeDemonstration() {
    if (engine::Instance* b = world().find(objBalloon)) b->destroy();
    if (engine::Instance* h = world().find(objHand)) h->destroy();
    objBalloon = objHand = 0;
}

// Whenever the help goes, its demonstration goes with it; removed in the middle of a showing
// (the run's best score passing 3 after a crash), it lets play go on.
void o_Help::onDestroy() {
    removeDemonstration();
    if (alarm[kEndTimer] > 0) runVars(g()).showingHelp = 0;
}

void o_Help::describe(nlohmann::ordered_json& out) const {
    out["balloonCreated"] = balloonCreated;
    out["objBalloon"] = objBalloon;
    out["objHand"] = objHand;
}

} // namespace game
