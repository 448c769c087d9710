#pragma once
// One game on one backend, hooked up once for the window and the headless runner alike. The game
// is made first and goes last; the backend is made for it (its pieces may keep a reference to the
// game: the recording ones trace into it) and goes before it. In between the game plays through
// the backend's sound, services, font metrics, atlas and storage flush; at teardown it is
// unhooked from every one of them before the backend goes, so nothing the game does while it is
// destroyed reaches a piece that is gone.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/backend.hpp"
#include "startup/game.hpp"

namespace app {

class Session {
public:
    // Makes the backend for the game; nullptr when the platform cannot run it (it said why).
    using MakeBackend = std::function<std::unique_ptr<engine::Backend>(game::Game&)>;

    // Makes the game with its settings in `config.dataDir` (created if missing; the save layer
    // reports what fails), then the backend, and hooks the two up when the backend opened.
    Session(game::GameConfig config, const MakeBackend& makeBackend);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Whether the backend opened (if not, the game runs on nothing and should not be started).
    bool opened() const { return backend_ != nullptr; }
    game::Game& game() { return *game_; }
    engine::Backend& backend() { return *backend_; }

    // Appends the platform's input since the last call to `in`. When the player asked to leave,
    // the game ends at the end of its next frame, with its game end events.
    void pollInput(engine::FrameInput& in);
    // Draws the game's last complete frame through the backend's renderer, at `stepFraction` of
    // the way from the step before it (see engine::FrameRenderer::draw).
    bool draw(double stepFraction, std::string& error);

private:
    std::unique_ptr<game::Game> game_;
    std::unique_ptr<engine::Backend> backend_;
};

} // namespace app
