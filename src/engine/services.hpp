#pragma once
// The platform's services: what kind of device this is, the network, analytics, ads, the
// leaderboard, web addresses, a blocking message box, ending or restarting the game. The desktop
// implements what a desktop can and is quiet about the rest; a recording implementation serves
// tests and traces and can pretend to be a phone.
#include <string>
#include <string_view>

namespace engine {

enum class Platform { Desktop, Android, Ios, WinPhone };
const char* platformName(Platform p);
bool platformFromName(std::string_view name, Platform& out);

class Services {
public:
    virtual ~Services() = default;

    virtual Platform platform() const = 0;
    virtual bool networkAvailable() const = 0;

    virtual void analyticsInit(std::string_view trackingId) = 0;
    virtual void analyticsScreen(std::string_view name) = 0;
    virtual void analyticsEvent(std::string_view category, std::string_view action) = 0;

    virtual void adsInit(std::string_view publisherKey) = 0;
    virtual void adsPreloadInterstitial() = 0;
    virtual void adsShowInterstitial() = 0;
    virtual void adsPreloadRewarded() = 0;
    virtual void adsShowRewarded() = 0;
    // A rewarded video that finished since the last call (the game then grants its reward).
    virtual bool adsTakeRewardEarned() = 0;

    virtual bool leaderboardSignedIn() const = 0;
    virtual void leaderboardSignIn() = 0;
    virtual void leaderboardPost(std::string_view boardId, double score) = 0;
    virtual void leaderboardShow() = 0;
    virtual void achievementsShow() = 0;

    virtual void openUrl(std::string_view url) = 0;
    virtual void messageBox(std::string_view text) = 0; // blocks until closed

    // The game's drawing size in room pixels: the window, the drawing surface and the GUI layer
    // follow it. A desktop never shrinks or moves a window the player has resized or made
    // fullscreen; elsewhere there is no window to change.
    virtual void setGameSize(int /*width*/, int /*height*/) {}
    // Whether the game fills the screen, and switching it; only a desktop window can.
    virtual bool fullscreen() const { return false; }
    virtual void setFullscreen(bool /*on*/) {}
    // Today's date on the player's clock, as YYYY-MM-DD, for the records' dates; empty where the
    // platform gives none (a headless session, so its records stay the same bytes).
    virtual std::string localDate() const { return {}; }
};

// Today's date on this machine's clock, YYYY-MM-DD (the desktop's and the page's localDate).
std::string machineLocalDate();

// A desktop with no network and nothing to show: the base of the real desktop services and of
// the recording ones.
class QuietServices : public Services {
public:
    Platform platform() const override { return platform_; }
    bool networkAvailable() const override { return network_; }
    void analyticsInit(std::string_view) override {}
    void analyticsScreen(std::string_view) override {}
    void analyticsEvent(std::string_view, std::string_view) override {}
    void adsInit(std::string_view) override {}
    void adsPreloadInterstitial() override {}
    void adsShowInterstitial() override {}
    void adsPreloadRewarded() override {}
    void adsShowRewarded() override {}
    bool adsTakeRewardEarned() override { return false; }
    bool leaderboardSignedIn() const override { return false; }
    void leaderboardSignIn() override {}
    void leaderboardPost(std::string_view, double) override {}
    void leaderboardShow() override {}
    void achievementsShow() override {}
    void openUrl(std::string_view) override {}
    void messageBox(std::string_view) override {}

    void setPlatform(Platform p) { platform_ = p; }
    void setNetwork(bool on) { network_ = on; }

protected:
    Platform platform_ = Platform::Desktop;
    bool network_ = false;
};

} // namespace engine
