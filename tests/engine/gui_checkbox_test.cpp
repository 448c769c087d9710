// The checkbox: a tap flips its state first, then the notified object reads the new state and
// the checkbox's name from the sender.
#include <gtest/gtest.h>

#include <vector>

#include "engine/gui_checkbox.hpp"
#include "engine/world.hpp"

using namespace engine;

namespace {

// Taps a checkbox placed in a room and checks its state, what a listener reads from it, and what
// it draws. The listener takes the box from guiSender() inside the event, checks its kind and
// name, and records the state it finds, so the recorded list shows that the flip comes before the
// notification.
class Settings : public Instance, public GuiListener {
    OVRA_OBJECT(Settings, Instance)
public:
    void onUserEvent(int) override {
        const auto* box = dynamic_cast<const GuiCheckbox*>(guiSender());
        if (box && box->name == "offEffects") states.push_back(box->checked);
    }
    std::vector<bool> states;
};

FrameInput touch(InputEvent::Type t, double x, double y) {
    FrameInput in;
    in.events.push_back({t, x, y, 0});
    return in;
}

} // namespace

TEST(Checkbox, ATapFlipsTheStateAndTheListenerReadsTheNewOne) {
    World w;
    RoomDef room;
    room.place<GuiCheckbox>(40, 200, [](GuiCheckbox& c) {
        c.name = "offEffects";
        // The box spans x 40 to 240 and y 200 to 230, so (60, 215) hits it and (60, 300) falls
        // below it.
        c.width = 200, c.height = 30;
        c.label = "Effects off";
        c.notifyTo<Settings>();
    });
    room.place<Settings>(0, 0);
    w.start(room);
    auto* box = w.first<GuiCheckbox>();
    auto* settings = w.first<Settings>();
    ASSERT_TRUE(box && settings);
    // Starting unchecked, three taps must read true, false, true.
    for (int i = 0; i < 3; ++i) {
        w.runFrame(touch(InputEvent::Type::TouchDown, 60, 215));
        w.runFrame(touch(InputEvent::Type::TouchUp, 60, 215));
    }
    EXPECT_EQ(settings->states, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(box->checked);
    // A release away from the box leaves it as it is.
    w.runFrame(touch(InputEvent::Type::TouchDown, 60, 215));
    w.runFrame(touch(InputEvent::Type::TouchUp, 60, 300));
    EXPECT_TRUE(box->checked);
    EXPECT_EQ(settings->states.size(), 3u);
}

TEST(Checkbox, DrawsATickOnlyWhileChecked) {
    World w;
    RoomDef room;
    w.start(room);
    auto& box = w.create<GuiCheckbox>(0, 0);
    box.width = 100, box.height = 20;
    // Runs a frame first, since a change to the box shows only in a newly drawn display list.
    auto lines = [&] {
        w.runFrame({});
        int n = 0;
        for (const DrawCmd& c : w.displayList().cmds)
            n += c.kind == DrawKind::Line;
        return n;
    };
    EXPECT_EQ(lines(), 0);
    box.checked = true;
    // The tick is made of two strokes.
    EXPECT_EQ(lines(), 2);
}
