/*
 * Ties the engine's world to what outlives a room: global state, saves, records, preferences and
 * replays. The engine's hooks for input and room entry ask the replay watch first, and the records
 * take note only when no replay is being watched. Preferences are changed in memory and reach the
 * audio or the disk only through applyVolumes and savePreferences.
 */
#include "startup/game.hpp"

#include <algorithm>

#include "save/preferences.hpp"
#include "save/settings_file.hpp"
#include "startup/global_state.hpp"
#include "startup/records/achievement_banner.hpp"
#include "startup/records/records_keeper.hpp"
#include "startup/records/replay_watch.hpp"
#include "startup/records/run_start.hpp"
#include "startup/rooms.hpp"

namespace game {

// config_ is declared first and so initialised first; the later members must read it and not the
// moved-from cfg. The settings path is passed as a function because it depends on
// state_->settingsFile, which can change.
Game::Game(GameConfig cfg)
    : config_(std::move(cfg)), state_(std::make_unique<GlobalState>()),
      saves_(std::make_unique<SaveStore>(*this, [this] { return settingsPath(); })),
      records_(std::make_unique<RecordsKeeper>(
          *this, config_.dataDir.empty() ? std::filesystem::path() : config_.dataDir / kRecordsFileName,
          [this] { return services().localDate(); })),
      prefs_(std::make_unique<Preferences>(loadPreferences(config_.preferencesFile))),
      watch_(std::make_unique<ReplayWatch>(*this)) {}
// Defined here because the header only forward-declares the types its unique_ptrs must delete.
Game::~Game() = default;

std::filesystem::path Game::settingsPath() const {
    return config_.dataDir /
           (state_->settingsFile.empty() ? std::string(layout::kFileName) : state_->settingsFile);
}

void Game::begin() {
    start(rm_boot());
}

bool Game::savePreferences() {
    // The qualifier is needed: the member of the same name hides the free function.
    const bool ok = game::savePreferences(config_.preferencesFile, *prefs_);
    if (ok) storage().flush(config_.preferencesFile); // a browser keeps it beside the settings
    return ok;
}

void Game::applyVolumes() {
    // Muting leaves the stored volumes alone, so lifting it brings them back.
    const double on = prefs_->muted ? 0 : 1;
    audio().setBusGain(engine::AudioBus::Music, on * prefs_->musicVolume);
    audio().setBusGain(engine::AudioBus::Effects, on * prefs_->effectsVolume);
}

int Game::stepRate() const {
    const int speed = roomSpeed();
    if (room() != &rm_game()) return speed;
    // Multiplied before dividing to keep whole numbers: speed 60 at 75 gives 4500 / 100 = 45. At 1
    // the division gives 0, which the lower bound raises to one step a second.
    return std::max(1, speed * std::clamp(prefs_->gameSpeed, 1, 100) / 100);
}

namespace {
constexpr double kMutedBadgeX = 24, kMutedBadgeFromBottom = 24; // its centre, clear of every control
} // namespace

void Game::toggleMute() {
    prefs_->muted = !prefs_->muted;
    applyVolumes();
    savePreferences();
}

void Game::buildSpriteFonts() {
    fonts_.buildSpriteFonts(*this);
    state_->fontScore = fonts_.score();
    state_->fontGame = fonts_.game();
    state_->fontGameSmall = fonts_.gameSmall();
}

void Game::releaseSpriteFonts() {
    const auto isSpriteFont = [this](const engine::Font* f) {
        return f && (f == fonts_.score() || f == fonts_.game() || f == fonts_.gameSmall());
    };
    // Must come before the release, or drawing would keep pointing at a released font.
    if (isSpriteFont(drawState().font)) drawState().font = nullptr;
    fonts_.releaseSpriteFonts();
    state_->fontScore = state_->fontGame = state_->fontGameSmall = nullptr;
}

void Game::drawOverlays(engine::Draw& d) {
    engine::World::drawOverlays(d);
    drawAchievementBanner(*this, d);
    watch_->drawOverlay(d);
    if (!prefs_->muted) return;
    if (engine::Sprite badge = sprite("spr_muted"))
        d.spriteExt(badge, 0, kMutedBadgeX, roomHeight() - kMutedBadgeFromBottom, 1, 1, 0,
                    engine::colors::white, 1);
}

const engine::FrameInput& Game::frameInput(const engine::FrameInput& delivered) {
    if (watch_->watching()) return watch_->frameInput(delivered);
    records_->runInput(frameNumber() + 1, delivered);
    return delivered;
}

const engine::RoomDef& Game::roomToEnter(const engine::RoomDef& next) {
    // Read before the call below, since a watch can start or end in it.
    const bool watching = watch_->watching();
    const engine::RoomDef& room = watch_->roomToEnter(next);
    if (!watching && &room == &rm_game()) {
        StoredRun start;
        // Taken before the room is entered, so the record holds the state the run starts from.
        captureStart(*this, start);
        records_->runEntering(std::move(start));
    }
    return room;
}

void Game::onRestart() {
    // Told first, while the old state still stands. The state is then overwritten in place, so
    // references to it stay valid.
    watch_->restarting();
    *state_ = GlobalState{};
    drawState() = engine::DrawState{};
}

} // namespace game
