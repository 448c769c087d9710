#include "app/autopilot.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "run/extra/o_ctr_extraStage.hpp"
#include "run/hazards/o_bird.hpp"
#include "run/hazards/o_insect.hpp"
#include "run/hazards/o_rocket.hpp"
#include "run/o_balloon.hpp"
#include "run/pickups/o_coin01.hpp"
#include "run/pickups/o_coin_question_mark.hpp"
#include "run/pickups/o_heart01.hpp"
#include "run/pickups/o_removeBirdsCoin.hpp"
#include "run/pieces/o_column01.hpp"
#include "screens/hud/o_back_main.hpp"
#include "screens/panels/o_LevelCompleted.hpp"
#include "screens/panels/o_continue.hpp"
#include "screens/panels/o_gameOver.hpp"
#include "screens/panels/o_nextLevel.hpp"
#include "screens/panels/o_restart.hpp"
#include "screens/title/o_start_btn.hpp"
#include "startup/game.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/level_profile.hpp"
#include "startup/power_up.hpp"
#include "startup/rooms.hpp"

namespace app {

namespace {

using engine::InputEvent;

constexpr int kHorizon = 45;      // frames looked ahead
constexpr double kLowZone = 455;  // flying lower sends insects (the game's line is 460)
constexpr double kEdgeMargin = 6; // keep this far inside the room

// What lies in the balloon's column of air in one future frame: the heights it must not enter,
// and the pickups it could take there.
struct Blocked {
    double top, bottom; // the mover's box, without the margin
    double margin;      // how much room to keep around it
    bool tight;         // overlaps the balloon's column of air even without the margin
};
struct Pickup {
    double top, bottom;
    std::size_t index; // which pickup, so each counts once per plan
};
constexpr double kPickupReward = 150; // far below any danger: safety always comes first
// A remove-birds coin clears the sky of the closing wave: worth a longer way, never a risk.
constexpr double kClearSkyReward = 3000;
constexpr std::size_t kMaxPickups = 64;
constexpr double kHitCost = 1e6; // a plan that meets something costs at least this

struct Plan {
    int releaseFirst = 0;    // frames released before the hold
    int holdFor = 0;         // frames held
    int period = 0;          // > 0: after the first hold, hold `holdFor` of every `period` frames
    bool held(int t) const { // t from 1
        if (t <= releaseFirst) return false;
        const int u = t - releaseFirst - 1;
        if (period > 0) return u % period < holdFor;
        return u < holdFor;
    }
};

// The candidate hold patterns: hold now for k frames; wait, then hold a while; or keep tapping
// in a rhythm, which hovers with little swing (for narrow gaps between hazards).
const std::vector<Plan>& plans() {
    static const std::vector<Plan> all = [] {
        std::vector<Plan> p;
        for (int k : {0, 1, 2, 3, 4, 5, 6, 8, 10, 13, 16, 20, 26, 34, kHorizon})
            p.push_back({0, k, 0});
        for (int r : {2, 4, 7, 10, 14, 20})
            for (int h : {3, 6, 10, 16, kHorizon})
                p.push_back({r, h, 0});
        for (int r : {0, 2, 5})
            for (auto [h, per] : {std::pair{1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 8}, {6, 9}, {2, 3}, {4, 5}})
                p.push_back({r, h, per});
        return p;
    }();
    return all;
}

// The balloon's own rules of motion, as its step and release timer apply them.
struct BalloonModel {
    double y, vspeed;
    int releaseTimer; // frames until the release timer fires, −1 = off
    double rise, cap, increment;

