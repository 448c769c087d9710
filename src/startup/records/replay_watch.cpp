/*
 * Takes the game from the player's own state into a stored run and back again. start() checks and
 * parses the stored input and asks for the game room; roomToEnter() does the real switch at the
 * room change, setting the live state aside before the stored start goes in. While the run flies,
 * frameInput() replaces the player's events with the stored ones and drawOverlay() reads the
 * records' check. Any room change then ends the watch: the live state is put back and the
 * leaderboard is entered, whatever room was asked for.
 */
#include "startup/records/replay_watch.hpp"

#include <sstream>

#include "save/settings_file.hpp"
#include "startup/game.hpp"
#include "startup/global_state.hpp"
#include "startup/records/records_keeper.hpp"
#include "startup/records/run_start.hpp"
#include "startup/rooms.hpp"
#include "startup/store.hpp"
#include "startup/text/fonts.hpp"

namespace game {

namespace {

constexpr double kMarkWidth = 160, kMarkHeight = 34, kMarkTop = 62;
// notice() returns a reference, so its answer for the other boards needs an object that outlives
// the call.
const std::string kNoNotice;

} // namespace

ReplayWatch::ReplayWatch(Game& game) : game_(game) {}
ReplayWatch::~ReplayWatch() {
    // A game that goes mid-replay goes on the quiet stand-in, never on services that went first.
    if (replayServices_ && &game_.services() == replayServices_.get()) game_.setServices(nullptr);
}

engine::Rect ReplayWatch::markBox() {
    // Centred on x 240, the box runs from 160 to 320 and from 62 to 96. Drawing and tapping both
    // use it, so they cannot drift apart.
    return {240 - kMarkWidth / 2, kMarkTop, 240 + kMarkWidth / 2, kMarkTop + kMarkHeight};
}

bool ReplayWatch::canWatch(int board) const {
    if (board < 0 || board >= kLevelBoards) return false;
    return game_.records().records().replays[static_cast<std::size_t>(board)].run != 0;
}

Count ReplayWatch::lastScore() const {
    // After a watch the state is the player's again, so the replay's score is then read from the
    // copy restoreLive() took.
    return phase_ == Phase::Flying ? runVars(game_.state())._score : lastScore_;
}

const std::string& ReplayWatch::notice(int board) const {
    return board == noticeBoard_ ? notice_ : kNoNotice;
}

bool ReplayWatch::start(int board) {
    if (watching() || !canWatch(board)) return false;
    notice_.clear();
    noticeBoard_ = -1;
    const StoredRun& run = game_.records().records().replays[static_cast<std::size_t>(board)];
    const std::optional<std::string> text = timelineOfStored(run.input);
    std::istringstream in(text.value_or(""));
    engine::TimelineError error;
    // The input is parsed in full before any room change, so a run that cannot be read leaves the
    // player on the leaderboard with nothing to undo.
    if (!text || !stampFits(run.stamp) || !engine::parseTimeline(in, timeline_, error)) {
        outcome_ = Outcome::Mismatched;
        notice_ = kMismatchNotice;
        noticeBoard_ = board;
        return false;
    }
    board_ = board;
    phase_ = Phase::Asked;
    ending_ = Outcome::None;
    game_.gotoRoom(rm_game());
    return true;
}

const engine::RoomDef& ReplayWatch::roomToEnter(const engine::RoomDef& next) {
    if (phase_ == Phase::Asked && &next == &rm_game()) {
        const StoredRun& run = game_.records().records().replays[static_cast<std::size_t>(board_)];
        // The whole state and the start values are copied before applyStart() writes over them;
        // restoreLive() needs both copies.
        liveState_ = std::make_unique<GlobalState>(game_.state());
        captureStart(game_, live_);
        if (!applyStart(game_, run)) {
            phase_ = Phase::None;
            liveState_.reset();
            outcome_ = Outcome::Mismatched;
            notice_ = kMismatchNotice;
            noticeBoard_ = board_;
            backFromWatch_ = true;
            return rm_leaderboard();
        }
        game_.saves().beginSandbox(run.settings);
        game_.records().beginReplay(board_);
        liveServices_ = &game_.services();
        replayServices_ = std::make_unique<ReplayServices>(*liveServices_);
        game_.setServices(replayServices_.get());
        phase_ = Phase::Flying;
        cursor_ = 0;
        // The same reckoning as RecordsKeeper::runStarted(), so that the stored frame 1 falls on
        // the same frame of the run.
        firstFrame_ = game_.frameNumber() + 1;
        return next;
    }
    if (phase_ == Phase::Asked) phase_ = Phase::None; // the player went elsewhere first: no watch
    if (phase_ == Phase::Flying) {
        // Whatever the replay was on its way to, the watch ends on the leaderboard.
        restoreLive();
        // No ending noted means the room changed without a finished run, a mismatch or the player
        // leaving the watch; that counts as left.
        outcome_ = ending_ == Outcome::None ? Outcome::Left : ending_;
        if (outcome_ == Outcome::Mismatched) {
            notice_ = kMismatchNotice;
            noticeBoard_ = board_;
        }
        backFromWatch_ = true;
        return rm_leaderboard();
    }
    backFromWatch_ = false;
    // The notice lasts as long as the player stays on the leaderboard, even if that room is
    // entered again, and goes with any other room.
    if (&next != &rm_leaderboard()) noticeBoard_ = -1;
    return next;
}

void ReplayWatch::endServices() {
    // Only the replay's own stand-in is taken away (the session may have unhooked the services).
    if (replayServices_ && &game_.services() == replayServices_.get()) game_.setServices(liveServices_);
    liveServices_ = nullptr;
    replayServices_.reset();
}

void ReplayWatch::restoreLive() {
    // Read first, because the state it comes from is replaced below.
    lastScore_ = runVars(game_.state())._score;
    endServices();
    game_.records().endReplay();
    game_.saves().endSandbox();
    applyStart(game_, live_); // the level records, the random streams, the input held
    // Copied back after applyStart(), so the player's own copy has the last word on everything in
    // the state.
    if (liveState_) game_.state() = *liveState_;
    liveState_.reset();
    phase_ = Phase::None;
    // The run's sounds end with it; the menus' music plays again.
    game_.audio().stopAll();
    startTitleMusic(game_);
}

const engine::FrameInput& ReplayWatch::frameInput(const engine::FrameInput& delivered) {
    if (phase_ != Phase::Flying) return delivered;
    using T = engine::InputEvent::Type;
    const engine::Rect mark = markBox();
    // The player's events are only searched for a way out; none of them reaches the run.
    for (const engine::InputEvent& e : delivered.events) {
        const bool back = e.type == T::KeyDown && e.key == engine::keys::Back;
        const bool onMark = e.type == T::TouchDown && mark.contains(e.x, e.y);
        if (back || onMark) leave(Outcome::Left);
    }
    // With firstFrame_ at 901, a call at frame number 900 asks for stored frame 900 + 1 - 901 + 1
    // = 1. The cursor carries over from call to call, and the result sits in a member because a
    // reference to it is returned.
    input_ = timeline_.eventsAt(static_cast<long>(game_.frameNumber() + 1 - firstFrame_ + 1), cursor_);
    return input_;
}

void ReplayWatch::leave(Outcome why) {
    // The first reason stands, so tapping the mark after the run has matched still ends as
    // Matched. Only a mismatch overrides an earlier reason.
    if (ending_ == Outcome::None || why == Outcome::Mismatched) ending_ = why;
    game_.gotoRoom(rm_leaderboard());
}

void ReplayWatch::restarting() {
    if (phase_ == Phase::None) return;
    // The services, the records' replay and the settings sandbox are not part of the state being
    // made afresh, so each is ended here; the saved live state is simply dropped.
    endServices();
    game_.records().endReplay();
    game_.saves().endSandbox();
    liveState_.reset();
    phase_ = Phase::None;
}

void ReplayWatch::drawOverlay(engine::Draw& d) {
    if (phase_ != Phase::Flying) return;
    const RecordsKeeper::Check check = game_.records().replayCheck();
    // Noted once, and only if the player has not left already. The watch itself goes on until the
    // run changes rooms.
    if (check == RecordsKeeper::Check::Matched && ending_ == Outcome::None) ending_ = Outcome::Matched;
    const engine::DrawState saved = game_.drawState();
    d.setMotion(0, 0);
    if (check == RecordsKeeper::Check::Mismatched) {
        // A run that is not the stored one is never shown: covered in this frame, left at its end.
        leave(Outcome::Mismatched);
        d.setAlpha(1);
        d.setColor(engine::Color{120, 190, 235});
        d.rect(0, 0, game_.roomWidth(), game_.roomHeight(), false);
        game_.drawState() = saved;
        return;
    }
    const engine::Rect m = markBox();
    d.setAlpha(0.85);
    d.setColor(engine::Color{150, 20, 30});
    d.roundRect(m.left, m.top, m.right, m.bottom, kMarkHeight / 2, false);
    d.setAlpha(1);
    d.setColor(engine::colors::white);
    d.roundRect(m.left, m.top, m.right, m.bottom, kMarkHeight / 2, true);
    const double cy = (m.top + m.bottom) / 2;
    d.circle(m.left + 20, cy, 6, false);
    // A cross at its right end: a tap on the mark leaves, as the back key does.
    constexpr double kCross = 5;
    // The cross is centred at x 320 - 22 = 298 and y 79, its arms reaching from 293 to 303 and
    // from 74 to 84, inside the box that takes the tap.
    d.line(m.right - 22 - kCross, cy - kCross, m.right - 22 + kCross, cy + kCross, 2.5);
    d.line(m.right - 22 - kCross, cy + kCross, m.right - 22 + kCross, cy - kCross, 2.5);
    sSetFont(game_, kFontStandard);
    d.setHalign(engine::HAlign::Center);
    d.setValign(engine::VAlign::Middle);
    d.text((m.left + m.right) / 2 - 2, cy, "REPLAY");
    game_.drawState() = saved;
}

} // namespace game
