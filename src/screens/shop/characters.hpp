#pragma once
// The four characters the balloon can be flown as, and the scripts that choose one: the default
// character and Rocket Man are free (Rocket Man once Outer Space is unlocked), Umbrella Girl and
// Helicopter are bought in the shop. A character's number is what the settings file stores as
// the selection.
#include <span>
#include <string_view>

namespace game {

class Game;
class o_character;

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

// A character for sale: a panel in the shop, and its picture in the row of characters once
// bought. The shop sells the rows of `shopOffers()` in their order.
struct ShopOffer {
    int character;  // kUmbrellaGirl …
    int price;      // in coins
    int storedItem; // its number among the settings file's bought items
    int nameText;   // text id of the panel's name
    double panelX;  // the panel's place, at o_ctr_shop::kPanelY
    double rowX;    // its picture's place in the row of characters
    o_character& (*makePicture)(Game& game, double x, double y);
    std::string_view itemField;  // how the shop record's dump names its item ("girl")
    std::string_view indexField; // and that item's place in `shopItem` ("indGirl")
};
// Umbrella Girl and Helicopter; a third character for sale is a row more.
std::span<const ShopOffer> shopOffers();

// While it lives, the shop sells `offers` instead (a test's own rows).
class ScopedShopOffers {
public:
    explicit ScopedShopOffers(std::span<const ShopOffer> offers);
    ~ScopedShopOffers();
    ScopedShopOffers(const ScopedShopOffers&) = delete;
    ScopedShopOffers& operator=(const ScopedShopOffers&) = delete;

private:
    std::span<const ShopOffer> before_;
};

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
