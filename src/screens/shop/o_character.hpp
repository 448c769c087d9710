#pragma once
// A character's picture in the shop: in the character row, where a tap selects it (when it is
// available), or inside an item panel, where it only shows what the panel sells. The selected
// character of the row stands a little larger and fully opaque, the others smaller and faded.
// Each character has its own picture type (o_defaultChar, o_rocketChar, o_umbrellaGirl,
// o_helicopter; character_pictures.hpp), which sets its number.
#include "screens/focus/focusable.hpp"
#include "startup/game.hpp"

namespace game {

class o_character : public GameObject, public Focusable {
    OVRA_OBJECT(o_character, GameObject)
public:
    static constexpr double kAnimSpeed = 0.1;
    static constexpr double kSelectedScale = 1.2;
    static constexpr double kOtherAlpha = 0.5;
    static constexpr double kDepth = -10;

    void onCreate() override;
    void onTouchReleased(double px, double py) override;
    void onDraw(engine::Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

    bool canFocus() const override { return visible && inItemPanel == 0; }
    engine::Rect focusBox() const override;
    void pressFocused() override { onTouchReleased(x, y); }

    int whoAmI = 0;
    int available = 0; // a tap may select it
    int selected = 0;
    int inItemPanel = 0;

protected:
    // The picture of the character `whoAmI`.
    void usePortraitOf(int character);
};

} // namespace game
