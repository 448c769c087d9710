#pragma once
// What the continue window's three buttons share: a picture, and a touch released over the
// visible button passes its answer to the window (which takes only the first answer).
#include "startup/game.hpp"

namespace game {

class o_continue;

class ContinueButton : public GameObject {
    OVRA_OBJECT(ContinueButton, GameObject)
public:
    void onTouchReleased(double px, double py) override;

protected:
    void show(const char* spriteName);
    virtual void answer(o_continue& window) = 0;
};

} // namespace game
