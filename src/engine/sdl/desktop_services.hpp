#pragma once
// What a desktop can do of the platform's services: tell whether the machine is online, open a
// web address in the user's browser, show a message box. Ads, analytics and the leaderboard stay
// quiet here.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/services.hpp"

struct SDL_Window;

namespace engine::sdl {

class DesktopServices final : public QuietServices {
public:
    // `opener`: the program that opens addresses, found on the PATH.
    explicit DesktopServices(std::string opener = "xdg-open");
    ~DesktopServices() override;
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // Online when the machine has a default route, unless forced on or off.
    bool networkAvailable() const override;
    void forceNetwork(std::optional<bool> on) { forced_ = on; }

    void openUrl(std::string_view url) override;
    std::string localDate() const override { return machineLocalDate(); }
    void messageBox(std::string_view text) override;
    // `playerSized`: the window opened at a size the player chose in an earlier session, which
    // the game must keep.
    void setWindow(SDL_Window* w, bool playerSized = false);

    // The window keeps its size when the player has resized it or made it fullscreen; otherwise
    // it takes the size that fits the game on the screen, where it stands.
    void setGameSize(int width, int height) override;
    bool fullscreen() const override;
    // Into fullscreen the window's size is remembered; out of it, the window takes it back. The
    // player's choice (F11, Alt+Enter, the settings screen): see fullscreenChosen().
    void setFullscreen(bool on) override;
    // Fullscreen as the window opens, from the preferences or the command line: no choice made.
    void openFullscreen();
    // Whether the player switched fullscreen on or off since the window opened.
    bool fullscreenChosen() const { return chosen_; }
    // The window's size out of fullscreen (its present size while windowed).
    void windowedSize(int& w, int& h) const;

    // Whether an address may be handed to the opener: http, https and mailto only.
    static bool openable(std::string_view url);
    // Whether a routing table (the text of /proc/net/route) has a default route that is up.
    static bool hasDefaultRoute(const std::string& table);

    // Waits for the openers started so far (for tests).
    void waitForOpeners();

private:
    void switchFullscreen(bool on);
    // The openers still running. Each has a thread of its own that waits for it, so a finished
    // opener is reaped at once and never stays a zombie.
    struct Openers {
        std::mutex mutex;
        std::condition_variable ended;
        int running = 0;
    };

    std::string opener_;
    std::optional<bool> forced_;
    SDL_Window* window_ = nullptr;
    int givenW_ = -1, givenH_ = -1;     // the window size the game last chose; -1: the player's
    int windowedW_ = 0, windowedH_ = 0; // the size before fullscreen
    bool chosen_ = false;
    std::shared_ptr<Openers> openers_ = std::make_shared<Openers>();
};

} // namespace engine::sdl
