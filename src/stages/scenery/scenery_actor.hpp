#pragma once
// Base of the people, animals, vehicles and plants the stage controllers place. They are pure
// decoration: nothing collides with them, they count for nothing and read nothing of the run, and
// they stand behind the column pieces and pickups (positive depths; the play is at 0 and in
// front). Their chances come from the cosmetic generator, so they never change how a run plays.
#include "startup/game.hpp"

namespace game {

class SceneryActor : public GameObject {
    OVRA_OBJECT(SceneryActor, GameObject)
public:
    // Drawing layers, far to near; every one behind the play.
    static constexpr double kFar = 8000;    // the rainbow, far balloons and birds
    static constexpr double kSlopes = 6000; // on the mountainside and the far bank
    static constexpr double kMiddle = 4000; // the town, the stands, the river
    static constexpr double kNear = 2000;   // the ground in front

protected:
    engine::Random& chance() const { return world().fxRandom(); }
    int R() const { return world().roomSpeed(); }
    // Shows the named sprite from its first frame.
    void show(const char* spriteName);
};

} // namespace game
