#pragma once
// Watching a level's best run: the run flies again from its stored start (run_start.hpp) with the
// game's own engine, fed its stored input instead of the player's, under a "REPLAY" mark. The
// player's back key (or a tap on the mark) leaves it for the leaderboard. While it flies the
// settings file is a copy in memory and the records write nothing, so the player's save is the
// same bytes before and after; when the watch ends, the game goes back to the state it had.
// A replay that strays from the stored run (its path, or its end score) is covered at once and
// left, and the leaderboard says so. Nothing the replay does reaches the platform's services
// (replay_services.hpp).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/draw.hpp"
#include "engine/input.hpp"
#include "engine/room.hpp"
#include "engine/timeline.hpp"
#include "save/records.hpp"
#include "startup/records/replay_services.hpp"

namespace game {

class Game;
struct GlobalState;

class ReplayWatch {
public:
    explicit ReplayWatch(Game& game);
    ~ReplayWatch();

    // Whether the board (a level) has a stored run to watch.
    bool canWatch(int board) const;
    // Starts watching the board's best run: the run starts at the end of this frame. False, with
    // the leaderboard's notice set, when this game cannot fly it.
    bool start(int board);
    // A watch asked for or flying.
    bool watching() const { return phase_ != Phase::None; }
    int board() const { return board_; }
    // Whether the leaderboard is entered from a watch that has just ended.
    bool backFromWatch() const { return backFromWatch_; }

    // What a watch that ended told: how it ended, for the headless runner and the leaderboard.
    enum class Outcome { None, Matched, Mismatched, Left };
    Outcome lastOutcome() const { return outcome_; }
    // How the watch flying now stands (Matched once its run has ended as stored), else how the
    // last one ended.
    Outcome result() const { return watching() ? ending_ : outcome_; }
    // The replay's score when it ended, or now.
    Count lastScore() const;
    // The leaderboard's notice for a board after a replay that could not be shown ("" none).
    const std::string& notice(int board) const;
    static constexpr std::string_view kMismatchNotice =
        "This replay no longer plays the same in this version of the game, so it was stopped.";

    // The game's hooks (see engine::World).
    const engine::FrameInput& frameInput(const engine::FrameInput& delivered);
    const engine::RoomDef& roomToEnter(const engine::RoomDef& next);
    void drawOverlay(engine::Draw& d);
    // A developer restart: the watch ends where it is (the state is started afresh anyway).
    void restarting();

    // The mark's box, where a tap leaves the replay.
    static engine::Rect markBox();

private:
    enum class Phase { None, Asked, Flying };
    void leave(Outcome why);
    void restoreLive();
    void endServices();

    Game& game_;
    Phase phase_ = Phase::None;
    int board_ = -1;
    engine::Timeline timeline_;
    std::size_t cursor_ = 0;
    std::int64_t firstFrame_ = 0;
    engine::FrameInput input_;
    std::unique_ptr<GlobalState> liveState_;
    engine::Services* liveServices_ = nullptr; // while a replay flies, it sees ReplayServices
    std::unique_ptr<ReplayServices> replayServices_;
    StoredRun live_; // the live game's level records, random streams and held input
    Outcome outcome_ = Outcome::None, ending_ = Outcome::None;
    Count lastScore_ = 0;
    std::string notice_;
    int noticeBoard_ = -1;
    bool backFromWatch_ = false;
};

} // namespace game
