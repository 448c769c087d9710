#include "run/obstacles/o_ctr_obst.hpp"

#include <cmath>

#include "run/extra/o_ctr_extraStage.hpp"
#include "run/hazards/o_bird.hpp"
#include "run/hazards/o_insect.hpp"
#include "run/hazards/o_rocket.hpp"
#include "run/o_balloon.hpp"
#include "run/obstacles/passage_list.hpp"
#include "run/obstacles/piece_types.hpp"
#include "run/pickups/o_coin01.hpp"
#include "run/pickups/o_coin_question_mark.hpp"
#include "run/pickups/o_heart01.hpp"
#include "run/pieces/o_column01.hpp"
#include "screens/hud/hud.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/level_profile.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/power_up.hpp"

namespace game {

namespace {

constexpr double kTopUpZoneLeft = 400; // the newest column must have scrolled left of this x
constexpr double kLowZone = 460;       // flying lower than this sends an insect

double spriteHeight(engine::World& w, const char* name) {
    engine::Sprite s = w.sprite(name);
    return s ? s->height : 0;
}
double spriteWidth(engine::World& w, const char* name) {
    engine::Sprite s = w.sprite(name);
    return s ? s->width : 0;
}

} // namespace

// A coin low in the opening is lifted by 50 px. In a ring whose hole sits low that would put the
// coin into the ring's upper arc, where no one can take it without touching the fire; such a coin
// stays where it is, inside the hole. Columns' openings are tall enough that the lift never meets
// a piece there.
bool o_ctr_obst::liftHitsAPiece(double px, double py) {
    engine::ContactShape coin;
    coin.sprite = world().sprite("spr_coin01");
    if (!coin.sprite) return false;
    coin.x = px, coin.y = py;
    return game().meeting<o_column01>(coin) != nullptr;
}

// --- Creation ------------------------------------------------------------------------------------

void o_ctr_obst::onCreate() {
    GlobalState& s = g();
    visible = false;
    const PiecePair pieces = resolvePieceTypes(s.currLevel);
    objSwordDown = pieces.top;
    objSwordUp = pieces.bottom;
    insectActive = 0;
    oneBirdShown = 0;
    coinsCreated = 0;
    prevCoinPosX = prevCoinPosY = -1;
    s.resetObstacleController(); // column generation on, the gap state at its start values

    if (levelProfile(s.lastBackground).rings)
        genFireRings(game(), 3, 300);
    else
        genColumns(game(), 4, 250);

    const int r = world().roomSpeed();
    alarm[kColumnTopUp] = 10;
    alarm[kInsects] = r;
    alarm[kCoins] = 200;
    alarm[kBirds] = 300;
    alarm[kLevelProgress] = 100;
    alarm[kRockets] = world().random().integer(25 * r, 30 * r);
    alarm[kHearts] = 100;
}

// --- Timers --------------------------------------------------------------------------------------
// A timer that stops is not armed again and stays off for the rest of the controller's life; one
// that has to wait re-arms without doing its job.

void o_ctr_obst::onAlarm(int n) {
    switch (n) {
    case kColumnTopUp:
        columnTopUp();
        break;
    case kInsects:
        insects();
        break;
    case kCoins:
        coins();
        break;
    case kBirds:
        birds();
        break;
    case kLevelProgress:
        levelProgress();
        break;
    case kRockets:
        rockets();
        break;
    case kHearts:
        hearts();
        break;
    default:
        break;
    }
}

// A new column once the newest one has scrolled left of x = 400, placed 20 px plus one gap beyond
// it. The test looks for a piece on the room's bottom edge right of x = 400, beyond the right edge
// too: the first columns are laid out far past the edge and columns stand further apart than the
// 80 px between x = 400 and the edge, so a test that stopped at the edge would see the gap
// between two columns there as "no column" and queue new ones beyond the edge without end.
// Whoever turns generation back on restarts this timer.
void o_ctr_obst::columnTopUp() {
    const GlobalState& s = g();
    if (s.isGameOver || s.showingHelp || !s.createSwords) return;
    bool held = false;
    const double h = world().roomHeight();
    game().forEach<o_column01>([&](o_column01& p) { held = held || p.holdsTopUp(kTopUpZoneLeft, h); });
    if (!held) genColumns(game(), 1, PosLastObst(game()) + 20);
    alarm[kColumnTopUp] = 10;
}

// Flying too low (or, in Mountain Village, high above the rings) costs the level's obstacle points
// and sends insects that end the run on contact.
void o_ctr_obst::insects() {
    GlobalState& s = g();
    const int r = world().roomSpeed();
    if (s.isGameOver || s.showingHelp || insectActive || inExtraLevel(game()) || s.isInContinueMode) {
        alarm[kInsects] = r;
        return;
    }
    const int points = s.currLevel ? s.currLevel->pointsObstacle : 0;
    const o_balloon* balloon = game().first<o_balloon>();
    if (levelProfile(s.lastBackground).rings && balloon) {
        const o_column01* piece = game().nearest<o_column01>(balloon->x, balloon->y);
        if (piece && balloon->y < piece->y - (spriteHeight(world(), "spr_fireDown") + 50) &&
            !game().exists<o_insect>()) {
            if (s._score > points) showScore(game(), -points);
            const double by = balloon->y;
            sendInsects(3, by);
            sendInsects(3, by - 90);
        }
    }
    if (balloon && balloon->y > kLowZone) {
        insectActive = 1;
        const int iy = world().random().pick({520, 525, 530});
        game().create<o_insect>(world().roomWidth() - 20, iy);
        if (s._score > points) showScore(game(), -points);
    }
    alarm[kInsects] = r;
}

// The piece to place an item beside: upper (below a top piece) or lower (above a bottom piece)
// with equal odds, the piece nearest to the right edge at that height. Items go 35 px before the
// piece and 60 to 80 px (40 to 60 in a ring) inside the opening from its reference point.
o_ctr_obst::Anchor o_ctr_obst::itemAnchor() {
    Anchor a;
    const double w = world().roomWidth(), h = world().roomHeight();
    const bool upper = world().random().chance(0.5);
    const o_column01* piece = game().nearest<o_column01>(w, upper ? h / 5 : h / 2);
    if (!piece) return a;
    a.found = true;
    if (const o_balloon* b = game().first<o_balloon>(); b && piece->x < b->x + 50) {
        a.tooClose = true;
        return a;
    }
    const bool ring = levelProfile(g().lastBackground).rings;
    const int dy = ring ? world().random().integer(40, 60) : world().random().integer(60, 80);
    a.x = piece->x - 35;
    a.y = piece->y + (upper ? dy : -dy);
    return a;
}

void o_ctr_obst::coins() {
    GlobalState& s = g();
    const int r = world().roomSpeed();
    if (s.isGameOver || s.levelCompleted) return; // no coins once the level is done, nor in endless mode
    if (inExtraLevel(game()) || s.showingHelp || s.isInContinueMode) {
        alarm[kCoins] = 3 * r;
        return;
    }
    const int period = s.QM_effect == kMoreCoins ? 2 * r / 3 : s.QM_effect == kCoinMagnet ? r : 3 * r;
    const Anchor a = itemAnchor();
    if (a.found && !a.tooClose) {
        const bool questionMark = (coinsCreated != 0 && coinsCreated % 10 == 0 && s.inQM == 0) ||
                                  (coinsCreated > 2 && s.oneQMShown == 0);
        if (questionMark) {
            s.oneQMShown = 1;
            game().create<o_coin_question_mark>(a.x, a.y);
            ++coinsCreated;
        } else {
            // Keep clear of the previous coin, and out of the low zone.
            const double cw = spriteWidth(world(), "spr_coin01"), ch = spriteHeight(world(), "spr_coin01");
            double xx = a.x, yy = a.y;
            if (s.QM_effect == kMoreCoins && world().random().chance(0.5)) yy = world().roomHeight() / 2.5;
            if (std::fabs(prevCoinPosX - xx) < cw) {
                if (std::fabs(prevCoinPosY - yy) < ch)
                    yy += ch;
                else
                    xx += cw;
            }
            if (std::fabs(prevCoinPosY - yy) < ch) {
                if (std::fabs(prevCoinPosX - xx) < cw)
                    xx += cw;
                else
                    yy += ch;
            }
            if (yy > 320 && !liftHitsAPiece(xx, yy - 50)) yy -= 50;
            const o_coin01& coin = game().create<o_coin01>(xx, yy); // may shift itself off other things
            prevCoinPosX = coin.x;
            prevCoinPosY = coin.y;
            if (s.QM_effect != kMoreCoins) ++coinsCreated; // "more coins" does not bring the next "?" nearer
        }
    }
    alarm[kCoins] = period;
}

int o_ctr_obst::birdWait() {
    const int r = world().roomSpeed();
    const int difficulty = g().currLevel ? g().currLevel->difficulty : 1;
    engine::Random& rnd = world().random();
    switch (difficulty) {
    case 0:
        return rnd.integer(10 * r, 15 * r);
    case 2:
        return rnd.integer(5 * r, 10 * r);
    default:
        return rnd.integer(7 * r, 12 * r);
    }
}

void o_ctr_obst::birds() {
    GlobalState& s = g();
    const int r = world().roomSpeed();
    if (s.isGameOver) return;
    if (game().exists<o_bird>() || inExtraLevel(game()) || s.showingHelp || s.isInContinueMode) {
        alarm[kBirds] = r;
        return;
    }
    const int difficulty = s.currLevel ? s.currLevel->difficulty : 1;
    engine::Random& rnd = world().random();
    if (oneBirdShown == 1 && s.obstPassed % 5 != 0) {
        alarm[kBirds] = birdWait();
        if (difficulty == 0 && rnd.chance(0.5)) return; // the easy level skips about half the turns
    }
    const double w = world().roomWidth(), h = world().roomHeight();
    const double div = s.obstPassed < 40 ? rnd.real(3.5, 4) : rnd.real(4, 4.5); // later birds fly higher
    o_bird& bird = game().create<o_bird>(w - 20, h / div);
    oneBirdShown = 1;

    const LevelProfile& level = levelProfile(s.lastBackground);
    bird.sprite = world().sprite(pickFlyer(level.birds, rnd));
    if (level.birdAnimSpeed >= 0) bird.animSpeed = level.birdAnimSpeed;
    if (level.inSpace) bird.hspeed = rnd.integer(-7, -6); // ufos come faster
    if (s.soundEffectsOn) world().audio().play(level.birdSound, 0, false);
    alarm[kBirds] = birdWait();
}

// Hands over to the extra stage once the level's obstacle count is reached. A running power-up
// (or the help, or the continue offer) holds the end of the level back.
void o_ctr_obst::levelProgress() {
    const GlobalState& s = g();
    const int r = world().roomSpeed();
    if (s.isGameOver || s.inEndlessMode) return;
    if (inExtraLevel(game()) || s.inQM || s.showingHelp || s.isInContinueMode) {
        alarm[kLevelProgress] = 2 * r;
        return;
    }
    if (s.currLevel && s.obstPassed >= s.currLevel->obstForLevel) {
        game().userEvent<o_ctr_extraStage>(0);
        return;
    }
    alarm[kLevelProgress] = r;
}

// The easiest level (Desert Town) and a level of rings (Mountain Village) never see a rocket.
void o_ctr_obst::rockets() {
    const GlobalState& s = g();
    const int r = world().roomSpeed();
    const int difficulty = s.currLevel ? s.currLevel->difficulty : 1;
    if (s.isGameOver || levelProfile(s.lastBackground).rings || difficulty == 0) return;
    const o_balloon* balloon = game().first<o_balloon>();
    if (game().exists<o_rocket>() || inExtraLevel(game()) || s.isInContinueMode || s.showingHelp ||
        !balloon) {
        alarm[kRockets] = 2 * r;
        return;
    }
    startRocket(balloon->x + 115, world().roomHeight() - spriteHeight(world(), "spr_rocket"));
    alarm[kRockets] =
        difficulty == 1 ? world().random().integer(20 * r, 30 * r) : world().random().integer(10 * r, 20 * r);
}

// A heart is offered while no life is held, at 11 to 19 passed obstacles and then at 30, 31, 45,
// 46, ...; each heart taken lowers maxHearts, and offering stops once it is below 0.
void o_ctr_obst::hearts() {
    const GlobalState& s = g();
    const int r = world().roomSpeed();
    if (s.isGameOver || s.maxHearts < 0) return;
    if (game().exists<o_bird>() || inExtraLevel(game()) || s.showingHelp || s.isInContinueMode ||
        s.myLives > 0 || game().exists<o_heart01>()) {
        alarm[kHearts] = 3 * r;
        return;
    }
    const int p = s.obstPassed;
    if ((p >= 11 && p <= 19) || (p > 20 && (p % 15 == 0 || p % 15 == 1))) {
        Anchor a = itemAnchor();
        if (a.found && !a.tooClose) {
            // Step aside from a coin or question-mark coin placed at the same spot.
            if (const o_coin01* c = game().nearest<o_coin01>(a.x, a.y);
                c && std::fabs(c->x - a.x) <= 10 && std::fabs(c->y - a.y) <= 10)
                a.y += spriteWidth(world(), "spr_coin01") + 2;
            if (const o_coin_question_mark* q = game().nearest<o_coin_question_mark>(a.x, a.y);
                q && std::fabs(q->x - a.x) <= 10 && std::fabs(q->y - a.y) <= 10)
                a.y += spriteWidth(world(), "spr_coinQM") + 2;
            game().create<o_heart01>(a.x, a.y);
        }
    }
    alarm[kHearts] = 3 * r;
}

// --- Launch helpers --------------------------------------------------------------------------------

// A column of insects stacked downward from startY, with ragged x.
void o_ctr_obst::sendInsects(int count, double startY) {
    const double step = spriteHeight(world(), "spr_blueFly") + 5;
    double iy = startY;
    for (int i = 0; i < count; ++i) {
        game().create<o_insect>(world().roomWidth() - 20 + world().random().integer(0, 50), iy);
        iy += step;
    }
}

// A rocket from the bottom edge: a firework rocket except in Outer Space, drifting left with the
// scroll and rising at once.
void o_ctr_obst::startRocket(double px, double py) {
    o_rocket& rocket = game().create<o_rocket>(px, py);
    if (!levelProfile(g().lastBackground).inSpace) {
        engine::Sprite fw = world().sprite("spr_fw_rocket");
        game().forEach<o_rocket>([&](o_rocket& r) { r.sprite = fw; });
    }
    rocket.hspeed = g().objectsSpeed;
    rocket.onUserEvent(0); // launch
}

void o_ctr_obst::onOutsideRoom() {
    world().services().messageBox("obst controller outside room!");
}

void o_ctr_obst::describe(nlohmann::ordered_json& out) const {
    out["objSwordDown"] = objSwordDown ? nlohmann::ordered_json(std::string(objSwordDown->name)) : nullptr;
    out["objSwordUp"] = objSwordUp ? nlohmann::ordered_json(std::string(objSwordUp->name)) : nullptr;
    out["insectActive"] = insectActive;
    out["oneBirdShown"] = oneBirdShown;
    out["coinsCreated"] = coinsCreated;
    out["prevCoinPosX"] = prevCoinPosX;
    out["prevCoinPosY"] = prevCoinPosY;
}

} // namespace game
