#pragma once
// The game: the engine's world plus everything that lives across rooms — GlobalState, the
// settings store, the preferences, the fonts. Game objects reach it through GameObject::game()
// and g(). This header names those parts without defining them: a file includes the state groups
// it reads (startup/state/), save/settings_file.hpp, save/preferences.hpp or
// startup/records/records_keeper.hpp where it uses them.
#include <filesystem>
#include <memory>

#include "engine/instance.hpp"
#include "engine/world.hpp"
#include "startup/state/groups.hpp"
#include "startup/text/fonts.hpp"

namespace game {

class SaveStore;
class RecordsKeeper;
class ReplayWatch;
struct Preferences;

struct GameConfig {
    std::filesystem::path dataDir; // the writable folder that holds the settings file
    // The player's preferences file; empty: the defaults, kept in memory only (headless runs and
    // tests do not read or write the player's own file).
    std::filesystem::path preferencesFile{};
};

class Game : public engine::World {
public:
    explicit Game(GameConfig cfg);
    ~Game() override;

    GlobalState& state() { return *state_; }
    const GlobalState& state() const { return *state_; }
    const GameConfig& config() const { return config_; }
    std::filesystem::path settingsPath() const;

    GameFonts& fonts() { return fonts_; }
    const GameFonts& fonts() const { return fonts_; }
    // Builds the three sprite fonts into fontScore, fontGame and fontGameSmall.
    void buildSpriteFonts();
    // Releases them (at game end); the fields become none.
    void releaseSpriteFonts();

    SaveStore& saves() { return *saves_; }
    // The player's records (records.ini beside the settings file): the boards, the achievements.
    RecordsKeeper& records() { return *records_; }
    // Watching a level's best run again (the leaderboard's Watch, --watch).
    ReplayWatch& watch() { return *watch_; }

    // The player's preferences, read when the game is made. Changing one in memory takes effect
    // where the game reads it; savePreferences() writes them all to their file.
    Preferences& preferences() { return *prefs_; }
    const Preferences& preferences() const { return *prefs_; }
    bool savePreferences();
    // Hands the volume preferences to the audio as its master gains (the window does this once its
    // audio is set; the settings screen as the sliders move).
    void applyVolumes();
    // The M key: silences everything or lifts the silence, and keeps it in the preferences.
    void toggleMute();
    // Logic steps a second the loop drivers run: the room's speed, lowered in a run by the game
    // speed preference (assist). Every rule keeps counting frames of the room's speed, so a run
    // is the same frames at any game speed, only slower in real time.
    int stepRate() const;

    // Enters the boot room; start-up runs there and moves on to the title.
    void begin();

protected:
    // A developer restart starts the whole game afresh from the boot room: GlobalState goes back
    // to its start values (the level records ended with the room), start-up fills it again.
    void onRestart() override;
    // Over everything: the banner of an achievement just earned; while M silences the game, a
    // small muted badge in the bottom left corner of every screen.
    void drawOverlays(engine::Draw& d) override;
    // The input of a run goes with it into the records; a replay flies its stored input instead
    // of the player's.
    const engine::FrameInput& frameInput(const engine::FrameInput& delivered) override;
    // A run about to start keeps the state it starts from; a watch starts and ends here.
    const engine::RoomDef& roomToEnter(const engine::RoomDef& next) override;

private:
    GameConfig config_;
    std::unique_ptr<GlobalState> state_;
    GameFonts fonts_;
    std::unique_ptr<SaveStore> saves_;
    std::unique_ptr<RecordsKeeper> records_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<ReplayWatch> watch_;
};

// Base of every object type of the game.
class GameObject : public engine::Instance {
    OVRA_OBJECT(GameObject, engine::Instance)
public:
    Game& game() const { return static_cast<Game&>(world()); }
    GlobalState& g() const { return game().state(); }
};

} // namespace game
