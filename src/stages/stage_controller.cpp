/*
 * Runs the stages' clouds and help messages. Clouds work in two halves that meet in a slot's
 * `wanted`: every frame reorderClouds sets it once the slot's cloud has drifted far enough, and
 * every second cloudTick answers it with a new cloud and clears it. A derived controller fills its
 * slots with cloudSlotAt and then calls startClouds, without which no tick comes. onStep and
 * onAlarm are final, so a stage adds its own work through the stage hooks.
 */
#include "stages/stage_controller.hpp"

#include <string>

#include "engine/floating_message.hpp"
#include "stages/scenery/o_cloud.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/state/title_vars.hpp"
#include "startup/text/fonts.hpp"
#include "startup/text/texts.hpp"

namespace game {

const std::array<std::string_view, 6> kCommonClouds{"spr_cloud01", "spr_cloud02", "spr_cloud03",
                                                    "spr_cloud04", "spr_cloud05", "spr_cloud06"};
const std::array<std::string_view, 6> kMountainClouds{"spr_cloud_mountain01", "spr_cloud_mountain02",
                                                      "spr_cloud_mountain03", "spr_cloud01",
                                                      "spr_cloud03",          "spr_cloud05"};

namespace {
constexpr double kHelpX = 250, kHelpY = 220;
constexpr double kCloudTopY = 65; // clouds keep to the upper third of the sky, below the HUD
} // namespace

void StageController::cloudSlotAt(int n, int entryFrom, int entryTo, std::span<const std::string_view> images,
                                  bool wanted, double bandFrom, double bandTo) {
    CloudSlot& s = slots_[static_cast<std::size_t>(n - 1)];
    s.entryFrom = entryFrom;
    s.entryTo = entryTo;
    // Only a view is kept, so the array behind it must outlive the controller, as the two constant
    // lists above do.
    s.images = images;
    s.bandFrom = bandFrom;
    s.bandTo = bandTo;
    s.cloud = 0;
    s.wanted = wanted ? 1 : 0;
    // The highest slot number set, not a tally: the loops visit each slot up to it.
    if (n > slotCount_) slotCount_ = n;
}

// --- Every frame ----------------------------------------------------------------------------------

void StageController::onStep() {
    if (runVars(g()).isGameOver) return;
    stageHelp();
    reorderClouds();
    stageStep();
}

void StageController::reorderClouds() {
    const double w = world().roomWidth();
    for (int i = 0; i < slotCount_; ++i) {
        CloudSlot& s = slots_[static_cast<std::size_t>(i)];
        // Looked up by id each frame, because a cloud destroys itself after leaving the room and a
        // stored pointer would dangle.
        const engine::Instance* cloud = s.cloud ? world().find(s.cloud) : nullptr;
        if (!cloud) continue;
        // In a room 480 wide the default band is about 160 to 240: a cloud at 250 never orders the
        // next, one at 150 always does, and in between it is a fresh chance each frame.
        const int mark = chance().integer(static_cast<int>(w * s.bandFrom), static_cast<int>(w * s.bandTo));
        if (cloud->x < mark) s.wanted = 1;
    }
}

void StageController::firstRunHelp(int& helpShown) {
    const StartUpVars& s = startUpVars(g());
    const StartUpCommonVars& common = startUpCommonVars(g());
    // Each of these alone holds the message back. The caller's flag matters because this can run
    // every frame: without it a new message would appear on each one until the first obstacle is
    // passed.
    if (helpShown != 0 || runVars(g()).obstPassed >= 1 || s.numPlays >= 2 || s.highScore >= 5) return;
    helpShown = 1;
    engine::FloatingMessage::show(world(), kHelpX, kHelpY, std::string(sGetText(common.lang, 19)),
                                  engine::FloatingMessage::Options::risingOutlined(
                                      game().fonts().drawn(kFontHelp), engine::colors::white, 0.5, 0.05));
}

void StageController::mountainHelp() {
    TitleVars& s = titleVars(g());
    // Unlike firstRunHelp, this ignores earlier plays and the high score. The flag sits in the
    // title's state, so a new controller does not show the message again.
    if (s.mountainHelpShown != 0 || runVars(g()).obstPassed >= 1) return;
    s.mountainHelpShown = 1;
    engine::FloatingMessage::show(
        world(), kHelpX, kHelpY, std::string(sGetText(startUpCommonVars(g()).lang, 20)),
        engine::FloatingMessage::Options::risingOutlined(game().fonts().drawn(kFontHelp),
                                                         engine::Color{255, 160, 64}, 0.1, 0.03));
}

// --- Timers ---------------------------------------------------------------------------------------

void StageController::onAlarm(int n) {
    // This alarm is taken here and never reaches stageAlarm, so a stage must use other numbers for
    // its own timers.
    if (n == kCloudTick) {
        cloudTick();
        alarm[kCloudTick] = world().roomSpeed();
        return;
    }
    stageAlarm(n);
}

// Goes on after game over, but only a slot marked before it gets a cloud.
void StageController::cloudTick() {
    const int w = world().roomWidth();
    const int h = world().roomHeight();
    for (int i = 0; i < slotCount_; ++i) {
        CloudSlot& s = slots_[static_cast<std::size_t>(i)];
        if (s.wanted != 1 || s.images.empty()) continue;
        const int cx = w + chance().integer(s.entryFrom, s.entryTo);
        // The room must be at least 195 high for this range to be in order: 195 / 3 is 65, the top
        // limit.
        const int cy = chance().integer(static_cast<int>(kCloudTopY), h / 3);
        o_cloud& c = place<o_cloud>(cx, cy);
        c.sprite = world().sprite(std::string(chance().pick(s.images)));
        c.hspeed = chance().real(-0.5, -0.1);
        c.tint = cloudTint;
        // From now on reorderClouds watches the new cloud; the one before drifts out unwatched.
        s.cloud = c.id();
        s.wanted = 0;
    }
}

void StageController::describe(nlohmann::ordered_json& out) const {
    for (int i = 0; i < slotCount_; ++i) {
        const CloudSlot& s = slots_[static_cast<std::size_t>(i)];
        // Names count from 1 as in cloudSlotAt, so index 0 is written as cloud1 and createCloud1.
        const std::string n = std::to_string(i + 1);
        out["cloud" + n] = s.cloud;
        out["createCloud" + n] = s.wanted;
    }
    stageDescribe(out);
}

} // namespace game
