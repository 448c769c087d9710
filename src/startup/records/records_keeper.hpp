#pragma once
// The game's side of the records: read once when the game is made, kept in memory, and written
// back (atomically, through the engine's INI store) whenever they change: at the end of a run and
// when an achievement is earned. The run tells it what happens (a point, a power-up, a heart
// lost, the closing wave, the end); it earns the achievements and puts each finished run on its
// board. Nothing here touches the game's logic, its random streams or the settings file.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ini_store.hpp"
#include "engine/input.hpp"
#include "save/records.hpp"

namespace engine {
class World;
}

namespace game {

class RecordsKeeper {
public:
    // `today` gives the date a run or an achievement is marked with ("" when unknown).
    RecordsKeeper(engine::World& world, std::filesystem::path file, std::function<std::string()> today);

    const Records& records() const { return records_; }
    const std::filesystem::path& file() const { return file_; }
    // The run the boards show as the latest: the last run recorded (0: none yet).
    std::uint64_t latestRun() const { return records_.runs; }

    // --- What a run tells ------------------------------------------------------------------------
    // A run of `level` (1 … 5) starts, flown as `character` at `speed` percent.
    void runStarted(int level, int character, int speed);
    void scored(Count score);
    void powerUpStarted(int powerUp);
    void heartLost();
    void closingWaveStarted();
    void endlessReached();
    // The level is completed with `stars`; `bestStars` holds every level's best stars after it.
    void levelCompleted(int stars, const std::vector<int>& bestStars);
    // The run is over (a crash, or its level completed): it goes on its board.
    void runEnded(Count score, Count coins);
    // Both characters of the shop are bought.
    void everyCharacterBought();

    // --- The ghost -------------------------------------------------------------------------------
    // The balloon's y at the end of a frame of the run (the balloon calls it each end step); the
    // path goes with the run, and becomes its level's ghost when the run is the level's best.
    void balloonAt(double y);
    // Where the ghost of the level's best run is in this frame of the run, nothing once its path
    // has ended (or when the level has none).
    std::optional<double> ghostAt(std::int64_t frame) const;
    // Its step since the frame before (how far a window moves it between two steps).
    double ghostStep(std::int64_t frame) const;

    // --- The stored run -------------------------------------------------------------------------
    // A run is about to start from this start (run_start.hpp): it is kept with the run's input,
    // and stored beside its path when the run becomes its level's best.
    void runEntering(StoredRun start) { pendingStart_ = std::move(start); }
    // The input delivered for `frame` of the game (the run's input while a run is on).
    void runInput(std::int64_t frame, const engine::FrameInput& input);
    // The most input a stored run keeps (a run with more is kept on the boards, not for watching).
    static constexpr std::size_t kMaxInputBytes = 1u << 20;

    // --- Watching a stored run -----------------------------------------------------------------
    // While a replay of a level's best run flies, nothing is recorded, earned or written: the
    // balloon's path and the end score are checked against the stored run's instead.
    enum class Check { Flying, Matched, Mismatched };
    void beginReplay(int board);
    void endReplay() { replay_.reset(); }
    bool replaying() const { return replay_.has_value(); }
    Check replayCheck() const { return replay_ ? replay_->check : Check::Flying; }

    // --- The banner ----------------------------------------------------------------------------
    // An achievement earned shows for this long (2.5 s of play at full speed). Those earned while
    // a banner is still to show or showing join it as a count ("+2 more") rather than queueing
    // after it, so a burst earned at a run's end does not spill over into the next run.
    static constexpr int kBannerFrames = 75;
    struct Banner {
        int achievement;
        std::int64_t firstFrame; // the frame it first shows in
        int frames;
        int more = 0; // achievements earned with it, shown as a count
    };
    // The banner showing in `frame`, or nullptr.
    const Banner* bannerAt(std::int64_t frame) const;
    // Keeps the banner not yet over in `frame` from showing before the next frame (it then shows
    // whole): while something it would cover is on its way in.
    void holdBanners(std::int64_t frame);
    // A panel drawn in this frame, its top at `top` (an end panel's heading is its top; the
    // continue offer has nothing above its top): the banner keeps clear of it.
    void panelShown(double top, bool endOfRun) {
        panelTop_ = panelTop_ ? std::min(*panelTop_, top) : top;
        endPanel_ = endPanel_ || endOfRun;
    }
    std::optional<double> panelTop() const { return panelTop_; }
    bool endPanelShown() const { return endPanel_; }
    void clearPanel() { panelTop_.reset(), endPanel_ = false; }

private:
    void earn(int id);
    void save();

    engine::World& world_;
    std::filesystem::path file_;
    std::function<std::string()> today_;
    engine::IniStore ini_;
    Records records_;
    std::vector<Banner> banners_;
    std::optional<double> panelTop_;
    bool endPanel_ = false;
    bool warned_ = false;

    struct Run {
        bool on = false;
        int level = 1, character = 0, speed = 100;
        bool heartLost = false, hitInClosingWave = false, inClosingWave = false, endless = false;
        int stars = 0;
        std::int64_t firstFrame = -1; // the frame of the path's first y
        std::vector<int> path;
        std::int64_t firstInputFrame = 0; // the game's frame that is the run's frame 1
        StoredRun start;
        std::string input; // the timeline's lines so far, joined as the records keep them
        bool inputTooLong = false;
    } run_;
    StoredRun pendingStart_;
    struct Replay {
        std::vector<int> path;
        Count score = 0;
        std::size_t at = 0; // the path's frames flown
        bool started = false;
        Check check = Check::Flying;
    };
    std::optional<Replay> replay_;
    std::vector<int> ghost_; // the path of the level's best run, for this run
};

} // namespace game
