#include "startup/game.hpp"

#include "startup/levels/o_Level.hpp"
#include "startup/rooms.hpp"

// The passage list belongs to the run; until it is part of the build, state dumps show no size.
#include "run/obstacles/passage_list.hpp"

namespace game {

Game::Game(GameConfig cfg) : config_(std::move(cfg)), saves_(*this, [this] { return settingsPath(); }) {}
Game::~Game() = default;

std::filesystem::path Game::settingsPath() const {
    return config_.dataDir /
           (state_.settingsFile.empty() ? std::string(layout::kFileName) : state_.settingsFile);
}

void Game::begin() {
    start(rm_boot());
}

void Game::buildSpriteFonts() {
    fonts_.buildSpriteFonts(*this);
    state_.fontScore = fonts_.score();
    state_.fontGame = fonts_.game();
    state_.fontGameSmall = fonts_.gameSmall();
}

void Game::releaseSpriteFonts() {
    const auto isSpriteFont = [this](const engine::Font* f) {
        return f && (f == fonts_.score() || f == fonts_.game() || f == fonts_.gameSmall());
    };
    if (isSpriteFont(drawState().font)) drawState().font = nullptr;
    fonts_.releaseSpriteFonts();
    state_.fontScore = state_.fontGame = state_.fontGameSmall = nullptr;
}

void Game::onRestart() {
    state_ = GlobalState{};
    drawState() = engine::DrawState{};
}

namespace {

using Json = nlohmann::ordered_json;

Json fontName(const GameFonts& fonts, const engine::Font* f) {
    if (!f) return nullptr;
    if (f == fonts.score()) return "fontScore";
    if (f == fonts.game()) return "fontGame";
    if (f == fonts.gameSmall()) return "fontGameSmall";
    return f->isSprite() ? Json("sprite font") : Json(f->family());
}

Json spriteName(engine::Sprite s) {
    return s ? Json(s->name) : Json(nullptr);
}

Json passageListSize(const std::shared_ptr<PassageList>& list) {
    if (!list) return nullptr;
    return list->size();
}

} // namespace

void Game::describeGlobal(nlohmann::ordered_json& out) const {
    const GlobalState& s = state_;
    out = Json::object();
    // Start-up
    out["showDbg"] = s.showDbg;
    out["hitActive"] = s.hitActive;
    out["English"] = s.English;
    out["Chinese"] = s.Chinese;
    out["lang"] = s.lang;
    out["GA_Tracking_ID"] = s.GA_Tracking_ID;
    out["Internet"] = s.Internet;
    out["use_GA_Tracking"] = s.use_GA_Tracking;
    out["noAds"] = s.noAds;
    out["adsInterval"] = s.adsInterval;
    out["doOSCheck"] = s.doOSCheck;
    out["amazonBuild"] = s.amazonBuild;
    out["gameVersion"] = s.gameVersion;
    out["fontScore"] = fontName(fonts_, s.fontScore);
    out["fontGame"] = fontName(fonts_, s.fontGame);
    out["fontGameSmall"] = fontName(fonts_, s.fontGameSmall);
    out["settingsFile"] = s.settingsFile;
    // The key pieces are shown by length only: dumps end up in bug reports.
    out["fun1"] = std::to_string(s.fun1.size()) + " characters";
    out["fun2"] = std::to_string(s.fun2.size()) + " characters";
    out["musicVolume"] = s.musicVolume;
    out["soundOn"] = s.soundOn;
    out["soundEffectsOn"] = s.soundEffectsOn;
    out["offEffects"] = s.offEffects;
    out["highScore"] = s.highScore;
    out["numCoins"] = s.numCoins;
    out["numPlays"] = s.numPlays;
    out["inEndlessMode"] = s.inEndlessMode;
    out["lastBackground"] = s.lastBackground;
    // Title screen
    out["lastLevelCompleted"] = s.lastLevelCompleted;
    out["mountainHelpShown"] = s.mountainHelpShown;
    out["charSelected"] = s.charSelected;
    out["shop"] = s.shop;
    out["shopItem"] = Json::array({s.shopItem[0], s.shopItem[1]});
    out["numContinueAccepted"] = s.numContinueAccepted;
    out["sprMain"] = spriteName(s.sprMain);
    out["sprMainDown"] = spriteName(s.sprMainDown);
    // Level table
    Json levels = Json::array();
    for (const o_Level* rec : s.Levels)
        levels.push_back(rec ? Json(rec->id()) : Json(nullptr));
    out["Levels"] = levels;
    out["numLevels"] = s.numLevels;
    out["useBlueSword"] = s.useBlueSword;
    // Run
    out["currLevel"] = s.currLevel ? Json(s.currLevel->id()) : Json(nullptr);
    out["levelSound"] = s.levelSound.empty() ? Json(nullptr) : Json(s.levelSound);
    out["inSpaceBgr"] = s.inSpaceBgr;
    out["_score"] = s._score;
    out["obstPassed"] = s.obstPassed;
    out["isGameOver"] = s.isGameOver;
    out["levelCompleted"] = s.levelCompleted;
    out["showingHelp"] = s.showingHelp;
    out["myLives"] = s.myLives;
    out["maxHearts"] = s.maxHearts;
    out["isInvincible"] = s.isInvincible;
    out["endlessMsgShown"] = s.endlessMsgShown;
    out["isInContinueMode"] = s.isInContinueMode;
    out["hasContinueAccepted"] = s.hasContinueAccepted;
    out["totalCoins"] = s.totalCoins;
    out["coinsCollected"] = s.coinsCollected;
    out["objectsSpeed"] = s.objectsSpeed;
    out["dbg_string"] = s.dbg_string;
    out["dbg_string2"] = s.dbg_string2;
    out["dbg_string3"] = s.dbg_string3;
    out["dbg_string4"] = s.dbg_string4;
    out["dbg_string5"] = s.dbg_string5;
    out["gapAtObst"] = s.gapAtObst;
    out["inQM"] = s.inQM;
    out["QM_effect"] = s.QM_effect;
    out["QM_xPos"] = s.QM_xPos;
    out["QM_yPos"] = s.QM_yPos;
    out["oneQMShown"] = s.oneQMShown;
    out["textGetReady"] = s.textGetReady;
    out["obst"] = passageListSize(s.obst);
    // Obstacle controller
    out["createSwords"] = s.createSwords;
    out["xGapFrom"] = s.xGapFrom;
    out["xGapTo"] = s.xGapTo;
    out["xGapFromMin"] = s.xGapFromMin;
    out["yGapFrom"] = s.yGapFrom;
    out["yGapTo"] = s.yGapTo;
    out["yGapFromMin"] = s.yGapFromMin;
    out["gapReduced"] = s.gapReduced;
    out["birdSpeechShown"] = s.birdSpeechShown;
}

void Game::describeLevels(nlohmann::ordered_json& out) const {
    out = Json::array();
    for (const o_Level* rec : state_.Levels) {
        if (!rec) continue;
        Json r;
        r["id"] = rec->id();
        r["type"] = rec->type()->name;
        rec->describe(r);
        out.push_back(std::move(r));
    }
}

} // namespace game
