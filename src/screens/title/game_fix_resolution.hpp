#pragma once
// The game's drawing size, fixed each time the title opens: the room's size when the room uses
// no views, else the box that holds every visible view's port. The window, the drawing surface
// and the GUI layer take that size (a desktop keeps a window the player has resized or made
// fullscreen as it is).
#include <array>
#include <optional>

namespace game {

class Game;

// A view's port: where on the window the view is drawn.
struct ViewPort {
    bool visible = false;
    int x = 0, y = 0, width = 0, height = 0;
};
constexpr int kViewCount = 8;

struct GameSize {
    int width = 0, height = 0;
    bool operator==(const GameSize&) const = default;
};

// The size for a room of roomW × roomH; none when views are on and none of them is visible
// (the window is then left as it is).
std::optional<GameSize> fixedResolution(int roomW, int roomH, bool viewsEnabled,
                                        const std::array<ViewPort, kViewCount>& views);

// The rooms of this game use no views: the size is always the current room's.
void game_fix_resolution(Game& game);

} // namespace game
