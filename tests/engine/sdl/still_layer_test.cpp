// Which of a frame's commands go into the background's picture, frame after frame: only what has
// stood still long enough, never what something drawn before it comes near, and the picture is
// given up as soon as a frame draws one of its pieces otherwise.
#include <gtest/gtest.h>

#include <vector>

#include "engine/sdl/still_layer.hpp"

using namespace engine;
using engine::sdl::StillLayer;

namespace {

SpriteInfo spriteA, spriteB;

// A piece: a sprite at (x, y), 20 output pixels square, moving by dx in its step.
struct Piece {
    const SpriteInfo* sprite = &spriteA;
    double x = 0, y = 0, dx = 0;
    bool onRow = false;
};

struct Layer {
    StillLayer layer;
    bool composed = false;
    std::vector<char> held;
    // One frame: the background, then the pieces. Makes the picture when asked.
    StillLayer::Choice frame(const std::vector<Piece>& pieces) {
        DisplayList list;
        list.cmds.push_back(DrawCmd{});
        std::vector<StillLayer::Box> boxes;
        for (const Piece& p : pieces) {
            DrawCmd c;
            c.sprite = p.sprite, c.x = p.x, c.y = p.y, c.dx = p.dx;
            list.cmds.push_back(c);
            boxes.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.x + 20),
                             static_cast<float>(p.y + 20), p.onRow});
        }
        const StillLayer::Choice choice = layer.frame(list, 1, boxes, composed, held);
        if (choice == StillLayer::Choice::Make) {
            layer.made();
            composed = true;
        }
        if (choice == StillLayer::Choice::GiveUp) {
            layer.forget();
            composed = false;
        }
        return choice;
    }
    // Frames until the picture is made (at most `limit`), or -1.
    int framesToMake(const std::vector<Piece>& pieces, int limit = 200) {
        for (int i = 1; i <= limit; ++i)
            if (frame(pieces) == StillLayer::Choice::Make) return i;
        return -1;
    }
};

TEST(StillLayer, PiecesThatStandStillGoIntoThePictureUnlessSomethingBeforeThemIsNear) {
    const struct {
        const char* name;
        std::vector<Piece> pieces;
        std::vector<char> held; // once the picture is made
    } cases[] = {
        {"two buttons apart", {{&spriteA, 0, 0}, {&spriteB, 100, 0}}, {1, 1}},
        {"a moving piece is drawn each frame", {{&spriteA, 0, 0}, {&spriteB, 100, 0, 3}}, {1, 0}},
        {"a moving piece under a still one keeps it out",
         {{&spriteA, 10, 10, 3}, {&spriteB, 20, 20}},
         {0, 0}},
        {"a pixel apart is apart", {{&spriteA, 0, 0, 3}, {&spriteB, 21, 0}}, {0, 1}},
        {"a moving piece over a still one does not", {{&spriteB, 20, 20}, {&spriteA, 10, 10, 3}}, {1, 0}},
        {"a still piece under a kept-out one is out too",
         {{&spriteA, 0, 0, 3}, {&spriteB, 10, 0}, {&spriteA, 25, 0}},
         {0, 0, 0}},
        {"a piece on a row of pixel centres", {{&spriteA, 0, 0, 0, true}, {&spriteB, 100, 0}}, {0, 1}},
    };
    for (const auto& c : cases) {
        Layer l;
        const bool any = std::find(c.held.begin(), c.held.end(), 1) != c.held.end();
        const int made = l.framesToMake(c.pieces);
        if (!any) {
            EXPECT_EQ(made, -1) << c.name;
            continue;
        }
        EXPECT_GE(made, StillLayer::kSteadyFrames) << c.name;
        EXPECT_EQ(l.held, c.held) << c.name;
        EXPECT_EQ(l.frame(c.pieces), StillLayer::Choice::Keep) << c.name;
        EXPECT_EQ(l.held, c.held) << c.name;
    }
}

TEST(StillLayer, APictureIsGivenUpWhenAFrameDrawsItsPiecesOtherwise) {
    const std::vector<Piece> still = {{&spriteA, 0, 0}, {&spriteB, 100, 0}};
    const struct {
        const char* name;
        std::vector<Piece> next;
        StillLayer::Choice choice;
    } cases[] = {
        {"the same again", still, StillLayer::Choice::Keep},
        {"something new over them", {still[0], still[1], {&spriteA, 5, 5, 2}}, StillLayer::Choice::Keep},
        {"something new under one", {{&spriteA, 95, 5, 2}, still[0], still[1]}, StillLayer::Choice::GiveUp},
        {"one moved", {still[0], {&spriteB, 101, 0}}, StillLayer::Choice::GiveUp},
        {"one drawn with another sprite", {still[0], {&spriteA, 100, 0}}, StillLayer::Choice::GiveUp},
        {"one gone", {still[0]}, StillLayer::Choice::GiveUp},
        {"in another order", {still[1], still[0]}, StillLayer::Choice::GiveUp},
    };
    for (const auto& c : cases) {
        Layer l;
        ASSERT_GT(l.framesToMake(still), 0) << c.name;
        EXPECT_EQ(l.frame(c.next), c.choice) << c.name;
        if (c.choice == StillLayer::Choice::Keep) {
            // What the picture holds is skipped; the rest is drawn.
            std::vector<char> expected(c.next.size(), 0);
            for (std::size_t i = 0; i < c.next.size(); ++i)
                expected[i] = c.next[i].dx == 0;
            EXPECT_EQ(l.held, expected) << c.name;
        } else {
            EXPECT_EQ(l.held, std::vector<char>(c.next.size(), 0)) << c.name << ": nothing skipped";
        }
    }
}

// Pieces that come one after another are taken together once the last has stood still, and a
// piece that changed is taken again only once it has stood still as long.
TEST(StillLayer, APictureWaitsForPiecesStillComingAndForOnesThatChanged) {
    Layer l;
    std::vector<Piece> pieces = {{&spriteA, 0, 0}};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(l.frame(pieces), StillLayer::Choice::Nothing);
    pieces.push_back({&spriteB, 100, 0});
    const int made = l.framesToMake(pieces);
    EXPECT_GE(made, 2 * StillLayer::kSteadyFrames - 10);
    EXPECT_EQ(l.held, (std::vector<char>{1, 1}));

    pieces[1].x = 120;
    EXPECT_EQ(l.frame(pieces), StillLayer::Choice::GiveUp);
    EXPECT_GE(l.framesToMake(pieces), StillLayer::kSteadyFrames - 1);
    EXPECT_EQ(l.held, (std::vector<char>{1, 1}));
}

} // namespace
