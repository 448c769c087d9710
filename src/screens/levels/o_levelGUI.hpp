#pragma once
// A level's tile on the level select: locked (frame 0), or unlocked with its name and the stars of
// its best run (frames 1 to 4 for none to three stars). It shows the level as it was when the
// screen opened. A tap on an unlocked tile starts that level; a locked one only buzzes.
#include <string>

#include "screens/focus/focusable.hpp"
#include "startup/game.hpp"

namespace game {

class o_Level;

class o_levelGUI : public GameObject, public Focusable {
    OVRA_OBJECT(o_levelGUI, GameObject)
public:
    static constexpr double kNameDy = 23;     // the name's top, from the tile's top
    static constexpr double kNameMargin = 11; // the name keeps this far from the tile's sides
    static constexpr int kShakeFrames = 12;   // a refused tap shakes the tile this long

    void onCreate() override;
    // Refresh: the frame and the name's offset from the fields.
    void onUserEvent(int n) override;
    void onTouchReleased(double px, double py) override;
    void onStep() override;
    void onDraw(engine::Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

    bool canFocus() const override { return visible; }
    engine::Rect focusBox() const override { return bbox(); }
    void pressFocused() override { onTouchReleased(x, y); }
    // The level chosen last is where the keyboard starts.
    int focusRank() const override;

    o_Level* lvlObj = nullptr;
    int lvlNum = 0; // the level's index in the level table
    int unlocked = 0;
    int stars = 0;
    std::string text1; // the level's name; "#" breaks the line
    double xOffset = 0;
    int shake = 0; // frames of the refused tap's shake still to show (a locked tile answers even muted)
};

// The name's offset inside the tile for a name `width` pixels wide (its widest line).
double levelNameOffset(double width);

} // namespace game
