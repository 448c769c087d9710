/*
 * Collects what one run reports into `run_` and turns it into records when the run ends. A start
 * handed over by runEntering() is picked up by the next runStarted(); the balloon's rows, the
 * input and the scores then gather until runEnded() places the run on its board, where a first
 * place on a level also replaces that level's ghost path and stored run. While `replay_` is set
 * the same calls still arrive, but balloonAt() and runEnded() compare with the stored run, and
 * earn() and save() return at once. Achievements are dated once and feed the banner list, which is
 * timed in game frames.
 */
#include "startup/records/records_keeper.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "engine/timeline.hpp"
#include "engine/world.hpp"
#include "save/achievements.hpp"
#include "startup/power_up.hpp"

namespace game {

namespace {

constexpr Count kCenturyScore = 100;
constexpr Count kPocketMoneyCoins = 100;
constexpr Count kTreasureCoins = 1000;
// One bit for each power-up number: 2 + 8 + 16 + 32 + 64 = 122. The unused number 2 has no bit
// here, because waiting for it would put the achievement out of reach.
constexpr std::uint32_t kEveryPowerUp = 1u << kShorterColumns | 1u << kFasterScroll | 1u << kMoreCoins |
                                        1u << kCoinMagnet | 1u << kSmallerBalloon;

} // namespace

RecordsKeeper::RecordsKeeper(engine::World& world, std::filesystem::path file,
                             std::function<std::string()> today)
    : world_(world), file_(std::move(file)), today_(std::move(today)) {
    ini_ = engine::IniStore::open(file_);
    // A data folder that cannot be read is the settings store's to report; only a records file of
    // its own that cannot be read is said here.
    std::error_code ec;
    if (ini_.readFailed() && std::filesystem::is_directory(file_.parent_path(), ec))
        std::fprintf(stderr, "ovra-balloon: cannot read the records %s (%s); they are left as they are\n",
                     file_.string().c_str(), ini_.readError().c_str());
    records_ = readRecords(ini_);
}

void RecordsKeeper::runStarted(int level, int character, int speed) {
    if (replay_) {
        // A replay flies one run; a second would be no run of the player's.
        if (replay_->started) replay_->check = Check::Mismatched;
        replay_->started = true;
    }
    run_ = Run{};
    // The next frame is the run's frame 1. Started at game frame 500 this holds 501, and
    // runInput() writes the input of frame 501 as 501 - 501 + 1 = 1.
    run_.firstInputFrame = world_.frameNumber() + 1;
    run_.start = std::move(pendingStart_);
    // Emptied, so that a later run entered without a start of its own has no stamp and is not
    // stored as one to watch.
    pendingStart_ = StoredRun{};
    run_.on = true;
    run_.level = level;
    run_.character = character;
    run_.speed = speed;
    // The ghost is decoded once into a copy of its own, so it does not change when this run's end
    // replaces the stored path. Level 1 uses index 0.
    ghost_.clear();
    if (level >= 1 && level <= kLevelBoards && !replay_)
        ghost_ = decodePath(records_.ghostPaths[static_cast<std::size_t>(level - 1)]);
}

void RecordsKeeper::balloonAt(double y) {
    if (!run_.on || run_.path.size() >= kMaxPathFrames || !std::isfinite(y)) return;
    // The first finite y fixes the frame that counts as index 0 of the path; ghostAt() lines the
    // ghost up with this run by it.
    if (run_.firstFrame < 0) run_.firstFrame = world_.frameNumber();
    // The clamp comes before the rounding so the result fits an int. Stored and replayed rows are
    // both whole numbers (241.6 becomes 242), which lets the replay compare them with plain
    // equality.
    const int at = static_cast<int>(std::lround(std::clamp(y, -1e4, 1e4)));
    if (replay_) {
        // The run flown again must be where the stored run was, frame by frame.
        if (replay_->at >= replay_->path.size() || replay_->path[replay_->at] != at)
            replay_->check = Check::Mismatched;
        ++replay_->at;
        return;
    }
    run_.path.push_back(at);
}

void RecordsKeeper::runInput(std::int64_t frame, const engine::FrameInput& input) {
    if (!run_.on || replay_ || run_.inputTooLong || input.events.empty()) return;
    // Frames are numbered from the run's start, not the game's, so the stored input can be fed to
    // a run that begins at another game frame.
    const long at = static_cast<long>(frame - run_.firstInputFrame + 1);
    using T = engine::InputEvent::Type;
    for (std::size_t i = 0; i < input.events.size(); ++i) {
        const engine::InputEvent& e = input.events[i];
        // A move only places the touch: one followed by another move does nothing the next does not.
        if (e.type == T::TouchMove && i + 1 < input.events.size() && input.events[i + 1].type == T::TouchMove)
            continue;
        if (!run_.input.empty()) run_.input += ',';
        run_.input += engine::formatEvent(at, e);
    }
    if (run_.input.size() > kMaxInputBytes) {
        // Part of the input would fly a different run, so all of it is dropped and the flag stops
        // further collecting. The run still reaches its board, but runEnded() stores no input for
        // it.
        run_.inputTooLong = true;
        run_.input.clear();
    }
}

// Loads what the replay is checked against: the board's ghost path and the score of its first
// entry. It has to come before the replayed run's runStarted(). Without a path or a stored run the
// check is Mismatched from the outset, and a board out of range leaves no replay on.
void RecordsKeeper::beginReplay(int board) {
    replay_.reset();
    if (board < 0 || board >= kLevelBoards) return;
    const auto b = static_cast<std::size_t>(board);
    Replay r;
    r.path = decodePath(records_.ghostPaths[b]);
    if (!records_.boards[b].empty()) r.score = records_.boards[b].front().score;
    if (r.path.empty() || records_.replays[b].run == 0) r.check = Check::Mismatched;
    replay_ = std::move(r);
}

std::optional<double> RecordsKeeper::ghostAt(std::int64_t frame) const {
    if (!run_.on || run_.firstFrame < 0) return std::nullopt;
    const std::int64_t i = frame - run_.firstFrame;
    if (i < 0 || i >= static_cast<std::int64_t>(ghost_.size())) return std::nullopt;
    return ghost_[static_cast<std::size_t>(i)];
}

double RecordsKeeper::ghostStep(std::int64_t frame) const {
    const std::optional<double> now = ghostAt(frame), before = ghostAt(frame - 1);
    // Both frames are needed for a difference, so the step is 0 in the path's first frame and
    // again once the path has ended.
    return now && before ? *now - *before : 0;
}

void RecordsKeeper::scored(Count score) {
    if (!run_.on) return;
    if (score >= 1) earn(kFirstFlight);
    if (score >= kCenturyScore) earn(kCentury);
}

void RecordsKeeper::powerUpStarted(int powerUp) {
    // Zero means no power-up, and shifting a 32-bit value by 32 or more is undefined.
    if (powerUp <= 0 || powerUp >= 32 || replay_) return;
    const std::uint32_t before = records_.powerUps;
    records_.powerUps |= 1u << powerUp;
    // With 1, 3, 4 and 5 already seen the mask is 58; number 6 adds 64 and reaches 122. Other bits
    // may be set without counting.
    if ((records_.powerUps & kEveryPowerUp) == kEveryPowerUp) earn(kPowerCollector);
    if (records_.powerUps != before) save();
}

void RecordsKeeper::heartLost() {
    run_.heartLost = true;
    if (run_.inClosingWave) run_.hitInClosingWave = true;
}

void RecordsKeeper::closingWaveStarted() {
    run_.inClosingWave = true;
}

void RecordsKeeper::endlessReached() {
    run_.endless = true;
    earn(kEndlessSky);
}

void RecordsKeeper::levelCompleted(int stars, const std::vector<int>& bestStars) {
    run_.stars = std::clamp(stars, 0, 3);
    // The level achievements have consecutive ids: level 1 earns kDesertCrossing itself, level 5
    // the id four after it.
    earn(kDesertCrossing + std::clamp(run_.level, 1, 5) - 1);
    if (stars >= 3) earn(kShiningTrio);
    // all_of is true for an empty list, so emptiness is ruled out first.
    if (!bestStars.empty() && std::all_of(bestStars.begin(), bestStars.end(), [](int s) { return s >= 3; }))
        earn(kConstellation);
    if (!run_.heartLost) earn(kUntouched);
    // A level completed without its closing wave having started does not count as a clean finale.
    if (run_.inClosingWave && !run_.hitInClosingWave) earn(kCleanFinale);
}

void RecordsKeeper::runEnded(Count score, Count coins) {
    if (!run_.on) return;
    if (replay_) {
        run_.on = false;
        // The path must also be used up: a replay that crashes early has matched every row so far,
        // yet `at` is still short of the path's size. One that flies on too long was already
        // marked by balloonAt().
        const bool same = replay_->check != Check::Mismatched && score == replay_->score &&
                          replay_->at == replay_->path.size();
        replay_->check = same ? Check::Matched : Check::Mismatched;
        return;
    }
    // This must run before `on` is cleared, since scored() ignores anything told outside a run.
    scored(score);
    run_.on = false;
    RunRecord r;
    r.score = std::max<Count>(score, 0);
    r.coins = std::max<Count>(coins, 0);
    r.stars = run_.endless ? 0 : run_.stars;
    r.character = std::clamp(run_.character, 0, 3);
    r.speed = std::clamp(run_.speed, 1, 100);
    // Counted up before use, so the first run is number 1 and 0 stays free to mean no run.
    r.number = ++records_.runs;
    r.date = today_ ? today_() : std::string();
    const int board = boardOf(run_.level, run_.endless);
    const int place = placeRun(records_.boards[static_cast<std::size_t>(board)], r);
    if (place == 0 && board < kLevelBoards && !run_.path.empty()) {
        records_.ghostPaths[static_cast<std::size_t>(board)] = encodePath(run_.path);
        records_.ghostRuns[static_cast<std::size_t>(board)] = r.number;
        StoredRun& stored = records_.replays[static_cast<std::size_t>(board)];
        // Cleared even when nothing new can be stored; otherwise the earlier run's input would sit
        // beside this run's path.
        stored = StoredRun{};
        // A run that started from a state the game kept, with its input whole, can be watched.
        if (!run_.start.stamp.empty() && !run_.inputTooLong) {
            stored = std::move(run_.start);
            stored.run = r.number;
            stored.input = std::move(run_.input);
        }
    }
    records_.coins = addCount(records_.coins, r.coins);
    if (records_.coins >= kPocketMoneyCoins) earn(kPocketMoney);
    if (records_.coins >= kTreasureCoins) earn(kTreasureChest);
    save();
}

void RecordsKeeper::everyCharacterBought() {
    if (replay_) return;
    earn(kWardrobe);
}

// Marks an achievement once and gives it a banner. An unknown date still counts as earned, because
// it is the optional having a value that is tested, not its text.
void RecordsKeeper::earn(int id) {
    if (replay_) return;
    std::optional<std::string>& e = records_.earned[static_cast<std::size_t>(id)];
    if (e) return;
    e = today_ ? today_() : std::string();
    // Earned at full speed the banner shows 2.5 s; slowed down, as many seconds, not frames.
    const int frames = static_cast<int>(std::lround(kBannerFrames * std::clamp(run_.speed, 1, 100) / 100.0));
    const std::int64_t first = world_.frameNumber() + 1;
    if (!banners_.empty() && banners_.back().firstFrame + banners_.back().frames > first) {
        // Joins the banner still to show, which stays at least a little longer to show the count.
        Banner& b = banners_.back();
        ++b.more;
        // A banner from frame 100 lasting 75 frames, joined by one whose first frame is 160, gets
        // 160 + 37 - 100 = 97 frames. Joined at 111 the sum is only 48, so it keeps its 75.
        b.frames = static_cast<int>(std::max<std::int64_t>(b.frames, first + frames / 2 - b.firstFrame));
    } else {
        banners_.push_back({id, first, frames});
    }
    save();
}

void RecordsKeeper::holdBanners(std::int64_t frame) {
    if (banners_.empty()) return;
    // Only the last banner can be unfinished, because earn() appends a new one only when the one
    // before is over. One held at frame 110 starts again at 111 with its full length, while a
    // start already later than that is kept.
    Banner& b = banners_.back();
    if (b.firstFrame + b.frames > frame) b.firstFrame = std::max(b.firstFrame, frame + 1);
}

const RecordsKeeper::Banner* RecordsKeeper::bannerAt(std::int64_t frame) const {
    for (const Banner& b : banners_)
        if (frame >= b.firstFrame && frame < b.firstFrame + b.frames) return &b;
    return nullptr;
}

void RecordsKeeper::save() {
    // Without a file the records live in memory only, and a replay must leave the file untouched.
    if (file_.empty() || replay_) return;
    writeRecords(ini_, records_);
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    const bool ok = ini_.close();
    if (ok) world_.storage().flush(file_);
    if (!ini_.backupWritten().empty())
        std::fprintf(stderr, "ovra-balloon: the records %s were damaged; the file as it was is kept in %s\n",
                     file_.string().c_str(), ini_.backupWritten().string().c_str());
    // A failed write is told once a session, as save() runs on every change. When the file could
    // not be read to begin with, this message is left out.
    if (!ok && !warned_ && !ini_.readFailed()) {
        warned_ = true;
        std::fprintf(stderr,
                     "ovra-balloon: cannot write the records %s; they are kept for this session only\n",
                     file_.string().c_str());
    }
}

} // namespace game
