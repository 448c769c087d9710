/*
 * Fills a level record with its profile's tuning and writes the record out as JSON for state
 * dumps.
 */
#include "startup/levels/o_Level.hpp"

#include "startup/levels/level_profile.hpp"
#include "startup/state/level_table_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/text/texts.hpp"

namespace game {

// Saved progress is left alone here: `buildLevelTable` creates the records first and loads their
// progress afterwards.
void o_Level::applyProfile(const LevelProfile& p) {
    eLevel = p.number;
    levelBackground = p.background;
    // The label is looked up once and stored as text, so a later change of `lang` does not alter
    // it.
    strUnlocked = std::string(sGetText(startUpCommonVars(g()).lang, p.labelText));
    difficulty = p.difficulty;
    obstForLevel = p.obstForLevel;
    pointsObstacle = p.pointsObstacle;
    pointsCoin = 5;
    swordDn = p.topPiece;
    swordUp = p.bottomPiece;
    // The lightsaber colour is drawn afresh each time the table is built.
    if (p.inSpace) levelTableVars(g()).useBlueSword = world().random().integer(0, 1);
}

namespace {
// An empty name becomes JSON null, so "none" shows differently from a real name.
nlohmann::ordered_json nameOrNull(const std::string& s) {
    return s.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(s);
}
} // namespace

// `ordered_json` keeps insertion order, so the order of these assignments is the order new keys
// take in the output.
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
