#pragma once
// Desert Town's scenery that is only its image, at its depth: the flowering tree beside the town
// (its flowers in front of it) and the smallest, farthest hot-air balloon, which only bobs at the
// pace its creator gives. The names are the game's own.
#include "stages/scenery/scenery_actor.hpp"

namespace game {

#define OVRA_STILL_PICTURE(Name, Image, Depth)                                                               \
    class Name : public SceneryActor {                                                                       \
        OVRA_OBJECT(Name, SceneryActor)                                                                      \
    public:                                                                                                  \
        void onCreate() override {                                                                           \
            show(Image);                                                                                     \
            depth = Depth;                                                                                   \
        }                                                                                                    \
    };

OVRA_STILL_PICTURE(o_desert_tree, "spr_desert_tree", kMiddle - 100)
OVRA_STILL_PICTURE(o_hotair3, "spr_hotair3", kFar + 20)

#undef OVRA_STILL_PICTURE

} // namespace game
