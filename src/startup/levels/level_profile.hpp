#pragma once
// One profile per level: everything that makes a level differ from the others, one row a level,
// in level-number order. The level record takes its tuning from here, the run its look, music,
// stage controller, pieces, birds, closing wave, power-up texts and weather. Code asks the row
// (`levelProfile(n).rings`), never which level it is in. A new level is a new row (and its
// stage folder); `kLevelCount` follows the table.
//
// Plain data only: names of sprites, sounds and object types, text ids and numbers, so the lowest
// game folder can hold it and every folder above can read it.
#include <array>
#include <span>

#include "startup/levels/level_number.hpp"
#include "startup/power_up.hpp"

namespace engine {
class Random;
}

namespace game {

// Birds sent at the player: `image`, or `other` with the odds left over.
struct Flyers {
    const char* image = nullptr;
    const char* other = nullptr; // nullptr: always `image` (no draw from the logic stream)
    double imageChance = 1;
};

// The picture of one bird of `flyers`: draws from `rnd` only when there are two to choose from.
const char* pickFlyer(const Flyers& flyers, engine::Random& rnd);

enum class Weather {
    None,
    Showers,     // rain now and then (Ancient City)
    RainAndSnow, // snow or rain, and a rainbow after (Mountain Village)
};

inline constexpr std::array<int, 8> kPowerUpChoices{kShorterColumns, kCoinMagnet,    kFasterScroll,
                                                    kFasterScroll,   kMoreCoins,     kCoinMagnet,
                                                    kSmallerBalloon, kSmallerBalloon};
// With rings, "more coins" never comes and the magnet twice as often.
inline constexpr std::array<int, 5> kRingPowerUpChoices{kFasterScroll, kCoinMagnet, kCoinMagnet,
                                                        kSmallerBalloon, kShorterColumns};

struct LevelProfile {
    int number;       // the level number, the row's key
    const char* name; // analytics screen view and the save printout

    // The level record's tuning.
    const char* background; // background sprite
    int labelText;          // text id of the label on the level select
    int difficulty;         // 0, 1 or 2: birds, rockets, stars
    int obstForLevel;       // obstacles to pass before the closing wave
    int pointsObstacle;     // score per obstacle passed
    const char* topPiece;   // object type names of the column pieces
    const char* bottomPiece;

    // The run's preparation.
    const char* music;           // looped at priority 1 while sound is on
    const char* stageController; // object type name, created at (10, 10); nullptr: none
    bool inSpace;                // the rocket pack instead of the balloon, planets, sparkles and
                                 // fireworks in the room, blue flames for insects, ufos
    bool smoke;                  // the chimney smoke stays
    Weather weather;

    // Pieces and hazards.
    bool rings;               // fire rings instead of columns: they grow with "shorter", insects
                              // come at a balloon high above them, no rockets
    Flyers birds;             // the run's birds
    double birdAnimSpeed;     // < 0: the bird's own
    const char* birdSound;    // as a bird comes, and as a closing-wave flock calls
    const char* clearSkyCoin; // the remove-birds coin's sprite

    // The closing wave.
    Flyers waveBirds;
    bool waveGrowsWithPlay; // as many flyers as the player lasted, not by difficulty
    int waveHelpText;       // text id of its first-time help

    // Power-ups.
    std::span<const int> powerUpChoices;
    int shorterFirstText;  // "Shorter" / "Larger"
    int shorterSecondText; // the level's pieces: "Swords!", "Spears!", ...
    int shorterIcon;       // badge frame of the "shorter" power-up

