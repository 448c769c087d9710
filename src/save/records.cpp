/*
 * Converts the run records to and from the text values of an INI store: the boards, the totals,
 * the achievements, and for each level the ghost path and replay of its best run. Reading parses
 * strictly and skips a bad value without giving up the rest. Its order matters: the boards come
 * first, a ghost is taken only if it belongs to the first run on its board, and a replay only if
 * it belongs to an accepted ghost. Writing does no such checks, so whatever it stores is judged at
 * the next reading.
 */
#include "save/records.hpp"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <tuple>
#include <type_traits>

#include "engine/timeline.hpp"
#include "save/value_list.hpp"

namespace game {

namespace {

// These names are the file's format: renaming one orphans the values already stored under it.
constexpr std::string_view kRecordsSection = "Records";
constexpr std::string_view kRuns = "runs";
constexpr std::string_view kCoins = "coins";
constexpr std::string_view kPowerUps = "powerUps";
constexpr std::string_view kAchievements = "Achievements";
// Stands in for an empty date, which would otherwise leave a run's value one field short.
constexpr std::string_view kNoDate = "-";
constexpr std::string_view kGhostPrefix = "Ghost";
constexpr std::string_view kGhostRun = "run";
constexpr std::string_view kGhostPath = "path";
constexpr std::string_view kReplayPrefix = "Replay";
constexpr std::array<std::string_view, 8> kReplayKeys{"stamp", "state",     "levels",   "random",
                                                      "held",  "instances", "settings", "input"};
// Steps from -40 to 40 are stored as one character counted from 'O': 0 is 'O', 3 is 'R' and 40 is
// 'w'. None of them is '~', which is left to frame the longer steps.
constexpr int kSmallStep = 40;
constexpr char kNoStep = 'O';
constexpr char kBigStep = '~';
constexpr int kMaxY = 100000; // far outside any room: a path beyond it is not one the game wrote
// More runs than anyone flies: a counter or a run number past it is not one the game wrote.
constexpr std::uint64_t kMaxRuns = 1'000'000'000'000;

// The whole text must be the number: no spaces, no plus sign, nothing after it, and no overflow.
// On "12x" it returns false though out already holds 12, so callers must test the result before
// they use out.
template <class T> bool parseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// The next field of a space-separated value; empty at the end.
std::string_view nextField(std::string_view& rest) {
    const std::size_t start = rest.find_first_not_of(' ');
    // Clearing rest keeps every later call at the end empty too.
    if (start == std::string_view::npos) return rest = {}, std::string_view{};
    rest.remove_prefix(start);
    // For the last field find gives npos, which min turns into the remaining length.
    const std::size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view field = rest.substr(0, end);
    rest.remove_prefix(end);
    return field;
}

// Tests the shape only, not whether the day exists. The size test comes first because the dash
// tests index into the text.
bool validDate(std::string_view d) {
    if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
    for (std::size_t i = 0; i < d.size(); ++i)
        if (i != 4 && i != 7 && (d[i] < '0' || d[i] > '9')) return false;
    return true;
}

// Places count from 0 in memory and from 1 in the file, so place 0 is r1.
std::string runKey(int place) {
    return "r" + std::to_string(place + 1);
}
std::string achievementKey(int id) {
    return "a" + std::to_string(id + 1);
}

// Whether `a` belongs above `b` on a board: a higher score, or the same score flown earlier.
bool ranksAbove(const RunRecord& a, const RunRecord& b) {
    // Run numbers grow with each run, so the lower one was flown earlier. As numbers are unique on
    // a board, no two of its runs tie.
    return a.score > b.score || (a.score == b.score && a.number < b.number);
}

// The order must match kReplayKeys, because reader and writer pair the two by index and their
// static_assert compares only the lengths. The pointers reach into r, which must outlive them.
std::array<std::string*, 8> replayFields(StoredRun& r) {
    return {&r.stamp, &r.state, &r.levels, &r.random, &r.held, &r.instances, &r.settings, &r.input};
}

// Whether each value list of a stored run reads (the levels are lists joined by '|').
bool wellFormed(const StoredRun& r) {
    if (r.stamp.empty() || !decodeValues(r.state) || !decodeValues(r.random) || !decodeValues(r.held))
        return false;
    const auto instances = decodeValues(r.instances);
    // An odd count is refused, as the values come in pairs.
    if (!instances || instances->size() % 2 != 0) return false;
    std::string_view levels = r.levels;
    for (;;) {
        // Without a bar, substr takes all that is left, so the last list is checked before the
        // loop ends.
        const std::size_t bar = levels.find('|');
        if (!decodeValues(levels.substr(0, bar))) return false;
        if (bar == std::string_view::npos) break;
        levels.remove_prefix(bar + 1);
    }
    return timelineOfStored(r.input).has_value();
}

} // namespace

// Joins the timeline's lines with commas to fit one INI value and drops empty lines: three lines
// "a", "" and "b" become "a,b".
std::string storedInput(std::string_view timelineText) {
    std::string out;
    std::size_t start = 0;
    while (start < timelineText.size()) {
        const std::size_t end = std::min(timelineText.find('\n', start), timelineText.size());
        if (end > start) {
            if (!out.empty()) out += ',';
            out.append(timelineText.substr(start, end - start));
        }
        start = end + 1;
    }
    return out;
}

// Undoes storedInput by turning commas back into line ends. The parse serves only as a check; the
// caller gets the text, not the timeline.
std::optional<std::string> timelineOfStored(std::string_view stored) {
    std::string text(stored);
    for (char& c : text) {
        if (c == '\n' || c == '\r' || c == '#') return std::nullopt; // never in a stored line
        if (c == ',') c = '\n';
    }
    std::istringstream in(text);
    engine::Timeline timeline;
    engine::TimelineError error;
    if (!engine::parseTimeline(in, timeline, error)) return std::nullopt;
    return text;
}

// The first height is written in full and each later one as its difference from the one before:
// 300, 303, 250 becomes "300R~-53~", since 3 is 'R' and -53 is too long for one character.
std::string encodePath(const std::vector<int>& ys) {
    if (ys.empty()) return {};
    std::string out = std::to_string(ys.front());
    for (std::size_t i = 1; i < ys.size(); ++i) {
        const int d = ys[i] - ys[i - 1];
        if (d >= -kSmallStep && d <= kSmallStep)
            out += static_cast<char>(kNoStep + d);
        else
            out += kBigStep + std::to_string(d) + kBigStep;
    }
    return out;
}

// All or nothing: any bad step or height gives an empty path, which the reader of the records
// takes as no ghost.
std::vector<int> decodePath(std::string_view text) {
    std::vector<int> ys;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == '-' || (text[i] >= '0' && text[i] <= '9')))
        ++i;
    int y = 0;
    if (!parseWhole(text.substr(0, i), y) || y < -kMaxY || y > kMaxY) return {};
    ys.push_back(y);
    while (i < text.size()) {
        // Tested before each step is added, so a path never grows past the limit.
        if (ys.size() >= kMaxPathFrames) return {};
        int d = 0;
        if (text[i] == kBigStep) {
            const std::size_t end = text.find(kBigStep, i + 1);
            if (end == std::string_view::npos || !parseWhole(text.substr(i + 1, end - i - 1), d)) return {};
            i = end + 1;
        } else {
            d = text[i] - kNoStep;
            if (d < -kSmallStep || d > kSmallStep) return {};
            ++i;
        }
        // Two heights within the limits differ by at most twice kMaxY. Testing the step before
        // adding it also keeps the sum from overflowing an int.
        if (d < -2 * kMaxY || d > 2 * kMaxY) return {};
        y += d;
        if (y < -kMaxY || y > kMaxY) return {};
        ys.push_back(y);
    }
    return ys;
}

