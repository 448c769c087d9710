#pragma once
// The run's passage list and the column generators. A column is a top piece and a bottom piece
// at one x (in Mountain Village the two halves of a fire ring at one point); the list holds every
// live piece in creation order, oldest first. Pieces add themselves when created and take
// themselves out when destroyed or when the room ends, so the list never points at a freed piece.
#include <cstddef>
#include <vector>

namespace game {

class Game;
class o_column01;

class PassageList {
public:
    void add(o_column01& piece);
    void remove(const o_column01& piece);

    // True when every entry has been passed, also when the list is empty.
    bool allPassed() const;
    // Marks every entry at exactly this x as passed: both pieces of the column there.
    void setPassed(double x);
    // The newest piece, nullptr when the list is empty.
    const o_column01* last() const { return entries_.empty() ? nullptr : entries_.back(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const std::vector<o_column01*>& entries() const { return entries_; }

private:
    std::vector<o_column01*> entries_;
};

// The run's list (GlobalState::obst) as the balloon and the obstacle controller use it. Without a
// list (no run controller in the room) every column counts as passed and nothing is marked.
bool allPassed(Game& game);
void setPassed(Game& game, double x);
// The x of the newest piece; with an empty list the balloon's x + 50 (the room's width when
// there is no balloon either), so a top-up after the continue offer cleared the screen lands just
// ahead of the balloon.
double PosLastObst(Game& game);

// Creates `count` columns to the right of xStart, each one gap beyond the previous; in Mountain
// Village fire rings instead. The piece types are the obstacle controller's (the level record's
// when there is no controller).
void genColumns(Game& game, int count, double xStart);
void genFireRings(Game& game, int count, double xStart);

} // namespace game