    void frame(bool held) {
        if (releaseTimer > 0 && --releaseTimer == 0) {
            releaseTimer = -1;
            vspeed = rise;
        }
        if (held) {
            if (vspeed < cap) vspeed += increment;
            releaseTimer = 3;
        }
        y += vspeed;
    }
};

// A column piece's bobbing, as its step applies it.
struct Bob {
    double y0, y, oriY, maxMove, speed;
    int goDown, goUp;
    bool active;
    double vy;
    void frame() {
        if (active) {
            if (goDown) {
                if (y + 1 <= oriY + maxMove + 1e-9) {
                    vy = speed;
                } else {
                    vy = -speed;
                    goDown = 0, goUp = 1;
                }
            }
            if (goUp) {
                if (y - 1 >= oriY - maxMove - 1e-9) {
                    vy = -speed;
                } else {
                    vy = speed;
                    goDown = 1, goUp = 0;
                }
            }
        }
        y += vy;
    }
};

struct Mover {
    engine::Rect box; // now
    double vx, vy;
    double margin;
    bool piece = false;
    double pieceX = 0; // a piece's reference x (contact ends 10 px behind the balloon)
    Bob bob{};
};

// The instance's box at a scale of 1.
engine::Rect unscaledBox(const engine::Instance& i) {
    engine::Sprite m = i.mask ? i.mask : i.sprite;
    if (!m) return i.bbox();
    return {i.x + m->mask.left - m->originX, i.y + m->mask.top - m->originY, i.x + m->mask.right - m->originX,
            i.y + m->mask.bottom - m->originY};
}

} // namespace

std::function<void(game::Game&, engine::FrameInput&)> makeAutopilot() {
    Pilot pilot;
    return [pilot](game::Game& game, engine::FrameInput& input) mutable { pilot(game, input); };
}

void Pilot::tap(engine::FrameInput& input, double x, double y) {
    InputEvent down;
    down.type = InputEvent::Type::TouchDown;
    down.x = x, down.y = y;
    input.events.push_back(down);
    releasePending_ = true;
    tapX_ = x, tapY_ = y;
}

void Pilot::setHold(game::Game& game, engine::FrameInput& input, bool hold) {
    if (hold == game.keyHeld(engine::keys::Down)) return;
    InputEvent e;
    e.type = hold ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = engine::keys::Down;
    input.events.push_back(e);
}

void Pilot::operator()(game::Game& game, engine::FrameInput& input) {
    ++frame_;
    if (releasePending_) {
        InputEvent up;
        up.type = InputEvent::Type::TouchUp;
        up.x = tapX_, up.y = tapY_;
        input.events.push_back(up);
        releasePending_ = false;
        waitUntil_ = frame_ + 20;
        return;
    }
    const engine::RoomDef* room = game.room();
    if (!room) return;
    if (room == &game::rm_game()) {
        inRun(game, input);
    } else {
        setHold(game, input, false);
        if (room == &game::rm_start()) onTitle(game, input);
    }
}

void Pilot::tap(engine::FrameInput& input, const engine::Instance& button) {
    const engine::Rect b = button.bbox();
    tap(input, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
}

// True once `screen` (a panel or window, by id) has been up for `frames` frames.
bool Pilot::settled(engine::InstanceId screen, long frames) {
    if (screen != screen_) screen_ = screen, screenSince_ = frame_;
    return frame_ - screenSince_ >= frames && frame_ >= waitUntil_;
}

// The level completed panel: next level once the coin count has enabled it. The game over panel:
// the same level again (going through the title would forget that the last level was done, and
// with it the way into endless mode).
void Pilot::onPanel(game::Game& game, engine::FrameInput& input) {
    if (const game::o_LevelCompleted* done = game.first<game::o_LevelCompleted>()) {
        if (!settled(done->id(), kPanelWait) || !done->buttonsEnabled) return;
        if (auto* next = game.find<game::o_nextLevel>(done->btnNextLevel); next && next->visible)
            tap(input, *next);
        return;
    }
    if (const game::o_gameOver* over = game.first<game::o_gameOver>()) {
        if (!settled(over->id(), kPanelWait)) return;
        if (auto* restart = game.find<game::o_restart>(over->btnRestart); restart && restart->visible)
            tap(input, *restart);
        return;
    }
    // No panel (a run ended some other way): back to the title.
    if (!settled(-1, 90)) return;
    if (game::o_back_main* back = game.first<game::o_back_main>(); back && back->visible) tap(input, *back);
}

// The continue offer: paid with coins when the wallet holds the price, declined otherwise.
void Pilot::onContinueOffer(game::Game& game, engine::FrameInput& input) {
    const game::o_continue* window = game.first<game::o_continue>();
    if (!window || window->answered || !settled(window->id(), kPanelWait)) return;
    const bool canPay = game.state().numCoins >= window->coinsNeeded;
    const engine::InstanceId choice = canPay ? window->btnCoins : window->btnCancel;
    if (const engine::Instance* button = game.find(choice); button && button->visible) tap(input, *button);
}

// The title: a tap on the start button.
void Pilot::onTitle(game::Game& game, engine::FrameInput& input) {
    if (frame_ < waitUntil_) return;
    const game::o_start_btn* start = game.first<game::o_start_btn>();
    if (!start || !start->visible) return;
    const engine::Rect b = start->bbox();
    tap(input, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
}

void Pilot::inRun(game::Game& game, engine::FrameInput& input) {
    game::GlobalState& g = game.state();
    game::o_balloon* balloon = game.first<game::o_balloon>();

    // The run's end: the panel, once it has dropped in and its buttons take taps. Endless mode
    // keeps the level's end flag set while the balloon flies on.
    if (g.isGameOver || (g.levelCompleted && !balloon)) {
        setHold(game, input, false);
        onPanel(game, input);
        return;
    }
    if (g.isInContinueMode) {
        setHold(game, input, false);
        onContinueOffer(game, input);
        return;
    }
    if (!balloon || g.showingHelp) {
        setHold(game, input, false);
        return;
    }
    waitUntil_ = 0;
    screen_ = 0;

    // The balloon as it flies now.
    const game::o_balloon::Flight flight = balloon->flight();
    const engine::Rect bb = balloon->bbox();
    const double bx = balloon->x;
    // A power-up may end within the horizon and give things back their full size: plan with the
    // larger of the balloon's boxes, and below with the union of each piece's present and full box.
    const engine::Rect full = unscaledBox(*balloon);
    const double offTop = std::min(bb.top, full.top) - balloon->y;
    const double offBottom = std::max(bb.bottom, full.bottom) - balloon->y;
    BalloonModel now{balloon->y,       balloon->vspeed, balloon->alarm[game::o_balloon::kReleaseTimer],
                     flight.riseSpeed, flight.sinkCap,  flight.sinkIncrement};

    // Everything that moves toward it, with its motion.
    std::vector<Mover> movers;
    const bool mayBob = g.obstPassed >= 3;
    // During the closing wave the pieces fade away and no longer hit.
    const bool closingWave = game::inExtraLevel(game);
    game.forEach<game::o_column01>([&](game::o_column01& p) {
        if (!p.visible || closingWave) return;
        const engine::Rect now = p.bbox(), whole = unscaledBox(p);
        const engine::Rect box{std::min(now.left, whole.left), std::min(now.top, whole.top),
                               std::max(now.right, whole.right), std::max(now.bottom, whole.bottom)};
        Mover m{box, p.hspeed, 0, 5, true, p.x, {}};
        m.bob = {p.y, p.y, p.oriY, p.maxMove, p.obstSpeed, p.goDown, p.goUp, g.obstPassed > 3, p.vspeed};
        if (!m.bob.active && mayBob) m.margin = 6; // it may start swinging any moment
        movers.push_back(m);
    });
    // Flyers keep their speeds, so their paths are known; a small margin is enough.
    game.forEach<game::o_bird>([&](game::o_bird& b) { movers.push_back({b.bbox(), b.hspeed, b.vspeed, 3}); });
    game.forEach<game::o_rocket>([&](game::o_rocket& r) {
        movers.push_back({r.bbox(), r.hspeed, r.vspeed, 3});
    });
    game.forEach<game::o_insect>([&](game::o_insect& i) {
        movers.push_back({i.bbox(), i.hspeed, i.vspeed, 4});
    });
    // Coins, hearts and question-mark coins are worth a small detour.
    std::vector<Mover> goodies;
    std::vector<double> rewards;
    auto goody = [&](const engine::Instance& i, double reward = kPickupReward) {
        if (goodies.size() >= kMaxPickups) return;
        goodies.push_back({i.bbox(), i.hspeed, i.vspeed, -2});
        rewards.push_back(reward);
    };
    if (g.QM_effect != game::kCoinMagnet)
        game.forEach<game::o_coin01>([&](game::o_coin01& c) { goody(c); }); // magnet coins come anyway
    game.forEach<game::o_heart01>([&](game::o_heart01& h) { goody(h); });
    game.forEach<game::o_coin_question_mark>([&](game::o_coin_question_mark& q) { goody(q); });
    game.forEach<game::o_removeBirdsCoin>([&](game::o_removeBirdsCoin& c) { goody(c, kClearSkyReward); });

    // Per future frame: the heights blocked in the balloon's column, and the opening to aim at.
    static thread_local std::array<std::vector<Blocked>, kHorizon + 1> blocked;
    static thread_local std::array<std::vector<Pickup>, kHorizon + 1> reachable;
    std::array<double, kHorizon + 1> aim{};
    for (auto& b : blocked)
        b.clear();
    for (auto& r : reachable)
        r.clear();
    std::vector<engine::Rect> boxes(movers.size());
    for (int t = 1; t <= kHorizon; ++t) {
        double nearestX = 1e9;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            Mover& m = movers[i];
            const double dx = m.vx * t;
            double dy = m.vy * t;
            if (m.piece) {
                m.bob.frame();
                dy = m.bob.y - m.bob.y0;
            }
            const engine::Rect r{m.box.left + dx, m.box.top + dy, m.box.right + dx, m.box.bottom + dy};
            boxes[i] = r;
            if (m.piece && m.pieceX + dx + 10 < bx) continue; // passed: no longer counts
            if (r.right + m.margin > bb.left && r.left - m.margin < bb.right)
                blocked[static_cast<std::size_t>(t)].push_back(
                    {r.top, r.bottom, m.margin, r.right > bb.left && r.left < bb.right});
            if (m.piece) nearestX = std::min(nearestX, m.pieceX + dx);
        }
        // The next column's opening: between the upper piece's lower edge and the lower one's top.
        double upper = -1e9, lower = 1e9, firstTop = 1e9;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const Mover& m = movers[i];
            if (!m.piece || std::fabs(m.pieceX + m.vx * t - nearestX) > 0.5) continue;
            firstTop = std::min(firstTop, boxes[i].top);
        }
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const Mover& m = movers[i];
            if (!m.piece || std::fabs(m.pieceX + m.vx * t - nearestX) > 0.5) continue;
            if (boxes[i].top == firstTop)
                upper = std::max(upper, boxes[i].bottom);
            else
                lower = std::min(lower, boxes[i].top);
        }
        double aimY = 300;
        if (upper > -1e8 && lower < 1e8) aimY = (upper + lower) / 2 - (offTop + offBottom) / 2;
        aim[static_cast<std::size_t>(t)] = aimY;
        for (std::size_t i = 0; i < goodies.size(); ++i) {
            const Mover& m = goodies[i];
            const double dx = m.vx * t, dy = m.vy * t;
            if (m.box.right + dx + m.margin > bb.left && m.box.left + dx - m.margin < bb.right)
                reachable[static_cast<std::size_t>(t)].push_back(
                    {m.box.top + dy - m.margin, m.box.bottom + dy + m.margin, i});
        }
    }

