#pragma once
// Mountain Village's meadow by the lake, declared from one table: the grazing animals (each a
// GrazingAnimal with its own picture) and the big tree. The names are the game's own.
#include "stages/mountain/grazing_animal.hpp"
#include "stages/scenery/scenery_actor.hpp"

namespace game {

#define OVRA_GRAZING_ANIMAL(Name, Image)                                                                     \
    class Name : public GrazingAnimal {                                                                      \
        OVRA_OBJECT(Name, GrazingAnimal)                                                                     \
    public:                                                                                                  \
        void onCreate() override {                                                                           \
            show(Image);                                                                                     \
            GrazingAnimal::onCreate();                                                                       \
        }                                                                                                    \
    };

OVRA_GRAZING_ANIMAL(o_cow, "spr_cow")       // by the lake
OVRA_GRAZING_ANIMAL(o_horse, "spr_horse01") // the stage controller gives it one of its two coats

#undef OVRA_GRAZING_ANIMAL

// The big tree: only its image, the meadow's animals in front of it.
class o_tree : public SceneryActor {
    OVRA_OBJECT(o_tree, SceneryActor)
public:
    void onCreate() override {
        show("spr_tree");
        depth = kNear - y + 10;
    }
};

} // namespace game
