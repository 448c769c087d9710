#include "stages/stage_controllers.hpp"

#include <array>

#include "stages/ancient/o_ctr_RiverCity.hpp"
#include "stages/arena/o_ctr_arena.hpp"
#include "stages/desert/o_ctr_desert.hpp"
#include "stages/mountain/o_ctr_mountain.hpp"

namespace game {

namespace {

struct Maker {
    std::string_view type;
    void (*make)(Game& game);
};

template <class Stage> void make(Game& game) {
    game.create<Stage>(10, 10);
}

constexpr std::array<Maker, 4> kMakers{{
    {"o_ctr_desert", &make<o_ctr_desert>},
    {"o_ctr_arena", &make<o_ctr_arena>},
    {"o_ctr_RiverCity", &make<o_ctr_RiverCity>},
    {"o_ctr_mountain", &make<o_ctr_mountain>},
}};

} // namespace

bool createStageController(Game& game, std::string_view type) {
    for (const Maker& m : kMakers)
        if (m.type == type) {
            m.make(game);
            return true;
        }
    return false;
}

} // namespace game
