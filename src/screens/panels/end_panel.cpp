/*
 * Draws the panel from the values in Rows and a reference point, and keeps no state of its own.
 * The caller measures the number widths once with numberWidth and passes them in on each draw,
 * while dropIn animates the y that the caller then uses as the reference point.
 */
#include "screens/panels/end_panel.hpp"

#include <cmath>

#include "engine/tween.hpp"
#include "startup/game.hpp"
#include "startup/text/fonts.hpp"
#include "startup/text/texts.hpp"

namespace game::end_panel {

namespace {
constexpr double kNumberScale = 1.2;
constexpr double kTitleScale = 1.2;
} // namespace

double numberWidth(Game& game, int value) {
    return game.measure().width(game.state().fontGameSmall, std::to_string(value));
}

// The larger the gap between the two widths, the further left both numbers start: widths of 30 and
// 50 give x + 190 - 20, so x + 170.
void draw(engine::Draw& d, Game& game, double x, double y, int titleText, double titleDx,
          const engine::Font* titleFont, const Rows& rows) {
    const GlobalState& s = game.state();
    // Kept so that whatever is drawn next gets its colour and alpha back.
    const engine::Color was = d.color();
    const double wasAlpha = d.alpha();
    d.setColor(engine::colors::white);
    d.setAlpha(1);
    d.setHalign(engine::HAlign::Left);
    d.setValign(engine::VAlign::Top);

    sSetFont(game, titleFont);
    d.textTransformed(x + titleDx, y, sGetText(s.lang, titleText), kTitleScale, kTitleScale, 0);
    d.sprite(game.sprite("spr_levelComplete"), 0, x + 115, y + 220);

    // Both numbers start at the same x, moved left by the difference of their widths.
    const double numberX = x + kNumberX - std::fabs(rows.scoreWidth - rows.secondWidth);
    sSetFont(game, s.fontGameSmall);
    d.text(x + 20, y + 180, sGetText(s.lang, 40));
    d.textTransformed(numberX, y + 182, std::to_string(rows.score), kNumberScale, kNumberScale, 0);
    d.text(x + 20, y + 235, sGetText(s.lang, rows.secondLabel));
    d.textTransformed(numberX, y + 237, std::to_string(rows.second), kNumberScale, kNumberScale, 0);
    // The layout gives the coin's top-left corner; our coin turns about its centre.
    if (engine::Sprite coin = game.sprite("spr_coin01"))
        d.sprite(coin, 0, x + 26 + coin->originX, y + 270 + coin->originY);
    // The coin count has no width shift, so it starts at kNumberX itself.
    d.textTransformed(x + kNumberX, y + 293, std::to_string(rows.coins), kNumberScale, kNumberScale, 0);

    d.setHalign(engine::HAlign::Left);
    d.setColor(was);
    d.setAlpha(wasAlpha);
}

// BackOut runs slightly past the target and then settles back on it.
void dropIn(engine::Instance& panel, double from, double to) {
    engine::Tween::start(panel, &engine::Instance::y, from, to, kDropSeconds, engine::Ease::BackOut);
}

} // namespace game::end_panel
