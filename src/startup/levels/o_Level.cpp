#include "startup/levels/o_Level.hpp"

#include "startup/global_state.hpp"
#include "startup/text/texts.hpp"

namespace game {

void o_Level::applyTuning(const Tuning& t) {
    eLevel = t.eLevel;
    levelBackground = t.background;
    strUnlocked = std::string(sGetText(g().lang, t.labelText));
    difficulty = t.difficulty;
    obstForLevel = t.obstForLevel;
    pointsObstacle = t.pointsObstacle;
    pointsCoin = 5;
    swordDn = t.swordDn;
    swordUp = t.swordUp;
}

namespace {
nlohmann::ordered_json nameOrNull(const std::string& s) {
    return s.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(s);
}
} // namespace

void o_Level::describe(nlohmann::ordered_json& out) const {
    out["eLevel"] = eLevel;
    out["levelBackground"] = nameOrNull(levelBackground);
    out["levelUnlocked"] = levelUnlocked;
    out["pointsObstacle"] = pointsObstacle;
    out["pointsCoin"] = pointsCoin;
    out["difficulty"] = difficulty;
    out["obstForLevel"] = obstForLevel;
    out["swordDn"] = nameOrNull(swordDn);
    out["swordUp"] = nameOrNull(swordUp);
    out["strUnlocked"] = strUnlocked;
    out["bestScore"] = bestScore;
    out["bestCoins"] = bestCoins;
    out["bestStars"] = bestStars;
    out["stars"] = stars;
    out["lvlPlays"] = lvlPlays;
}

} // namespace game
