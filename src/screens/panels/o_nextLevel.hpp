#pragma once
// The next-level button of the end-of-run panels: a run of the level after the current one, when
// the panel says it is there to play (`nextLevelAvailable`). After the last level it replays the
// selected level.
#include "screens/buttons/o_button.hpp"

namespace game {

class o_nextLevel : public o_button {
    OVRA_OBJECT(o_nextLevel, o_button)
public:
    void onCreate() override;
    void onUserEvent(int n) override;
    void describe(nlohmann::ordered_json& out) const override;

    int nextLevelAvailable = 0; // set by the panel that makes the button
};

} // namespace game
