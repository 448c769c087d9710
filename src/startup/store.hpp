#pragma once
// The only way progress reaches and leaves the settings file. Each operation is one access to
// the game's copy of the file (SaveStore: read once, written when a value changes); callers keep
// the live values in GlobalState and the level records and say when to store them. Nothing here
// reports an error: a missing file, section or key reads as its default.
#include "save/settings_file.hpp"

namespace game {

class Game;
class o_Level;

// How this game's values are stored: its key pieces and the store's plain-form switch.
StoredForm storedForm(Game& game);

// Selected level number ("Temp"/"Temp3"); anything but a whole number from 1 to the last
// level's number reads as 1.
int readSelLevel(Game& game);
void saveSelLevel(Game& game, int level);
// Writes the table index of `level` as the last unlocked level ("Temp"/"Temp2").
void saveLastUnlockedLevel(Game& game, int level);
// A newly unlocked level becomes the selected one.
void unlockLevel(Game& game, int level);

// The record's best score, coins and stars, enciphered, into its section "Level<n>".
void saveLevelData(Game& game, const o_Level& rec);
// 0 when the record's section is missing (the record is left as it is); otherwise fills the
// record's best values from it and gives 1.
int loadLevelData(Game& game, o_Level& rec);

void saveCoins(Game& game, Count coins);
// 0 when the section "Temp" is missing; never negative.
Count loadCoins(Game& game);

// At the end of a run: posts the run's score to the leaderboard where the platform has one, and
// stores it as the high score when it reaches or beats it.
void handleHighScore(Game& game);
// Starts the title music or stops every sound by `soundOn`, then stores both sound flags.
void handleSound(Game& game);
// The title music at the music volume (as the title starts it), unless it plays or sound is off.
void startTitleMusic(Game& game);

// 1: the Umbrella Girl is bought; 2: the Helicopter is bought; any other number writes nothing.
void saveItem(Game& game, int item);

// For the shop and the settings screen, which keep their own rules on top of these.
// Whether item 1 or 2 is stored as bought ("C"/"b1", "C"/"b2" hold "s").
bool readItemBought(Game& game, int item);
// The stored character number ("C1"/"sc") as written, unchecked.
int readSelectedChar(Game& game);
void saveSelectedChar(Game& game, int character);
// Stores `offEffects` ("Settings"/"offEffects").
void saveOffEffects(Game& game);

} // namespace game