    // The first-run help may open before the first column.
    bool firstRunHelp;
};

inline constexpr std::array<LevelProfile, 5> kLevelProfiles{{
    {.number = kDesertTown,
     .name = "Desert Town",
     .background = "bg_desert",
     .labelText = 13,
     .difficulty = 0,
     .obstForLevel = 30,
     .pointsObstacle = 1,
     .topPiece = "o_sword01",
     .bottomPiece = "o_sword02",
     .music = "snd_music_desert",
     .stageController = "o_ctr_desert",
     .inSpace = false,
     .smoke = true,
     .weather = Weather::None,
     .rings = false,
     .birds = {"spr_vulture"},
     .birdAnimSpeed = -1,
     .birdSound = "snd_bird01",
     .clearSkyCoin = "spr_noBirds",
     .waveBirds = {"spr_dove", "spr_eagle", 2.0 / 3.0},
     .waveGrowsWithPlay = false,
     .waveHelpText = 23,
     .powerUpChoices = kPowerUpChoices,
     .shorterFirstText = 25,
     .shorterSecondText = 27,
     .shorterIcon = 0,
     .firstRunHelp = true},
    {.number = kArena,
     .name = "Arena",
     .background = "bg_arena",
     .labelText = 49,
     .difficulty = 1,
     .obstForLevel = 40,
     .pointsObstacle = 2,
     .topPiece = "o_arenaSword01",
     .bottomPiece = "o_arenaSword02",
     .music = "snd_music_arena",
     .stageController = "o_ctr_arena",
     .inSpace = false,
     .smoke = false,
     .weather = Weather::None,
     .rings = false,
     .birds = {"spr_eagle", "spr_dove", 0.5},
     .birdAnimSpeed = -1,
     .birdSound = "snd_bird01",
     .clearSkyCoin = "spr_noBirds",
     .waveBirds = {"spr_eagle"},
     .waveGrowsWithPlay = false,
     .waveHelpText = 23,
     .powerUpChoices = kPowerUpChoices,
     .shorterFirstText = 25,
     .shorterSecondText = 27,
     .shorterIcon = 0,
     .firstRunHelp = false},
    {.number = kAncientCity,
     .name = "Ancient City",
     .background = "bg_ancientCity",
     .labelText = 12,
     .difficulty = 1,
     .obstForLevel = 40,
     .pointsObstacle = 1,
     .topPiece = "o_spear01",
     .bottomPiece = "o_spear02",
     .music = "snd_music_ancientCity",
     .stageController = "o_ctr_RiverCity",
     .inSpace = false,
     .smoke = false,
     .weather = Weather::Showers,
     .rings = false,
     .birds = {"spr_phoenix"},
     .birdAnimSpeed = 0.2,
     .birdSound = "snd_bird01",
     .clearSkyCoin = "spr_noBirds",
     .waveBirds = {"spr_phoenix", "spr_eagle", 2.0 / 3.0},
     .waveGrowsWithPlay = false,
     .waveHelpText = 23,
     .powerUpChoices = kPowerUpChoices,
     .shorterFirstText = 25,
     .shorterSecondText = 28,
     .shorterIcon = 0,
     .firstRunHelp = false},
    {.number = kMountainVillage,
     .name = "Mountain Village",
     .background = "bg_mountain",
     .labelText = 10,
     .difficulty = 2,
     .obstForLevel = 40,
     .pointsObstacle = 2,
     .topPiece = "o_fireRing01",
     .bottomPiece = "o_fireRing02",
     .music = "snd_music_mountain",
     .stageController = "o_ctr_mountain",
     .inSpace = false,
     .smoke = false,
     .weather = Weather::RainAndSnow,
     .rings = true,
     .birds = {"spr_goose"},
     .birdAnimSpeed = -1,
     .birdSound = "snd_bird02",
     .clearSkyCoin = "spr_noBirds",
     .waveBirds = {"spr_eagle"},
     .waveGrowsWithPlay = false,
     .waveHelpText = 23,
     .powerUpChoices = kRingPowerUpChoices,
     .shorterFirstText = 37,
     .shorterSecondText = 38,
     .shorterIcon = 1,
     .firstRunHelp = false},
    {.number = kOuterSpace,
     .name = "Outer Space",
     .background = "bg_space",
     .labelText = 11,
     .difficulty = 2,
     .obstForLevel = 50,
     .pointsObstacle = 2,
     .topPiece = "o_lasersword01",
     .bottomPiece = "o_lasersword02",
     .music = "snd_music_space",
     .stageController = nullptr, // its planets, sparkles and fireworks stand in the room
     .inSpace = true,
     .smoke = false,
     .weather = Weather::None,
     .rings = false,
     .birds = {"spr_ufo01", "spr_ufo02", 2.0 / 3.0},
     .birdAnimSpeed = 0.3,
     .birdSound = "snd_ufo01",
     .clearSkyCoin = "spr_noUfos",
     .waveBirds = {"spr_ufo01", "spr_ufo02", 2.0 / 3.0},
     .waveGrowsWithPlay = true,
     .waveHelpText = 22,
     .powerUpChoices = kPowerUpChoices,
     .shorterFirstText = 25,
     .shorterSecondText = 30,
     .shorterIcon = 0,
     .firstRunHelp = false},
}};

constexpr int kLevelCount = static_cast<int>(kLevelProfiles.size());

// The row of a level number; a number outside the table reads the first row.
constexpr const LevelProfile& levelProfile(int level) {
    return level >= 1 && level <= kLevelCount ? kLevelProfiles[static_cast<std::size_t>(level - 1)]
                                              : kLevelProfiles[0];
}

} // namespace game
