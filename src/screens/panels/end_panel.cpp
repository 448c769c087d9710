#include "screens/panels/end_panel.hpp"

#include <cmath>

#include "engine/tween.hpp"
#include "startup/game.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/text/fonts.hpp"
#include "startup/text/texts.hpp"

namespace game::end_panel {

namespace {
constexpr double kNumberScale = 1.2;
constexpr double kTitleScale = 1.2;
// Inside the board (290 × 210, centred on (x + 115, y + 220)): the rows' middle lines, where the
// labels start and where the figures end.
constexpr double kScoreRow = 168;
constexpr double kSecondRow = 220;
constexpr double kCoinRow = 272;
constexpr double kLabelX = 10;
constexpr double kFigureRight = 222;
} // namespace

double numberWidth(Game& game, int value) {
    return game.measure().width(startUpCommonVars(game.state()).fontGameSmall, std::to_string(value));
}

void draw(engine::Draw& d, Game& game, double x, double y, int titleText, const engine::Font* titleFont,
          const Rows& rows) {
    const StartUpCommonVars& common = startUpCommonVars(game.state());
    const engine::DrawStateGuard keep(d, engine::DrawStateGuard::kColorAlpha);
    d.setColor(engine::colors::white);
    d.setAlpha(1);

    // The title centred over the board, its foot just above the stars and the board.
    sSetFont(game, titleFont);
    d.setHalign(engine::HAlign::Center);
    d.setValign(engine::VAlign::Top);
    d.textTransformed(x + kCentreX, y, sGetText(common.lang, titleText), kTitleScale, kTitleScale, 0);
    d.sprite(game.sprite("spr_levelComplete"), 0, x + kCentreX, y + 220);

    // Three rows inside the board, each label and its figure on one middle line; the figures
    // end on one column, the coin's icon stands where the labels start.
    sSetFont(game, common.fontGameSmall);
    d.setValign(engine::VAlign::Middle);
    const double labelX = x + kLabelX, figureX = x + kFigureRight;
    auto row = [&](double rowY, int value) {
        d.setHalign(engine::HAlign::Right);
        d.textTransformed(figureX, rowY, std::to_string(value), kNumberScale, kNumberScale, 0);
        d.setHalign(engine::HAlign::Left);
    };
    d.setHalign(engine::HAlign::Left);
    d.text(labelX, y + kScoreRow, sGetText(common.lang, 40));
    row(y + kScoreRow, rows.score);
    d.text(labelX, y + kSecondRow, sGetText(common.lang, rows.secondLabel));
    row(y + kSecondRow, rows.second);
    if (engine::Sprite coin = game.sprite("spr_coin01"))
        d.sprite(coin, 0, labelX + coin->width / 2.0, y + kCoinRow);
    row(y + kCoinRow, rows.coins);

    d.setHalign(engine::HAlign::Left);
    d.setValign(engine::VAlign::Top);
}

// BackOut runs slightly past the target and then settles back on it.
void dropIn(engine::Instance& panel, double from, double to) {
    engine::Tween::start(panel, &engine::Instance::y, from, to, kDropSeconds, engine::Ease::BackOut);
}

} // namespace game::end_panel
