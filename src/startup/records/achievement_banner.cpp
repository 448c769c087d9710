#include "startup/records/achievement_banner.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "save/achievements.hpp"
#include "save/preferences.hpp"
#include "startup/game.hpp"
#include "startup/records/records_keeper.hpp"
#include "startup/text/fonts.hpp"

namespace game {

namespace {

constexpr double kWidth = 280, kHeight = kBannerHeight;
constexpr double kEaseFrames = 8; // frames to come in and to go
constexpr double kGap = 8;        // kept clear between the banner and a panel under it

} // namespace

double achievementBannerTop(bool overEndPanel) {
    // Over a run's end panel: in the band between the coin counter and the panel's heading.
    return overEndPanel ? kBannerPanelTop : kBannerTop;
}

bool achievementBannerBlocked(double panelTop, bool endPanel) {
    return panelTop < achievementBannerTop(endPanel) + kHeight + kGap;
}

void drawAchievementBanner(Game& game, engine::Draw& d) {
    const std::int64_t frame = game.frameNumber();
    // While a panel drops in through the banner's place, the banner waits for it to land.
    RecordsKeeper& records = game.records();
    const std::optional<double> panelTop = records.panelTop();
    const bool endPanel = records.endPanelShown();
    records.clearPanel(); // the panels tell it again in the next frame they draw
    if (panelTop && achievementBannerBlocked(*panelTop, endPanel)) records.holdBanners(frame);
    const RecordsKeeper::Banner* b = records.bannerAt(frame);
    if (!b) return;
    const double top = achievementBannerTop(endPanel);
    const engine::DrawState saved = game.drawState();
    const double age = static_cast<double>(frame - b->firstFrame);
    const double left = static_cast<double>(b->frames) - age;
    const double in = std::clamp(std::min(age + 1, left) / kEaseFrames, 0.0, 1.0);
    const double ease = in * in * (3 - 2 * in);
    const bool calm = game.preferences().reducedFlashing;
    // It slides in from the side, along its own band, so it never passes over the score or a
    // panel's heading on its way.
    const double centred = (game.roomWidth() - kWidth) / 2;
    const double x1 = calm ? centred : centred + (1 - ease) * (game.roomWidth() - centred);
    const double y1 = top;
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
    if (b->more > 0) {
        d.setHalign(engine::HAlign::Right);
        d.text(x1 + kWidth - 14, y1 + 17, "+" + std::to_string(b->more) + " more");
        d.setHalign(engine::HAlign::Left);
    }
    d.setFont(game.fonts().drawn(kFontStandard));
    d.setColor(engine::Color{40, 52, 70});
    d.text(x1 + 62, y1 + 36, std::string(info.name));
    game.drawState() = saved;
}

} // namespace game
