// The pressed look of the image buttons: held down on it, a button is drawn smaller and shaded
// until the touch lets go or slides off; a tap too quick to be held shows all the same; only the
// drawing changes.
#include <gtest/gtest.h>

#include <functional>

#include "screens/buttons/press_look.hpp"
#include "screens/hud/o_back_main.hpp"
#include "screens/hud/obj_pause.hpp"
#include "screens/hud_fixture.hpp"
#include "screens/panels/o_restart.hpp"
#include "screens/title/o_start_btn.hpp"

using game::PressLook;
using hud_support::HudFixture;
using Type = engine::InputEvent::Type;

namespace {

// The scale the button was last drawn at (0 when it was not drawn).
double drawnScale(const game::Game& game, const engine::Instance& button) {
    for (const auto& c : game.displayList().cmds)
        if (c.kind == engine::DrawKind::Sprite && c.sprite == button.sprite && c.x == button.x &&
            c.y == button.y)
            return c.xscale;
    return 0;
}

TEST(PressLook, EveryImageButtonLooksPressedWhileHeldOnIt) {
    struct Case {
        const char* name;
        std::function<engine::Instance&(HudFixture&)> make;
    };
    const Case cases[] = {
        {"start button",
         [](HudFixture& f) -> engine::Instance& { return f.game->create<game::o_start_btn>(120, 150); }},
        {"restart button (the image-button family)",
         [](HudFixture& f) -> engine::Instance& { return f.game->create<game::o_restart>(360, 150); }},
        {"back-to-menu button",
         [](HudFixture& f) -> engine::Instance& {
             auto& b = f.one<game::o_back_main>();
             b.visible = true;
             return b;
         }},
        {"pause button", [](HudFixture& f) -> engine::Instance& { return f.one<game::obj_pause>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HudFixture f;
        f.bootHud();
        engine::Instance& b = c.make(f);
        const engine::Rect box = b.bbox();
        f.frames(1);
        EXPECT_DOUBLE_EQ(drawnScale(*f.game, b), 1);

        f.press(b.x, b.y);
        f.frames(PressLook::kTapFrames + 2); // held on it, long after a tap's look would end
        EXPECT_DOUBLE_EQ(drawnScale(*f.game, b), PressLook::kScale);
        EXPECT_DOUBLE_EQ(b.xscale, 1) << "its own scale is untouched";
        EXPECT_EQ(b.bbox().left, box.left);
        f.frames(1, engine::FrameInput{{HudFixture::touch(Type::TouchMove, 10, 590)}});
        EXPECT_DOUBLE_EQ(drawnScale(*f.game, b), 1) << "the touch slid off it";
        f.release(10, 590);

        // A press elsewhere that slides onto it does not press it.
        f.press(10, 590);
        f.frames(1, engine::FrameInput{{HudFixture::touch(Type::TouchMove, b.x, b.y)}});
        EXPECT_DOUBLE_EQ(drawnScale(*f.game, b), 1);
        f.release(10, 590);

        // A quick tap, pressed and released within one step, is seen on it too.
        f.tap(b.x, b.y);
        if (f.game->room() == &hud_support::hudRoom()) {
            EXPECT_DOUBLE_EQ(drawnScale(*f.game, b), PressLook::kScale) << "the tap is seen";
        }
    }
}

} // namespace
