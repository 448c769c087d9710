/*
 * Shows one level as a tile and answers taps on it. The picture comes from fields copied in when
 * the tile was made, which user event 0 turns into a frame and a name offset. A tap instead asks
 * the level object itself whether it is unlocked, then either starts the shake that onStep counts
 * down and onDraw shows, or selects the level and enters the game room.
 */
#include "screens/levels/o_levelGUI.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "startup/levels/levels.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/rooms.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/store.hpp"
#include "startup/text/fonts.hpp"

namespace game {

// Narrower names start further in, in steps rather than by exact centring: a width of 60 gives 8.
double levelNameOffset(double width) {
    if (width <= 50) return 14;
    if (width <= 55) return 12;
    if (width <= 65) return 8;
    return 2;
}

void o_levelGUI::onCreate() {
    sprite = world().sprite("spr_levelGUI");
    animSpeed = 0;
    frame = 0;
}

void o_levelGUI::onUserEvent(int n) {
    if (n != 0) return;
    frame = unlocked == 0 ? 0 : stars + 1;
    // Measuring needs the tile font set in the shared draw state, so the earlier font is put back
    // afterwards.
    const engine::Font* before = world().drawState().font;
    sSetFont(game(), kFontTileName);
    xOffset = levelNameOffset(world().measure().width(world().drawState().font, text1));
    world().drawState().font = before;
}

void o_levelGUI::onTouchReleased(double, double) {
    if (!visible || !lvlObj) return;
    const bool sound = startUpCommonVars(g()).soundEffectsOn == 1;
    if (lvlObj->levelUnlocked == 0) {
        if (sound) world().audio().play("snd_lockedLevel", 1, false);
        shake = kShakeFrames;
        return;
    }
    if (sound) world().audio().play("snd_unlockedLevel2", 1, false);
    setLevel(game(), lvlNum); // selects and stores the level
    world().gotoRoom(rm_game());
}

void o_levelGUI::onStep() {
    if (shake > 0) --shake;
}

void o_levelGUI::onDraw(engine::Draw& d) {
    // A refused tap shakes the tile from side to side, dying away.
    const double shift =
        shake > 0 ? 5.0 * shake / kShakeFrames * std::sin((shake - 0.5) * std::numbers::pi / 2) : 0;
    // The shift swings about every two frames while its size falls with shake: about -3.5 at 12,
    // +2.9 at 10.
    d.spriteExt(sprite, frame, x + shift, y, xscale, yscale, 0, blend, alpha);
    if (unlocked == 0) return;
    const engine::DrawStateGuard keep(d, engine::DrawStateGuard::kTextStyle);
    sSetFont(game(), kFontTileName);
    d.setHalign(engine::HAlign::Left);
    d.setValign(engine::VAlign::Top);
    d.setColor(engine::colors::white);
    // The name keeps a margin from both sides; a long one is narrowed to fit.
    const double left = std::max(xOffset, kNameMargin);
    // On a tile 90 wide with left at 11, 68 remain, so a name 80 wide is drawn at scale 0.85.
    // Offsets below the margin of 11 give way to it.
    const double room = (sprite ? sprite->width : 90) - kNameMargin - left;
    const double w = world().measure().width(d.font(), text1);
    const double scale = w > room ? room / w : 1;
    // A dark blue outline keeps the white name clear on the tile's light top.
    draw_text_outlined(d, x + left, y + kNameDy, text1, engine::colors::white, engine::Color{23, 79, 143},
                       scale);
}

// The level matching lastBackground outranks the other tiles, which all return 1.
int o_levelGUI::focusRank() const {
    return lvlObj && lvlObj->eLevel == startUpVars(g()).lastBackground ? 2 : 1;
}

void o_levelGUI::describe(nlohmann::ordered_json& out) const {
    out["lvlObj"] = lvlObj ? nlohmann::ordered_json(lvlObj->id()) : nlohmann::ordered_json();
    out["lvlNum"] = lvlNum;
    out["unlocked"] = unlocked;
    out["stars"] = stars;
    out["text1"] = text1;
    out["xOffset"] = xOffset;
}

} // namespace game
