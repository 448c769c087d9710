#pragma once
// A volume slider of the settings screen: a track with a knob, from silent at the left to full at
// the right. Dragging the knob (or tapping the track) sets the volume, heard at once; Left and
// Right move it by a tenth while it has the keyboard's focus. The effects slider plays a click at
// the new volume when let go.
#include <string>

#include "engine/audio.hpp"
#include "screens/focus/focusable.hpp"
#include "startup/game.hpp"

namespace game {

class o_volumeSlider : public GameObject, public Focusable {
    OVRA_OBJECT(o_volumeSlider, GameObject)
public:
    static constexpr double kWidth = 300; // the track's length
    static constexpr double kHeight = 36; // the height that takes touches
    static constexpr double kKeyStep = 0.1;

    void onCreate() override;
    void onGlobalTouchPressed(double px, double py) override;
    void onGlobalTouchReleased(double px, double py) override;
    void onStep() override;
    void onDraw(engine::Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

    bool canFocus() const override { return visible; }
    engine::Rect focusBox() const override { return box(); }
    void pressFocused() override {}
    bool focusKey(int key) override;

    engine::Rect box() const { return {x, y, x + kWidth, y + kHeight}; }
    // The volume it stands for, 0 to 1.
    double value() const;
    void setValue(double v);

    engine::AudioBus bus = engine::AudioBus::Music;
    std::string label;

private:
    void followPointer(double px);
    bool dragging_ = false;
};

} // namespace game
