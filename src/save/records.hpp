#pragma once
// The player's records: the ten best runs of each level and of endless mode, the achievements
// earned, and the running totals the achievements count. They live in a file of their own
// (records.ini beside the settings file), never in the settings file.
//
// Layout:
//   [Records]   runs       how many runs have been put on the boards (numbers each run)
//               coins      coins collected in all runs
//               powerUps   the power-ups ever started, one bit each (bit n: power-up number n)
//   [Level1] … [Level5], [Endless]
//               r1 … r10   one run each, best first: "score coins stars character speed number date"
//                          (speed the game speed in percent, number the run's number, date
//                          YYYY-MM-DD or "-" when the platform gave none)
//   [Achievements]
//               a1 … a16   the date an achievement was earned ("-": earned, date unknown)
//   [Ghost1] … [Ghost5]
//               run        the number of the level's best run, whose path this is
//               path       the balloon's y in each frame of that run, delta-coded (encodePath)
//   [Replay1] … [Replay5]   what it takes to fly a level's best run again (StoredRun)
//               run        the number of the run, the level's best (its ghost's run too)
//               stamp      the form of this section and the game that wrote it: "FORM VERSION LAYOUT"
//               state      the game's state at the run's start, as value lists (value_list.hpp)
//               levels     the level records then, a value list each, joined by '|'
//               random     both random streams: ten whole numbers
//               held       the touch and keys held as the run started
//               instances  the persistent instances' own state then: name and value, by turns
//               settings   the settings file as the run found it
//               input      the run's input timeline, its lines joined by ','
// A run that does not parse, a number out of its range or a board out of order is left out when
// read; the rest of the file reads as it is. Everything is read and written through the engine's
// INI store, so a write replaces the file atomically and a damaged file is kept as found.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ini_store.hpp"
#include "save/count.hpp"

namespace game {

constexpr std::string_view kRecordsFileName = "records.ini";
constexpr int kBoardSize = 10;
// Boards 0 … 4 are the levels 1 … 5; board 5 is endless mode.
constexpr int kLevelBoards = 5;
constexpr int kEndlessBoard = 5;
constexpr int kBoardCount = 6;
constexpr int kAchievementCount = 16;

struct RunRecord {
    Count score = 0;
    Count coins = 0;
    int stars = 0;            // 0 … 3; 0 for a run that did not complete its level
    int character = 0;        // 0 … 3, as the shop numbers them
    int speed = 100;          // the game speed the run was flown at, in percent
    std::uint64_t number = 0; // the run's number, 1 for the first run ever recorded
    std::string date;         // YYYY-MM-DD, empty when unknown

    bool operator==(const RunRecord&) const = default;
};

// A best run kept so that it can be flown again exactly. The records only keep it whole and
// well formed; what its state means is the game's (startup/records/run_start.hpp).
struct StoredRun {
    std::uint64_t run = 0; // 0: none
    std::string stamp, state, levels, random, held, instances, settings, input;

    bool operator==(const StoredRun&) const = default;
};

struct Records {
    std::array<std::vector<RunRecord>, kBoardCount> boards; // each best first, at most kBoardSize
    std::uint64_t runs = 0;
    Count coins = 0;
    std::uint32_t powerUps = 0;
    // An achievement earned holds its date ("" when unknown); one not earned holds nothing.
    std::array<std::optional<std::string>, kAchievementCount> earned;
    // The path of each level's best run, as encodePath writes it ("" for none), and its number.
    std::array<std::string, kLevelBoards> ghostPaths;
    std::array<std::uint64_t, kLevelBoards> ghostRuns{};
    // The best run of each level as it can be watched; run 0 where there is none.
    std::array<StoredRun, kLevelBoards> replays;

    bool operator==(const Records&) const = default;
};

// The board a run of `level` goes to (1 … 5), or the endless board.
int boardOf(int level, bool endless);
std::string_view boardSection(int board);

// Puts the run on its board when it is among the ten best (a tie goes below the runs already
// there) and gives its place (0 best), or -1 when it is not.
int placeRun(std::vector<RunRecord>& board, const RunRecord& run);

// What a file holds (see the top).
Records readRecords(const engine::IniStore& ini);
// Writes every key of the records into the store (keys the records no longer hold, such as a
// board's eleventh run, are emptied).
void writeRecords(engine::IniStore& ini, const Records& records);

// The balloon's y frame by frame, compactly: the first y in decimal, then one character a frame
// for a step of -40 to 40 pixels ('O' is none), a larger step as "~<decimal>~". A few kilobytes
// for a whole level. decodePath gives nothing for text that is not such a path.
std::string encodePath(const std::vector<int>& ys);
std::vector<int> decodePath(std::string_view text);
// Paths longer than this are not kept (an hour of play).
constexpr std::size_t kMaxPathFrames = 30 * 3600;

// A run's input timeline (one event a line) as the records keep it, and back; the stored form
// reads back only when it parses as a timeline.
std::string storedInput(std::string_view timelineText);
std::optional<std::string> timelineOfStored(std::string_view stored);

// One run as its value is written, and back; empty for a value that does not parse.
std::string runValue(const RunRecord& run);
std::optional<RunRecord> parseRunValue(std::string_view value);

} // namespace game
