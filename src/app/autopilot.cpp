#include "app/autopilot.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "run/o_balloon.hpp"
#include "run/o_bird.hpp"
#include "run/o_column01.hpp"
#include "run/o_insect.hpp"
#include "run/o_rocket.hpp"
#include "screens/o_back_main.hpp"
#include "screens/o_start_btn.hpp"
#include "stages/o_ctr_weather.hpp"
#include "startup/game.hpp"

namespace app {

namespace {

using engine::InputEvent;

constexpr int kHorizon = 45;      // frames looked ahead
constexpr double kLowZone = 455;  // flying lower sends insects (the game's line is 460)
constexpr double kEdgeMargin = 6; // keep this far inside the room

// What lies in the balloon's column of air in one future frame: the heights it must not enter.
struct Blocked {
    double top, bottom;
};

struct Plan {
    int releaseFirst = 0; // frames released before the hold
    int holdFor = 0;      // frames held
    bool held(int t) const { return t > releaseFirst && t <= releaseFirst + holdFor; } // t from 1
};

// The candidate hold patterns: hold now for k frames, or wait and then hold a while.
const std::vector<Plan>& plans() {
    static const std::vector<Plan> all = [] {
        std::vector<Plan> p;
        for (int k : {0, 1, 2, 3, 4, 5, 6, 8, 10, 13, 16, 20, 26, 34, kHorizon}) p.push_back({0, k});
        for (int r : {2, 4, 7, 10, 14, 20})
            for (int h : {3, 6, 10, 16, kHorizon}) p.push_back({r, h});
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
    if (room->name == "rm_game") {
        inRun(game, input);
    } else {
        setHold(game, input, false);
        if (room->name == "rm_start") onTitle(game, input);
    }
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

    // A crash (or the end of the level): a moment to look, then back to the title.
    if (g.isGameOver || g.levelCompleted) {
        setHold(game, input, false);
        if (waitUntil_ < frame_ - 200) waitUntil_ = frame_ + 90;
        if (frame_ >= waitUntil_) {
            if (game::o_back_main* back = game.first<game::o_back_main>(); back && back->visible) {
                const engine::Rect b = back->bbox();
                tap(input, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
            }
        }
        return;
    }
    if (!balloon || g.showingHelp || g.isInContinueMode) {
        setHold(game, input, false);
        return;
    }
    waitUntil_ = 0;

    // The balloon as it flies now.
    const game::o_ctr_weather* weather = game.first<game::o_ctr_weather>();
    const bool heavy = weather && (weather->rainOn || weather->snowOn);
    const engine::Rect bb = balloon->bbox();
    const double bx = balloon->x;
    const double offTop = bb.top - balloon->y, offBottom = bb.bottom - balloon->y;
    BalloonModel now{balloon->y,
                     balloon->vspeed,
                     balloon->alarm[game::o_balloon::kReleaseTimer],
                     heavy ? balloon->iVspeed + 1.5 : balloon->iVspeed,
                     heavy ? 4.0 : balloon->maxNegVSpeed,
                     heavy ? 2.0 : 1.0};

    // Everything that moves toward it, with its motion.
    std::vector<Mover> movers;
    const bool mayBob = g.obstPassed >= 3;
    game.forEach<game::o_column01>([&](game::o_column01& p) {
        if (!p.visible) return;
        Mover m{p.bbox(), p.hspeed, 0, 2, true, p.x, {}};
        m.bob = {p.y, p.y, p.oriY, p.maxMove, p.obstSpeed, p.goDown, p.goUp, g.obstPassed > 3, p.vspeed};
        if (!m.bob.active && mayBob) m.margin = 6; // it may start swinging any moment
        movers.push_back(m);
    });
    game.forEach<game::o_bird>([&](game::o_bird& b) { movers.push_back({b.bbox(), b.hspeed, b.vspeed, 6}); });
    game.forEach<game::o_rocket>([&](game::o_rocket& r) { movers.push_back({r.bbox(), r.hspeed, r.vspeed, 6}); });
    game.forEach<game::o_insect>([&](game::o_insect& i) { movers.push_back({i.bbox(), i.hspeed, i.vspeed, 6}); });

    // Per future frame: the heights blocked in the balloon's column, and the opening to aim at.
    static thread_local std::array<std::vector<Blocked>, kHorizon + 1> blocked;
    std::array<double, kHorizon + 1> aim{};
    for (auto& b : blocked) b.clear();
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
                blocked[static_cast<std::size_t>(t)].push_back({r.top - m.margin, r.bottom + m.margin});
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
            if (boxes[i].top == firstTop) upper = std::max(upper, boxes[i].bottom);
            else lower = std::min(lower, boxes[i].top);
        }
        double aimY = 300;
        if (upper > -1e8 && lower < 1e8) aimY = (upper + lower) / 2 - (offTop + offBottom) / 2;
        aim[static_cast<std::size_t>(t)] = aimY;
    }

    // Mountain Village sends insects at a balloon high above the rings.
    double tooHigh = -1e9;
    if (g.lastBackground == 4) {
        if (const game::o_column01* p = game.nearest<game::o_column01>(bx, balloon->y)) {
            engine::Sprite ring = game.sprite("spr_fireDown");
            tooHigh = p->y - ((ring ? ring->height : 120) + 50) + 10;
        }
    }

    const double roomH = game.roomHeight();
    double bestCost = 1e300;
    bool bestHold = false;
    for (const Plan& plan : plans()) {
        BalloonModel m = now;
        double cost = 0;
        for (int t = 1; t <= kHorizon; ++t) {
            m.frame(plan.held(t));
            const double top = m.y + offTop, bottom = m.y + offBottom;
            const double late = 2.0 - static_cast<double>(t) / kHorizon; // sooner trouble weighs more
            bool hit = false;
            for (const Blocked& b : blocked[static_cast<std::size_t>(t)])
                if (top < b.bottom && b.top < bottom) hit = true;
            if (hit || top < kEdgeMargin || bottom > roomH - kEdgeMargin) {
                cost += 1e6 * late * (kHorizon - t + 1);
                break;
            }
            if (m.y > kLowZone) cost += 3000 * late;
            if (m.y < tooHigh) cost += 3000 * late;
            cost += 0.05 * std::fabs(m.y - aim[static_cast<std::size_t>(t)]);
        }
        if (cost < bestCost) bestCost = cost, bestHold = plan.held(1);
    }
    setHold(game, input, bestHold);
}

} // namespace app
