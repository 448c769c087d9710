/*
 * Draws a character's picture and handles a tap on it, with inItemPanel deciding which of its two
 * roles it plays. In the row, a tap passes the checks for locked and already selected, then marks
 * the pictures, changes the balloon's sprites and has the shop record save the choice, in that
 * order.
 */
#include "screens/shop/o_character.hpp"

#include <string>

#include "screens/shop/characters.hpp"
#include "screens/shop/o_shopItems.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"

namespace game {

// The picture types call this first and then set their number, portrait and availability over
// these defaults.
void o_character::onCreate() {
    available = 0;
    selected = 0;
    inItemPanel = 0;
    animSpeed = kAnimSpeed;
    depth = kDepth;
}

void o_character::usePortraitOf(int character) {
    if (const CharacterInfo* c = characterInfo(character)) sprite = world().sprite(std::string(c->portrait));
}

void o_character::onTouchReleased(double, double) {
    if (!visible || inItemPanel == 1) return; // the panel it stands in takes the tap
    StartUpVars& s = startUpVars(g());
    StartUpCommonVars& common = startUpCommonVars(g());
    if (available == 0) {
        if (common.soundEffectsOn == 1) world().audio().play("snd_lockedLevel", 1, false);
        return;
    }
    // A tap on the character already selected ends here, without a sound, an analytics event or
    // another save.
    if (selected == 1) return;
    if (common.soundEffectsOn == 1) world().audio().play("snd_harp01", 1, false);
    if (s.use_GA_Tracking == 1)
        if (const CharacterInfo* c = characterInfo(whoAmI))
            world().services().analyticsEvent("SelectChar", c->analyticsName);
    selectCharacter(game(), whoAmI);
    setCharacter(game(), whoAmI);
    // Without a shop record the choice still takes effect, but is not saved here. selectedChar is
    // set before the event, which carries no number itself.
    if (o_shopItems* rec = shopRecord(game())) {
        rec->selectedChar = whoAmI;
        rec->onUserEvent(o_shopItems::kSaveSelection);
    }
}

// In a panel the picture is drawn as the panel set it; in the row the selection stands out.
void o_character::onDraw(engine::Draw& d) {
    if (inItemPanel == 1) return d.spriteExt(sprite, frame, x, y, xscale, yscale, angle, blend, alpha);
    const double scale = selected == 1 ? kSelectedScale : 1;
    d.spriteExt(sprite, frame, x, y, scale, scale, 0, blend, selected == 1 ? 1 : kOtherAlpha);
}

engine::Rect o_character::focusBox() const {
    const engine::Rect b = bbox();
    // onDraw() enlarges the selected picture without changing xscale, so the box grows here by the
    // same factor about its middle: 0 to 100 becomes -10 to 110.
    const double scale = selected == 1 ? kSelectedScale : 1;
    const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    const double hw = b.width() * scale / 2, hh = b.height() * scale / 2;
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

void o_character::describe(nlohmann::ordered_json& out) const {
    out["whoAmI"] = whoAmI;
    out["available"] = available;
    out["selected"] = selected;
    out["inItemPanel"] = inItemPanel;
}

} // namespace game
