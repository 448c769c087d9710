#include "screens/levels/o_levelGUI.hpp"

#include "startup/levels/levels.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/rooms.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/store.hpp"
#include "startup/text/fonts.hpp"

namespace game {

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
    const engine::Font* before = world().drawState().font;
    sSetFont(game(), kFontTileName);
    xOffset = levelNameOffset(world().measure().width(world().drawState().font, text1));
    world().drawState().font = before;
}

void o_levelGUI::onTouchReleased(double, double) {
    if (!visible || !lvlObj) return;
    const bool sound = startUpVars(g()).soundEffectsOn == 1;
    if (lvlObj->levelUnlocked == 0) {
        if (sound) world().audio().play("snd_lockedLevel", 1, false);
        return;
    }
    if (sound) world().audio().play("snd_unlockedLevel2", 1, false);
    setLevel(game(), lvlNum); // selects and stores the level
    world().gotoRoom(rm_game());
}

void o_levelGUI::onDraw(engine::Draw& d) {
    d.spriteExt(sprite, frame, x, y, xscale, yscale, 0, blend, alpha);
    if (unlocked == 0) return;
    const engine::DrawStateGuard keep(d, engine::DrawStateGuard::kTextStyle);
    sSetFont(game(), kFontTileName);
    d.setHalign(engine::HAlign::Left);
    d.setValign(engine::VAlign::Top);
    d.setColor(engine::colors::white);
    d.text(x + xOffset, y + kNameDy, text1);
}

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
