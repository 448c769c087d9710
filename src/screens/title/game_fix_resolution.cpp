/*
 * Picks a drawing size, the room's own or a box around the visible view ports, and hands it to the
 * services.
 */
#include "screens/title/game_fix_resolution.hpp"

#include <algorithm>

#include "startup/game.hpp"

namespace game {

std::optional<GameSize> fixedResolution(int roomW, int roomH, bool viewsEnabled,
                                        const std::array<ViewPort, kViewCount>& views) {
    if (!viewsEnabled) return GameSize{roomW, roomH};
    std::optional<GameSize> size;
    for (const ViewPort& v : views) {
        if (!v.visible) continue;
        if (!size) size = GameSize{};
        // The box is measured from 0, 0: ports at x 0 and x 400, each 400 wide, give a width of
        // 800.
        size->width = std::max(size->width, v.x + v.width);
        size->height = std::max(size->height, v.y + v.height);
    }
    return size;
}

void game_fix_resolution(Game& game) {
    const auto size = fixedResolution(game.roomWidth(), game.roomHeight(), false, {});
    if (size) game.services().setGameSize(size->width, size->height);
}

} // namespace game
