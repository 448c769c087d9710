#include "startup/records/achievement_banner.hpp"

#include <algorithm>
#include <string>

#include "save/achievements.hpp"
#include "save/preferences.hpp"
#include "startup/game.hpp"
#include "startup/records/records_keeper.hpp"
#include "startup/text/fonts.hpp"

namespace game {

namespace {

constexpr double kWidth = 280, kHeight = 54;
constexpr double kTop = 78;       // under the score and the coin counter, far from the middle
constexpr double kEaseFrames = 8; // frames to come in and to go

} // namespace

void drawAchievementBanner(Game& game, engine::Draw& d) {
    const std::int64_t frame = game.frameNumber();
    const RecordsKeeper::Banner* b = game.records().bannerAt(frame);
    if (!b) return;
    const engine::DrawState saved = game.drawState();
    const double age = static_cast<double>(frame - b->firstFrame);
    const double left = static_cast<double>(b->frames) - age;
    const double in = std::clamp(std::min(age + 1, left) / kEaseFrames, 0.0, 1.0);
    const double ease = in * in * (3 - 2 * in);
    const bool calm = game.preferences().reducedFlashing;
    const double x1 = (game.roomWidth() - kWidth) / 2;
    const double y1 = calm ? kTop : kTop - (1 - ease) * (kTop + kHeight);
    const double alpha = calm ? ease : 1;

    d.setAlpha(alpha);
    d.setColor(engine::Color{14, 42, 74});
    d.setAlpha(0.25 * alpha);
    d.roundRect(x1 + 2, y1 + 4, x1 + kWidth + 2, y1 + kHeight + 4, 14, false);
    d.setColor(engine::Color{255, 250, 232});
    d.setAlpha(0.96 * alpha);
    d.roundRect(x1, y1, x1 + kWidth, y1 + kHeight, 14, false);
    d.setColor(engine::Color{230, 160, 30});
    d.setAlpha(alpha);
    d.roundRect(x1, y1, x1 + kWidth, y1 + kHeight, 14, true);

    const AchievementInfo& info = achievementInfo(b->achievement);
    if (engine::Sprite badge = game.sprite(std::string(info.badge)))
        d.spriteExt(badge, 1, x1 + 30, y1 + kHeight / 2, 0.8, 0.8, 0, engine::colors::white, alpha);
    d.setHalign(engine::HAlign::Left);
    d.setValign(engine::VAlign::Middle);
    d.setFont(game.fonts().drawn(kFontSmallPrint));
    d.setColor(engine::Color{176, 110, 10});
    d.text(x1 + 62, y1 + 17, "Achievement earned!");
    d.setFont(game.fonts().drawn(kFontStandard));
    d.setColor(engine::Color{40, 52, 70});
    d.text(x1 + 62, y1 + 36, std::string(info.name));
    game.drawState() = saved;
}

} // namespace game
