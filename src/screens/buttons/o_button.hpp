#pragma once
// The image-button family: the base of every image button of the menus and the end-of-run
// panels. A touch released over a visible button plays its click sound (when sound effects are
// on) and runs the button's action, its user event 0. Members put their action in
// onUserEvent(0) and call the base's first. While a touch that began on a button is held, the
// button shows its pressed look. The keyboard reaches every button (Enter or Space on the focused
// one is a tap on it).
#include <string>

#include "screens/buttons/press_look.hpp"
#include "screens/focus/focusable.hpp"
#include "startup/game.hpp"

namespace game {

// Priority of a button's click.
constexpr int kClickPriority = 1;

class o_button : public GameObject, public Focusable {
    OVRA_OBJECT(o_button, GameObject)
public:
    std::string clickSound = "snd_button";

    void onCreate() override;
    void onBeginStep() override;
    void onTouchPressed(double px, double py) override;
    void onTouchReleased(double px, double py) override;
    // The base action does nothing of its own.
    void onUserEvent(int n) override;
    // The sprite at its frame; while pressed, the sprite's pressed picture ("<name>_pressed")
    // when it has one, else the sprite sunk a little.
    void onDraw(engine::Draw& d) override;

    bool canFocus() const override;
    engine::Rect focusBox() const override { return bbox(); }
    void pressFocused() override { onTouchReleased(x, y); }

    bool pressed() const { return look_.down(*this); }

    // Drawn as a button that cannot be used now: its first picture, greyed and faded. For sprites
    // without a disabled picture of their own (the panels' levels and shop buttons, the continue
    // offer's coins button); what a tap does is the button's own affair.
    bool greyed = false;
    static constexpr engine::Color kGreyBlend{120, 128, 140};
    static constexpr double kGreyAlpha = 0.6;

protected:
    // A member's sprite by room: the large picture in the title room, the small one elsewhere.
    void pickSprite(const char* inTitle, const char* elsewhere);
    // Whether a window that asks a question (o_modal) is open: buttons behind it take no taps.
    bool behindWindow() const;

private:
    PressLook look_;
};

// True while a level completed panel is counting its coins: its buttons, and the game room's
// buttons that leave the run, ignore taps until the count has finished.
bool levelPanelLocked(Game& game);

} // namespace game