// Endless runs share one board whatever their level. Otherwise level 1 is board 0, and a level out
// of range goes to the nearest board.
int boardOf(int level, bool endless) {
    if (endless) return kEndlessBoard;
    return std::clamp(level, 1, kLevelBoards) - 1;
}

// The names stand in the order of the board indexes that boardOf gives; an index out of range is
// clamped.
std::string_view boardSection(int board) {
    static constexpr std::array<std::string_view, kBoardCount> kNames{"Level1", "Level2", "Level3",
                                                                      "Level4", "Level5", "Endless"};
    return kNames[static_cast<std::size_t>(std::clamp(board, 0, kBoardCount - 1))];
}

// The board must already be in rank order, as the run goes in front of the first one it beats.
// Returns its place from 0, or -1 when it does not make the board.
int placeRun(std::vector<RunRecord>& board, const RunRecord& run) {
    auto at =
        std::find_if(board.begin(), board.end(), [&](const RunRecord& r) { return ranksAbove(run, r); });
    // Worked out before the insert, which may move the storage and invalidate the iterator.
    const auto place = static_cast<int>(at - board.begin());
    // Leaving before the insert keeps the board untouched by a run that ranks too low.
    if (place >= kBoardSize) return -1;
    board.insert(at, run);
    if (board.size() > static_cast<std::size_t>(kBoardSize)) board.resize(kBoardSize);
    return place;
}

