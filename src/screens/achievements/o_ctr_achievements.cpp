/*
 * Shows the achievements a page at a time on a card, each with its badge, text and date, and turns
 * pages or leaves on key presses. What is earned is read from the records keeper at every draw, so
 * the page number is the only state used here.
 */
#include "screens/achievements/o_ctr_achievements.hpp"

#include <algorithm>

#include "save/achievements.hpp"
#include "screens/menu_card.hpp"
#include "startup/records/records_keeper.hpp"
#include "startup/rooms.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/store.hpp"
#include "startup/text/fonts.hpp"

namespace game {

namespace {

constexpr double kCardTop = 150, kCardBottom = 575;
// Row i has its middle at 178 + 52 * i. The eighth falls at 542 and a ninth would fall at 594,
// past the card's bottom at 575, so kPerPage, the row height and the card must change together.
constexpr double kFirstRowY = 178, kRowHeight = 52;
constexpr double kBadgeX = 48, kTextX = 84, kDateX = 454;

} // namespace

void o_ctr_achievements::onCreate() {
    visible = true;
    // Runs each time the screen is created, so purchases made earlier count too, and the keeper
    // gets the call again on every visit once both items are bought.
    if (readItemBought(game(), 1) && readItemBought(game(), 2)) game().records().everyCharacterBought();
}

void o_ctr_achievements::turnPage(int step) {
    // In C++ the remainder keeps the sign, so kPages is added before the second one. From page 0 a
    // step of -1 gives kPages - 1, and from the last page a step of 1 gives 0.
    page = ((page + step) % kPages + kPages) % kPages;
}

void o_ctr_achievements::onKeyPressed(int key) {
    if (key == engine::keys::Back) world().gotoRoom(rm_start());
    if (key == engine::keys::Left) turnPage(-1);
    if (key == engine::keys::Right) turnPage(1);
}

void o_ctr_achievements::onDraw(engine::Draw& d) {
    // A copy, put back at the end, so that fonts, colours and alignment set here do not leak into
    // later drawing. An early return in between would skip that.
    const engine::DrawState saved = world().drawState();
    const double w = world().roomWidth();
    const Records& rec = game().records().records();
    const auto earnedCount =
        std::count_if(rec.earned.begin(), rec.earned.end(), [](const auto& e) { return e.has_value(); });
    d.setAlpha(1);
    d.setHalign(engine::HAlign::Center);
    d.setValign(engine::VAlign::Middle);
    sSetFont(world(), startUpCommonVars(g()).fontGame);
    draw_text_outlined(d, w / 2, 40, "Achievements", engine::colors::white, engine::Color{20, 60, 110});
    sSetFont(game(), kFontStandard);
    draw_text_outlined(d, w / 2, 105,
                       std::to_string(earnedCount) + " of " + std::to_string(kAchievementCount) + " earned",
                       engine::Color{255, 236, 140}, engine::colors::black);
    d.setFont(game().fonts().drawn(kFontSmallPrint));
    d.setColor(engine::colors::white);
    d.text(w / 2, 128, std::to_string(page + 1) + " / " + std::to_string(kPages));

    drawMenuCard(d, 14, kCardTop, w - 14, kCardBottom);
    for (int i = 0; i < kPerPage; ++i) {
        const int id = page * kPerPage + i;
        // The last page may be only partly filled; this keeps id inside rec.earned.
        if (id >= kAchievementCount) break;
        const AchievementInfo& info = achievementInfo(id);
        const std::optional<std::string>& earned = rec.earned[static_cast<std::size_t>(id)];
        const double y = kFirstRowY + kRowHeight * i;
        // A badge without a sprite loses only its picture; the row's text is still drawn. Frame 1
        // is the earned look, 0 the locked one.
        if (engine::Sprite badge = world().sprite(std::string(info.badge)))
            d.spriteExt(badge, earned ? 1 : 0, kBadgeX, y, 1, 1, 0, engine::colors::white, 1);
        sSetFont(game(), kFontStandard);
        // Set again for each row, because the date of the row before left the alignment at Right.
        d.setHalign(engine::HAlign::Left);
        d.setColor(earned ? engine::Color{40, 52, 70} : engine::Color{120, 130, 146});
        d.text(kTextX, y - 9, std::string(info.name));
        d.setFont(game().fonts().drawn(kFontSmallPrint));
        d.setColor(earned ? engine::Color{70, 84, 104} : engine::Color{130, 140, 156});
        d.text(kTextX, y + 11, std::string(info.how));
        d.setHalign(engine::HAlign::Right);
        if (earned) {
            d.setColor(engine::Color{30, 130, 70});
            // The test above asks whether a date is held, not whether it has text: an empty string
            // is an achievement earned on an unknown day.
            d.text(kDateX, y - 9, earned->empty() ? "Earned" : *earned);
        } else {
            d.setColor(engine::Color{140, 150, 166});
            d.text(kDateX, y - 9, "Locked");
        }
    }
    world().drawState() = saved;
}

void o_ctr_achievements::describe(nlohmann::ordered_json& out) const {
    // Counted from 0, while the screen shows page + 1.
    out["page"] = page;
}

} // namespace game
