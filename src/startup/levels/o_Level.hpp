#pragma once
// A level record: one level's fixed tuning and its saved progress. An invisible, persistent
// instance, so the records outlive room changes until the level table is built again. Each
// level's own type (o_Level01 …, level_records.hpp) fills in its values from the level's profile
// at creation.
#include <string>

#include "save/count.hpp"
#include "startup/game.hpp"

namespace game {
struct LevelProfile;
}

namespace game {

class o_Level : public GameObject {
    OVRA_OBJECT(o_Level, GameObject)
public:
    o_Level() {
        persistent = true;
        visible = false;
    }
    void describe(nlohmann::ordered_json& out) const override;

    int eLevel = -1;             // level number, 1 to 5
    std::string levelBackground; // background sprite name, "" = none
    int levelUnlocked = 0;
    int pointsObstacle = -1; // score per obstacle passed
    int pointsCoin = 5;      // score per coin on the level completed screen
    int difficulty = -1;     // 0, 1 or 2
    int obstForLevel = 15;   // obstacles to pass before the closing wave
    // Object type names of the top and bottom column pieces, "" = none. The run resolves them to
    // its piece types.
    std::string swordDn;
    std::string swordUp;
    std::string strUnlocked = "*** not set ***"; // the label on the level select
    Count bestScore = 0;
    Count bestCoins = 0;
    Count bestStars = 0; // 0 to 3 as the game stores them; a file may hold any count
    int stars = 0;       // stars of the latest completion
    int lvlPlays = 0;    // runs of this level started since the table was built

    // Every field above, for what keeps a record's state (a stored run's start).
    template <class Self, class Visit> static void fields(Self& s, Visit&& v) {
        v("eLevel", s.eLevel);
        v("levelBackground", s.levelBackground);
        v("levelUnlocked", s.levelUnlocked);
        v("pointsObstacle", s.pointsObstacle);
        v("pointsCoin", s.pointsCoin);
        v("difficulty", s.difficulty);
        v("obstForLevel", s.obstForLevel);
        v("swordDn", s.swordDn);
        v("swordUp", s.swordUp);
        v("strUnlocked", s.strUnlocked);
        v("bestScore", s.bestScore);
        v("bestCoins", s.bestCoins);
        v("bestStars", s.bestStars);
        v("stars", s.stars);
        v("lvlPlays", s.lvlPlays);
    }

protected:
    // The tuning of the level's profile row, and its label in the player's language.
    void applyProfile(const LevelProfile& p);
};

} // namespace game
