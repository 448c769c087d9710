#pragma once
// What the stage controllers of Desert Town, Arena, Ancient City and Mountain Village share: the
// clouds drifting across the sky in two or three slots, the per-frame work that stops at game
// over, and the levels' help messages. A controller is made once by the level preparation, at
// (10, 10), dresses the room for the run and takes no part in play: every chance it takes comes
// from the cosmetic generator, so scenery never changes how a run plays.
#include <array>
#include <span>
#include <string_view>

#include "startup/game.hpp"

namespace game {

// The six clouds of every earthly sky, and the three that only Mountain Village's sky has.
extern const std::array<std::string_view, 6> kCommonClouds;
extern const std::array<std::string_view, 6> kMountainClouds; // three of its own, three common ones

class StageController : public GameObject {
    OVRA_OBJECT(StageController, GameObject)
public:
    static constexpr int kCloudTick = 3; // alarm 3: every second, from 1 frame after creation

    // A cloud slot keeps one cloud crossing at a time: once its cloud has drifted past a point
    // between a third and half of the room's width (drawn anew each frame), the slot wants a new
    // one, which the next tick starts beyond the right edge. The old one drifts on out.
    struct CloudSlot {
        int entryFrom = 0, entryTo = 0; // px beyond the right edge where a new cloud starts
        std::span<const std::string_view> images;
        double bandFrom = 1.0 / 3, bandTo = 0.5; // the re-order band, as shares of the room's width
        engine::InstanceId cloud = 0;            // the slot's last cloud, 0 = none yet
        int wanted = 0;                          // 1 = a new cloud at the next tick
    };

    void onStep() final;
    void onAlarm(int n) final;
    void describe(nlohmann::ordered_json& out) const override;

    const CloudSlot& cloudSlot(int n) const { return slots_[static_cast<std::size_t>(n - 1)]; }
    int cloudSlotCount() const { return slotCount_; }

protected:
    // Sets up slot n (1 to 3); `wanted` is whether it wants a cloud at the first tick. A slot not
    // wanted at creation never gets a cloud.
    void cloudSlotAt(int n, int entryFrom, int entryTo, std::span<const std::string_view> images, bool wanted,
                     double bandFrom = 1.0 / 3, double bandTo = 0.5);
    void startClouds() { alarm[kCloudTick] = 1; }
    // The clouds' tint (the evening sky of Ancient City warms them); white leaves them as drawn.
    engine::Color cloudTint = engine::colors::white;

    // The controller's own work every frame until game over, after the help and the clouds.
    virtual void stageHelp() {}
    virtual void stageStep() {}
    virtual void stageAlarm(int /*n*/) {}
    virtual void stageDescribe(nlohmann::ordered_json& /*out*/) const {}

    // The help of Desert Town and Arena, in the first run after start-up of a player whose high
    // score is below 5 ("Avoid the swords!").
    void firstRunHelp(int& helpShown);
    // The help of Mountain Village, once after every opening of the title screen ("Fly through
    // the fire rings").
    void mountainHelp();

    engine::Random& chance() { return world().fxRandom(); }
    template <class T> T& place(double px, double py) { return game().create<T>(px, py); }

private:
    void cloudTick();
    void reorderClouds();

    std::array<CloudSlot, 3> slots_{};
    int slotCount_ = 0;
};

} // namespace game