// The field order is shared with parseRunValue. A score of 120 with 8 coins, 2 stars, character 1,
// speed 100, number 7 and no date gives "120 8 2 1 100 7 -".
std::string runValue(const RunRecord& run) {
    return std::to_string(run.score) + ' ' + std::to_string(run.coins) + ' ' + std::to_string(run.stars) +
           ' ' + std::to_string(run.character) + ' ' + std::to_string(run.speed) + ' ' +
           std::to_string(run.number) + ' ' + (run.date.empty() ? std::string(kNoDate) : run.date);
}

std::optional<RunRecord> parseRunValue(std::string_view value) {
    RunRecord r;
    std::string_view rest = value;
    // The || operators run left to right, so the fields are taken in the order they were written.
    if (!parseWhole(nextField(rest), r.score) || !parseWhole(nextField(rest), r.coins) ||
        !parseWhole(nextField(rest), r.stars) || !parseWhole(nextField(rest), r.character) ||
        !parseWhole(nextField(rest), r.speed) || !parseWhole(nextField(rest), r.number))
        return std::nullopt;
    const std::string_view date = nextField(rest);
    // An eighth field makes the whole value invalid.
    if (!nextField(rest).empty()) return std::nullopt;
    if (date != kNoDate && !validDate(date)) return std::nullopt;
    // Number 0 is refused here because a replay with run 0 counts as none.
    if (r.score < 0 || r.coins < 0 || r.stars < 0 || r.stars > 3 || r.character < 0 || r.character > 3 ||
        r.speed < 1 || r.speed > 100 || r.number == 0 || r.number > kMaxRuns)
        return std::nullopt;
    if (date != kNoDate) r.date = std::string(date);
    return r;
}

Records readRecords(const engine::IniStore& ini) {
    Records rec;
    std::uint64_t runs = 0;
    // A missing key reads as an empty text, which parseWhole refuses, so the counter keeps its
    // default; the two totals below work the same way.
    if (parseWhole(ini.readString(kRecordsSection, kRuns, ""), runs) && runs <= kMaxRuns) rec.runs = runs;
    Count coins = 0;
    if (parseWhole(ini.readString(kRecordsSection, kCoins, ""), coins) && coins >= 0) rec.coins = coins;
    std::uint32_t powerUps = 0;
    if (parseWhole(ini.readString(kRecordsSection, kPowerUps, ""), powerUps)) rec.powerUps = powerUps;

    for (int b = 0; b < kBoardCount; ++b) {
        std::vector<RunRecord>& board = rec.boards[static_cast<std::size_t>(b)];
        for (int place = 0; place < kBoardSize; ++place) {
            const std::optional<std::string> value = ini.find(boardSection(b), runKey(place));
            // A missing or refused place leaves no gap: if r2 is damaged, r3 moves up to second.
            if (!value) continue;
            const std::optional<RunRecord> run = parseRunValue(*value);
            // A run out of order, or with a number already on the board, is not one the game wrote.
            if (!run) continue;
            if (!board.empty() && ranksAbove(*run, board.back())) continue;
            if (std::any_of(board.begin(), board.end(),
                            [&](const RunRecord& r) { return r.number == run->number; }))
                continue;
            board.push_back(*run);
            // The run counter never falls behind a run on the boards, so numbers stay unique.
            rec.runs = std::max(rec.runs, run->number);
        }
    }
    for (int b = 0; b < kLevelBoards; ++b) {
        const std::string section = std::string(kGhostPrefix) + std::to_string(b + 1);
        std::uint64_t run = 0;
        const std::string path = ini.readString(section, kGhostPath, "");
        // A path belongs to the best run on its board; any other is left out.
        const auto& board = rec.boards[static_cast<std::size_t>(b)];
        // The board is tested for being empty before front is called. The path is decoded only to
        // check it; its text is what is kept.
        if (!parseWhole(ini.readString(section, kGhostRun, ""), run) || board.empty() ||
            board.front().number != run || decodePath(path).empty())
            continue;
        rec.ghostPaths[static_cast<std::size_t>(b)] = path;
        rec.ghostRuns[static_cast<std::size_t>(b)] = run;
    }
    for (int b = 0; b < kLevelBoards; ++b) {
        const std::string section = std::string(kReplayPrefix) + std::to_string(b + 1);
        StoredRun r;
        // A stored run belongs to the best run on its board, whose path checks it as it flies.
        if (!parseWhole(ini.readString(section, kGhostRun, ""), r.run) || r.run == 0 ||
            rec.ghostRuns[static_cast<std::size_t>(b)] != r.run)
            continue;
        const auto fields = replayFields(r);
        static_assert(std::tuple_size_v<std::remove_const_t<decltype(fields)>> == kReplayKeys.size());
        // A missing key reads as empty text, and wellFormed below decides whether the replay can
        // do without it.
        for (std::size_t k = 0; k < kReplayKeys.size(); ++k)
            *fields[k] = ini.readString(section, kReplayKeys[k], "");
        // One bad list drops the whole replay, while the ghost it belongs to stays.
        if (wellFormed(r)) rec.replays[static_cast<std::size_t>(b)] = std::move(r);
    }
    for (int a = 0; a < kAchievementCount; ++a) {
        const std::optional<std::string> value = ini.find(kAchievements, achievementKey(a));
        if (!value) continue;
        // An empty string means earned on an unknown day, while an unset optional means not
        // earned; any other text that is not a date leaves it unset.
        if (*value == kNoDate)
            rec.earned[static_cast<std::size_t>(a)] = std::string();
        else if (validDate(*value))
            rec.earned[static_cast<std::size_t>(a)] = *value;
    }
    return rec;
}

