#pragma once
// Where the room sits inside a window or drawable of any size: scaled to fit, aspect kept,
// centred, with bars on the two sides that are left over. The same mapping serves drawing
// (room → output pixels) and input (window pixels → room).
namespace engine::sdl {

struct Letterbox {
    double scale = 1;                // output pixels per room pixel
    double offsetX = 0, offsetY = 0; // output position of the room's top-left corner
    int roomW = 480, roomH = 600;

    // The largest fit of a roomW × roomH room into outW × outH. The offsets are whole pixels so
    // that the room's edges fall on pixel boundaries.
    static Letterbox fit(int outW, int outH, int roomW, int roomH);

    double toOutputX(double x) const { return offsetX + x * scale; }
    double toOutputY(double y) const { return offsetY + y * scale; }
    double toRoomX(double wx) const { return (wx - offsetX) / scale; }
    double toRoomY(double wy) const { return (wy - offsetY) / scale; }
    // Whether an output point lies on the room (not on a bar).
    bool inside(double wx, double wy) const;
    // The room point under an output point, clamped onto the room.
    void toRoomClamped(double wx, double wy, double& rx, double& ry) const;
};

// Window size in screen points for a room on a screen whose usable height is `usableH`: about
// 85 % of that height, in quarter steps of the room's size so the scale stays a tidy number,
// never below half the room's size.
void initialWindowSize(int usableW, int usableH, int roomW, int roomH, int& w, int& h);

} // namespace engine::sdl
