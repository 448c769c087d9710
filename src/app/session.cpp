#include "app/session.hpp"

#include <system_error>

namespace app {

Session::Session(game::GameConfig config, const MakeBackend& makeBackend) {
    std::error_code ec;
    std::filesystem::create_directories(config.dataDir, ec);
    game_ = std::make_unique<game::Game>(std::move(config));
    backend_ = makeBackend(*game_);
    if (!backend_) return;
    game_->setAudio(&backend_->audio());
    game_->setServices(&backend_->services());
    game_->setFontMetrics(&backend_->fontMetrics());
    game_->setStorage(&backend_->storage());
    game_->setAtlas(backend_->atlas());
}

// The trace first: it may be the runner's, which goes before the session. The game keeps its
// atlas (it is shared), and what it falls back on otherwise is its own: silence, quiet services,
// estimated text sizes, files on the disk.
Session::~Session() {
    game_->setTrace(nullptr);
    game_->setAudio(nullptr);
    game_->setServices(nullptr);
    game_->setFontMetrics(nullptr);
    game_->setStorage(nullptr);
    backend_.reset();
    game_.reset();
}

void Session::pollInput(engine::FrameInput& in) {
    const std::size_t from = in.events.size();
    if (!backend_->input().poll(in, game_->roomWidth(), game_->roomHeight())) game_->endGame();
    // M mutes and unmutes in every room; the sound is the player's, not the run's, so the key
    // still reaches the game (which ignores it) and recordings stay as they are.
    for (std::size_t i = from; i < in.events.size(); ++i)
        if (in.events[i].type == engine::InputEvent::Type::KeyDown && in.events[i].key == 'M')
            game_->toggleMute();
}

bool Session::draw(double stepFraction, std::string& error) {
    return backend_->renderer().draw(game_->displayList(), game_->roomWidth(), game_->roomHeight(),
                                     stepFraction, error);
}

} // namespace app
