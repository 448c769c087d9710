#pragma once
// The title group: set on every opening of the title screen. One of the five groups of GlobalState
// (startup/global_state.hpp); include the groups a file reads, and reach them through
// startup/state/groups.hpp. `fields` lists the dumped fields in dump order.
#include <array>
#include <vector>

#include "engine/instance.hpp"
#include "engine/sprite.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/shown.hpp"

namespace game {

// --- Set on every opening of the title screen ---------------------------------------------------
struct TitleVars {
    // The characters the shop sells (its table, screens/shop/characters.cpp, holds this many).
    static constexpr std::size_t kCharactersForSale = 2;

    int lastLevelCompleted = 0;
    int mountainHelpShown = 0;
    int charSelected = 0;
    engine::InstanceId shop = 0; // the shop record o_shopItems
    // The items of the characters for sale, in the shop's order; the shop record sizes it.
    std::vector<engine::InstanceId> shopItem = std::vector<engine::InstanceId>(kCharactersForSale);
    int numContinueAccepted = 0;
    engine::Sprite sprMain = nullptr;     // the balloon's normal sprite
    engine::Sprite sprMainDown = nullptr; // the balloon's sprite while steered downward

    template <class Self, class Visit> static void fields(Self& s, Visit&& v) {
        v("lastLevelCompleted", s.lastLevelCompleted);
        v("mountainHelpShown", s.mountainHelpShown);
        v("charSelected", s.charSelected);
        v("shop", s.shop);
        v("shopItem", s.shopItem);
        v("numContinueAccepted", s.numContinueAccepted);
        v("sprMain", s.sprMain);
        v("sprMainDown", s.sprMainDown);
    }
};

} // namespace game
