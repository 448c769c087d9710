#pragma once
// Keyboard play of the menus: the arrow keys move a focus between the controls of the room (the
// nearest one in the arrow's direction), Enter or Space presses the focused one, and a ring shows
// where it is. The ring appears with the first of these keys and goes when the player taps or
// clicks; a room entered by keyboard starts with its first control focused.
//
// One persistent instance, made at start-up, serves every room. It acts in the menu rooms, and in
// the game room only once the run is over or the continue offer is open: during play the Down key
// steers the balloon.
#include "engine/instance.hpp"
#include "startup/game.hpp"
#include "startup/records/kept_at_run_start.hpp"

namespace game {

class Focusable;

class o_keyFocus : public GameObject, public KeptAtRunStart {
    OVRA_OBJECT(o_keyFocus, GameObject)
public:
    static constexpr double kDepth = -3000000; // in front of every control and window
    static constexpr double kRingGap = 5;      // pixels between a control's box and its ring

    o_keyFocus() {
        persistent = true;
        visible = true;
    }

    void onRoomStart() override;
    void onStep() override;
    void onKeyPressed(int key) override;
    void onGlobalTouchPressed(double px, double py) override;
    void onDraw(engine::Draw&) override {}
    void onDrawEnd(engine::Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

    // Whether the keys move the focus in the current room now.
    bool active() const;
    // The focused control, nullptr when none (or it has gone).
    engine::Instance* focused() const;
    bool ringShown() const { return keyboard && focused() != nullptr; }

    // A run's start keeps whether the player was on the keys: the first key of a pause or an end
    // panel shows the ring or presses, by it.
    std::string_view keptName() const override { return "keyboard"; }
    std::string keptValue() const override { return keyboard ? "1" : "0"; }
    bool putBack(std::string_view value, bool apply) override;

    engine::InstanceId focusedId = 0;
    bool keyboard = false; // the player is using the keys: the ring shows
    double ringPhase = 0;  // frames, for the ring's gentle glow

private:
    void focusDefault();
    void move(int key);
    // The focused control, as focused() finds it.
    Focusable* focusedControl() const;
    // Whether a control of an open window can take the focus: then nothing else can.
    bool windowOpen() const;
};

// The keyboard focus of the game; nullptr before start-up has made it.
o_keyFocus* keyFocus(Game& game);

} // namespace game
