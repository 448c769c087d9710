#pragma once
// The leaderboard screen: the ten best runs of one board at a time (a level, or endless mode),
// each with its score, coins, stars, the character flown and the date; the latest run is
// highlighted and a run flown with assist carries its game speed. The page buttons and Left and
// Right go through the boards; the back key goes to the title. It opens on the board of the
// latest run, or of the run just watched. Under the card, Watch replays a level's best run
// (o_watchButton), or a notice says why its replay was stopped.
#include "screens/buttons/o_pageButton.hpp"
#include "startup/game.hpp"

namespace game {

// Where Watch stands, and the notice of a replay that was stopped, under the board's card.
constexpr double kWatchY = 562;

class o_ctr_leaderboard : public GameObject, public Pager {
    OVRA_OBJECT(o_ctr_leaderboard, GameObject)
public:
    int board = 0; // the board shown, 0 … kBoardCount - 1

    void onCreate() override;
    void onKeyPressed(int key) override;
    void onDraw(engine::Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

    void turnPage(int step) override;
};

// A board's name as the screen shows it.
std::string_view boardTitle(int board);
// A character's name as the leaderboard shows it.
std::string_view characterName(int character);

} // namespace game
