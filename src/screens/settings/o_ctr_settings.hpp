#pragma once
// The settings screen: its title, the effects switch (stored in the settings file when the
// screen is left, by any way), and the player's preferences: the music and effects volumes,
// fullscreen and reduced flashing (stored in the preferences file when the screen is left). The
// switches tell it of each change; the back key goes to the title.
#include "engine/gui_control.hpp"
#include "startup/game.hpp"

namespace game {

class o_ctr_settings : public GameObject, public engine::GuiListener {
    OVRA_OBJECT(o_ctr_settings, GameObject)
public:
    // The fullscreen switch follows the window, which F11 can change too.
    void onStep() override;
    void onUserEvent(int n) override;
    void onKeyPressed(int key) override;
    void onRoomEnd() override;
    void onDraw(engine::Draw& d) override;
};

} // namespace game
