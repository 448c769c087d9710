#pragma once
// The platform's services as a replay sees them: what the run asks of the platform (its kind,
// the network, a sign-in, the date) is the platform's answer, and nothing the run does reaches
// it: no score posted, no analytics, no ad shown, no address opened, no message box.
#include "engine/services.hpp"

namespace game {

class ReplayServices final : public engine::QuietServices {
public:
    explicit ReplayServices(engine::Services& live) : live_(live) {}

    engine::Platform platform() const override { return live_.platform(); }
    bool networkAvailable() const override { return live_.networkAvailable(); }
    bool leaderboardSignedIn() const override { return live_.leaderboardSignedIn(); }
    bool fullscreen() const override { return live_.fullscreen(); }
    std::string localDate() const override { return live_.localDate(); }
    void setGameSize(int width, int height) override { live_.setGameSize(width, height); }

private:
    engine::Services& live_;
};

} // namespace game
