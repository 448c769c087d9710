#pragma once
// Platform services for headless sessions: every call is traced, nothing reaches a real service,
// and message boxes return at once. The platform and the network are whatever the session says
// (a test can play as a phone), and a test can script the answers the services give.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services.hpp"

namespace engine {
class World;
}

namespace engine::headless {

// Answers the pretend services give. By default they behave like a desktop with no accounts:
// sign-in fails and no rewarded video is watched to its end.
struct ServiceScript {
    bool signInSucceeds = false;
    bool rewardedCompletes = false;
    // Called for every traced call, after it was traced (the event as traced, without the
    // frame). A test can answer here, e.g. complete one particular video.
    std::function<void(const nlohmann::ordered_json&)> onCall;
};

class RecordingServices final : public QuietServices {
public:
    explicit RecordingServices(World& world) : world_(world) {}

    ServiceScript& script() { return script_; }
    void setSignedIn(bool on) { signedIn_ = on; }
    // A rewarded video has been watched to its end (the game takes the reward at its next ask).
    void earnReward() { rewardPending_ = true; }

    void analyticsInit(std::string_view trackingId) override;
    void analyticsScreen(std::string_view name) override;
    void analyticsEvent(std::string_view category, std::string_view action) override;

    void adsInit(std::string_view publisherKey) override;
    void adsPreloadInterstitial() override;
    void adsShowInterstitial() override;
    void adsPreloadRewarded() override;
    void adsShowRewarded() override;
    bool adsTakeRewardEarned() override;

    bool leaderboardSignedIn() const override { return signedIn_; }
    void leaderboardSignIn() override;
    void leaderboardPost(std::string_view boardId, double score) override;
    void leaderboardShow() override;
    void achievementsShow() override;

    void openUrl(std::string_view url) override;
    void messageBox(std::string_view text) override;
    void setGameSize(int width, int height) override;
    bool fullscreen() const override { return fullscreen_; }
    void setFullscreen(bool on) override;

private:
    void note(nlohmann::ordered_json event);

    World& world_;
    ServiceScript script_;
    bool signedIn_ = false;
    bool rewardPending_ = false;
    bool fullscreen_ = false;
};

} // namespace engine::headless
