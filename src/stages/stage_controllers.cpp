/*
 * Turns a controller's type name into an object in the room, by searching a constant table that
 * pairs each name with a function creating that type.
 */
#include "stages/stage_controllers.hpp"

#include <array>

#include "stages/ancient/o_ctr_RiverCity.hpp"
#include "stages/arena/o_ctr_arena.hpp"
#include "stages/desert/o_ctr_desert.hpp"
#include "stages/mountain/o_ctr_mountain.hpp"

namespace game {

namespace {

struct StageMaker {
    // Compared exactly, capitals included: "o_ctr_rivercity" would find nothing.
    std::string_view type;
    void (*make)(Game& game);
};

// Gives every stage type a function of one signature, so the table can hold plain pointers.
template <class Stage> void makeStage(Game& game) {
    game.create<Stage>(10, 10);
}

constexpr std::array<StageMaker, 4> kStageMakers{{
    {"o_ctr_desert", &makeStage<o_ctr_desert>},
    {"o_ctr_arena", &makeStage<o_ctr_arena>},
    {"o_ctr_RiverCity", &makeStage<o_ctr_RiverCity>},
    {"o_ctr_mountain", &makeStage<o_ctr_mountain>},
}};

} // namespace

bool createStageController(Game& game, std::string_view type) {
    for (const StageMaker& m : kStageMakers)
        if (m.type == type) {
            m.make(game);
            return true;
        }
    return false;
}

} // namespace game