    // Mountain Village sends insects at a balloon high above the ring nearest to it: per future
    // frame, the ring centres (both halves share one point) to measure against.
    const bool rings = game::levelProfile(g.lastBackground).rings;
    engine::Sprite ringSprite = game.sprite("spr_fireDown");
    const double aboveRing = (ringSprite ? ringSprite->height : 120) + 50 - 10; // 10 px to spare
    static thread_local std::array<std::vector<std::pair<double, double>>, kHorizon + 1> ringAt;
    for (auto& r : ringAt)
        r.clear();
    if (rings) {
        for (const Mover& m : movers) {
            if (!m.piece) continue;
            for (int t = 1; t <= kHorizon; ++t)
                ringAt[static_cast<std::size_t>(t)].emplace_back(m.pieceX + m.vx * t - bx, m.bob.y0);
        }
    }

    const double roomH = game.roomHeight();
    // Plans are weighed keeping a margin around everything; when no plan keeps clear that way (a
    // squeeze between two flyers), they are weighed again against the bare boxes.
    auto choose = [&](bool withMargins, double& bestCost) {
        bestCost = 1e300;
        bool bestHold = false;
        for (const Plan& plan : plans()) {
            BalloonModel m = now;
            double cost = 0;
            std::uint64_t taken = 0;
            for (int t = 1; t <= kHorizon; ++t) {
                m.frame(plan.held(t));
                const double top = m.y + offTop, bottom = m.y + offBottom;
                const double late = 2.0 - static_cast<double>(t) / kHorizon; // sooner trouble weighs more
                bool hit = false;
                for (const Blocked& b : blocked[static_cast<std::size_t>(t)]) {
                    const double margin = withMargins ? b.margin : 0;
                    if ((withMargins || b.tight) && top < b.bottom + margin && b.top - margin < bottom)
                        hit = true;
                }
                if (hit || top < kEdgeMargin || bottom > roomH - kEdgeMargin) {
                    cost += kHitCost * late * (kHorizon - t + 1);
                    break;
                }
                if (m.y > kLowZone) cost += 3000 * late;
                if (rings) {
                    double best = 1e18, ringY = 0;
                    for (auto [dx, ry] : ringAt[static_cast<std::size_t>(t)]) {
                        const double d = dx * dx + (ry - m.y) * (ry - m.y);
                        if (d < best) best = d, ringY = ry;
                    }
                    if (best < 1e17 && m.y < ringY - aboveRing) cost += 3000 * late;
                }
                cost += 0.05 * std::fabs(m.y - aim[static_cast<std::size_t>(t)]);
                for (const Pickup& p : reachable[static_cast<std::size_t>(t)]) {
                    const std::uint64_t bit = std::uint64_t{1} << p.index;
                    if (!(taken & bit) && top < p.bottom && p.top < bottom) {
                        taken |= bit;
                        cost -= rewards[p.index] * late;
                    }
                }
            }
            if (cost < bestCost) bestCost = cost, bestHold = plan.held(1);
        }
        return bestHold;
    };
    double cost = 0;
    bool hold = choose(true, cost);
    if (cost >= kHitCost / 2) {
        double bare = 0;
        const bool bareHold = choose(false, bare);
        if (bare < kHitCost / 2) hold = bareHold;
    }
    setHold(game, input, hold);
}

} // namespace app
