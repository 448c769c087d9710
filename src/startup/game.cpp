#include "startup/game.hpp"

#include "startup/rm_boot.hpp"

namespace game {

Game::Game(GameConfig cfg) : config_(std::move(cfg)) {}
Game::~Game() = default;

std::filesystem::path Game::settingsPath() const { return config_.dataDir / "ovra_balloon_20.ovra"; }

void Game::begin() { start(rm_boot()); }

void Game::onRestart() { state_ = GlobalState{}; }

void Game::describeGlobal(nlohmann::ordered_json& out) const { out = nlohmann::ordered_json::object(); }

void Game::describeLevels(nlohmann::ordered_json& out) const { out = nlohmann::ordered_json::array(); }

} // namespace game
