/*
 * Looks characters up by number and applies a choice to the game. A full choice takes two calls:
 * setCharacter() changes the sprites the balloon flies with, selectCharacter() changes which
 * pictures in the room are marked, and saving is left to the caller. What the shop sells is read
 * through one shared view, gOffers, which a ScopedShopOffers swaps for as long as it lives.
 */
#include "screens/shop/characters.hpp"

#include <array>
#include <string>

#include "screens/shop/character_pictures.hpp"
#include "screens/shop/o_character.hpp"
#include "screens/shop/o_shopItem.hpp"
#include "startup/game.hpp"
#include "startup/levels/level_number.hpp"
#include "startup/levels/levels.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/state/title_vars.hpp"

namespace game {

namespace {
// characterInfo() uses the number as the index, so the rows must stay in the order of the numbers,
// without gaps.
constexpr std::array<CharacterInfo, kCharacterCount> kCharacters{{
    {kDefaultChar, "spr_balloon", "spr_balloonDown", "spr_char_default", "DefaultChar"},
    {kRocketMan, "spr_rocketMan", "spr_rocketManDown", "spr_char_rocketMan", "RM"},
    {kUmbrellaGirl, "spr_umbrellaGirl", "spr_umbrellaGirlDown", "spr_char_umbrellaGirl", "UG"},
    {kHelicopter, "spr_helicopter", "spr_helicopterDown", "spr_char_helicopter", "Heli"},
}};
} // namespace

namespace {
// Gives the picture types one common function signature, so an offer can hold a plain pointer to
// the one that makes its picture.
template <class Picture> o_character& makePicture(Game& game, double x, double y) {
    return game.create<Picture>(x, y);
}

constexpr std::array<ShopOffer, 2> kShopOffers{{
    {kUmbrellaGirl, 150, 1, 1, 70, 250, &makePicture<o_umbrellaGirl>, "girl", "indGirl"},
    {kHelicopter, 300, 2, 2, 270, 330, &makePicture<o_helicopter>, "heli", "indHeli"},
}};

// A row added here without raising the count in TitleVars stops the build.
static_assert(kShopOffers.size() == TitleVars::kCharactersForSale);

// A view, not a copy: the rows behind it must outlive their use.
std::span<const ShopOffer> gOffers = kShopOffers;
} // namespace

std::span<const ShopOffer> shopOffers() {
    return gOffers;
}

ScopedShopOffers::ScopedShopOffers(std::span<const ShopOffer> offers) : before_(gOffers) {
    gOffers = offers;
}
ScopedShopOffers::~ScopedShopOffers() {
    // Nested scopes must end in reverse order, as local variables do, for the right rows to come
    // back.
    gOffers = before_;
}

const CharacterInfo* characterInfo(int number) {
    // Tested before the cast, which would turn -1 into a huge index.
    if (number < 0 || number >= kCharacterCount) return nullptr;
    return &kCharacters[static_cast<std::size_t>(number)];
}

void setCharacter(Game& game, int number) {
    TitleVars& g = titleVars(game.state());
    if (const CharacterInfo* c = characterInfo(number)) {
        g.sprMain = game.sprite(std::string(c->sprite));
        g.sprMainDown = game.sprite(std::string(c->spriteDown));
    }
    g.charSelected = 1;
}

void selectCharacter(Game& game, int number) {
    // Clearing first means that a number without a picture leaves none selected. Pictures sharing
    // the number, in a panel and in the row, are all marked.
    game.forEach<o_character>([](o_character& c) { c.selected = 0; });
    game.forEach<o_character>([number](o_character& c) {
        if (c.whoAmI == number) c.selected = 1;
    });
}

bool shopItemAvailable(Game& game) {
    const TitleVars& g = titleVars(game.state());
    for (engine::InstanceId id : g.shopItem) {
        const o_shopItem* item = game.find<o_shopItem>(id);
        if (item && item->bought == 0 && item->coinsNeeded <= startUpVars(game.state()).numCoins) return true;
    }
    return false;
}

int characterFlown(Game& game) {
    // The state holds the sprite and not the number, so the number is found again by comparing
    // names with the rising sprites.
    for (int n = 0; n < kCharacterCount; ++n)
        if (const CharacterInfo* c = characterInfo(n);
            c && titleVars(game.state()).sprMain && titleVars(game.state()).sprMain->name == c->sprite)
            return n;
    return kDefaultChar;
}

bool outerSpaceUnlocked(Game& game) {
    const o_Level* space = levelRecord(game.state(), kOuterSpace);
    // A missing level record counts as locked.
    return space && space->levelUnlocked == 1;
}

} // namespace game
