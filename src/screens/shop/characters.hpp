#pragma once
// The four characters the balloon can be flown as, and the scripts that choose one: the default
// character and Rocket Man are free (Rocket Man once Outer Space is unlocked), Umbrella Girl and
// Helicopter are bought in the shop. A character's number is what the settings file stores as
// the selection.
#include <string_view>

namespace game {

class Game;

enum Character : int {
    kDefaultChar = 0,
    kRocketMan = 1,
    kUmbrellaGirl = 2,
    kHelicopter = 3,
};
constexpr int kCharacterCount = 4;

struct CharacterInfo {
    int number;
    std::string_view sprite;     // what the balloon shows rising
    std::string_view spriteDown; // ... and while it is steered down
    std::string_view portrait;   // its picture in the shop
    std::string_view analyticsName;
};
// nullptr for a number that names no character.
const CharacterInfo* characterInfo(int number);

// `sprMain` and `sprMainDown` become the character's pair and `charSelected` 1. A number that
// names no character leaves the sprites as they are (and still sets `charSelected`).
void setCharacter(Game& game, int number);
// Marks the pictures of that character as selected and every other picture as not.
void selectCharacter(Game& game, int number);
// True when some character for sale is not bought and costs at most the coin balance.
bool shopItemAvailable(Game& game);
// The character whose sprite the balloon flies with (`sprMain`); the default one when none is.
int characterFlown(Game& game);
// Rocket Man flies once the Outer Space level is unlocked.
bool outerSpaceUnlocked(Game& game);

} // namespace game