void writeRecords(engine::IniStore& ini, const Records& rec) {
    ini.writeString(kRecordsSection, kRuns, std::to_string(rec.runs));
    ini.writeString(kRecordsSection, kCoins, std::to_string(rec.coins));
    ini.writeString(kRecordsSection, kPowerUps, std::to_string(rec.powerUps));
    for (int b = 0; b < kBoardCount; ++b) {
        const std::vector<RunRecord>& board = rec.boards[static_cast<std::size_t>(b)];
        for (int place = 0; place < kBoardSize; ++place) {
            // A place no longer held is blanked only if the file has its key, so short boards add
            // no empty keys. The reader refuses an empty value, so a blanked place reads as none.
            const bool held = place < static_cast<int>(board.size());
            const std::string key = runKey(place);
            if (held)
                ini.writeString(boardSection(b), key, runValue(board[static_cast<std::size_t>(place)]));
            else if (ini.find(boardSection(b), key))
                ini.writeString(boardSection(b), key, "");
        }
    }
    for (int a = 0; a < kAchievementCount; ++a) {
        const std::optional<std::string>& e = rec.earned[static_cast<std::size_t>(a)];
        // An unearned achievement writes nothing, so a key already in the file is not cleared.
        if (e) ini.writeString(kAchievements, achievementKey(a), e->empty() ? std::string(kNoDate) : *e);
    }
    for (int b = 0; b < kLevelBoards; ++b) {
        // Skipping leaves any older ghost in the file; the reader drops it unless its number is
        // still that of the board's best run.
        if (rec.ghostPaths[static_cast<std::size_t>(b)].empty()) continue;
        const std::string section = std::string(kGhostPrefix) + std::to_string(b + 1);
        ini.writeString(section, kGhostRun, std::to_string(rec.ghostRuns[static_cast<std::size_t>(b)]));
        ini.writeString(section, kGhostPath, rec.ghostPaths[static_cast<std::size_t>(b)]);
    }
    for (int b = 0; b < kLevelBoards; ++b) {
        // A copy, because replayFields hands out pointers to non-const strings and rec is const.
        StoredRun r = rec.replays[static_cast<std::size_t>(b)];
        if (r.run == 0) continue;
        const std::string section = std::string(kReplayPrefix) + std::to_string(b + 1);
        ini.writeString(section, kGhostRun, std::to_string(r.run));
        const auto fields = replayFields(r);
        static_assert(std::tuple_size_v<std::remove_const_t<decltype(fields)>> == kReplayKeys.size());
        for (std::size_t k = 0; k < kReplayKeys.size(); ++k)
            ini.writeString(section, kReplayKeys[k], *fields[k]);
    }
}

} // namespace game
