/*
 * Turns service calls into trace events, all sent through one function that also hands them to the
 * test's callback. Sign-in, reward and fullscreen state is updated before the event goes out, so a
 * callback sees the new state and can still change it.
 */
#include "engine/headless/recording_services.hpp"

#include "engine/world.hpp"

namespace engine::headless {

// Tracing comes first, so anything the callback traces lands after the event that caused it. The
// callback is optional, and calling an empty std::function would throw.
void RecordingServices::note(nlohmann::ordered_json event) {
    world_.trace(event);
    if (script_.onCall) script_.onCall(event);
}

void RecordingServices::analyticsInit(std::string_view trackingId) {
    note({{"event", "analytics-init"}, {"trackingId", trackingId}});
}

void RecordingServices::analyticsScreen(std::string_view name) {
    note({{"event", "analytics-screen"}, {"name", name}});
}

void RecordingServices::analyticsEvent(std::string_view category, std::string_view action) {
    note({{"event", "analytics-event"}, {"category", category}, {"action", action}});
}

void RecordingServices::adsInit(std::string_view publisherKey) {
    note({{"event", "ads-init"}, {"publisherKey", publisherKey}});
}

void RecordingServices::adsPreloadInterstitial() {
    note({{"event", "ads-preload-interstitial"}});
}

void RecordingServices::adsShowInterstitial() {
    note({{"event", "ads-show-interstitial"}});
}

void RecordingServices::adsPreloadRewarded() {
    note({{"event", "ads-preload-rewarded"}});
}

void RecordingServices::adsShowRewarded() {
    // A flag, not a count: two videos completed before the game asks give one reward. An
    // unscripted completion leaves an earlier pending reward in place.
    if (script_.rewardedCompletes) rewardPending_ = true;
    note({{"event", "ads-show-rewarded"}});
}

// Only a taken reward is traced: the game may ask every frame.
bool RecordingServices::adsTakeRewardEarned() {
    if (!rewardPending_) return false;
    // Cleared before the event goes out, so a callback that calls earnReward() here leaves a new
    // reward for the next ask.
    rewardPending_ = false;
    note({{"event", "ads-reward-earned"}});
    return true;
}

void RecordingServices::leaderboardSignIn() {
    // A failing script does not sign anyone out: after setSignedIn(true) the event still says
    // signedIn true.
    if (script_.signInSucceeds) signedIn_ = true;
    note({{"event", "leaderboard-sign-in"}, {"signedIn", signedIn_}});
}

void RecordingServices::leaderboardPost(std::string_view boardId, double score) {
    note({{"event", "leaderboard-post"}, {"board", boardId}, {"score", score}});
}

void RecordingServices::leaderboardShow() {
    note({{"event", "leaderboard-show"}});
}

void RecordingServices::achievementsShow() {
    note({{"event", "achievements-show"}});
}

void RecordingServices::openUrl(std::string_view url) {
    note({{"event", "open-url"}, {"url", url}});
}

void RecordingServices::messageBox(std::string_view text) {
    note({{"event", "message-box"}, {"text", text}});
}

void RecordingServices::setGameSize(int width, int height) {
    note({{"event", "game-size"}, {"width", width}, {"height", height}});
}

void RecordingServices::setFullscreen(bool on) {
    fullscreen_ = on;
    note({{"event", "fullscreen"}, {"on", on}});
}

} // namespace engine::headless
