#pragma once
// The keyboard's way to a link line of the credits: an invisible stand-in over the line that
// opens its address when Enter or Space presses it (the line itself is drawn, and clicked, by
// the credits controller).
#include <string>

#include "screens/focus/focusable.hpp"
#include "startup/game.hpp"

namespace game {

class o_link : public GameObject, public Focusable {
    OVRA_OBJECT(o_link, GameObject)
public:
    void onDraw(engine::Draw&) override {}

    bool canFocus() const override { return true; }
    engine::Rect focusBox() const override { return box; }
    void pressFocused() override;

    std::string address;
    engine::Rect box;
};

} // namespace game
