/*
 * Shows one board of kept runs at a time, with `board` as the page that the arrow keys, the title,
 * the rows and the notice share. onCreate picks the opening page from the latest run or the replay
 * just watched. onDraw then paints from the records anew each time, in layers: headings, card,
 * rows and last the notice over them.
 */
#include "screens/leaderboard/o_ctr_leaderboard.hpp"

#include <array>

#include "screens/leaderboard/record_marks.hpp"
#include "screens/menu_card.hpp"
#include "startup/records/records_keeper.hpp"
#include "startup/records/replay_watch.hpp"
#include "startup/rooms.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/text/fonts.hpp"

namespace game {

namespace {

constexpr double kCardTop = 150, kCardBottom = 532;
constexpr double kHeaderY = 170;
// Ten rows fit the card: the tenth is centred at 202 + 9 * 32.5 = 494.5 and its mark ends at
// 508.75, above the card's bottom at 532. An eleventh mark would end at 541.25.
constexpr double kFirstRowY = 202, kRowHeight = 32.5;
constexpr double kNoticeWidth = 420;

// Column anchors: rank, score and date right-aligned, the rest from the left.
constexpr double kRankX = 48, kScoreX = 114, kCoinsX = 150, kStarsX = 192, kAssistX = 250, kCharX = 290,
                 kDateX = 452;

} // namespace

std::string_view boardTitle(int board) {
    static constexpr std::array<std::string_view, kBoardCount> kTitles{
        "Desert Town", "Arena", "Ancient City", "Mountain Village", "Outer Space", "Endless mode"};
    // An index out of range shows the nearest board's title instead of reading past the array: -1
    // gives "Desert Town".
    return kTitles[static_cast<std::size_t>(std::clamp(board, 0, kBoardCount - 1))];
}

std::string_view characterName(int character) {
    static constexpr std::array<std::string_view, 4> kNames{"Balloon", "Rocket Man", "Umbrella Girl",
                                                            "Helicopter"};
    // The 3 is the last index of kNames; a new name needs both the array size and this limit
    // raised.
    return kNames[static_cast<std::size_t>(std::clamp(character, 0, 3))];
}

void o_ctr_leaderboard::onCreate() {
    visible = true;
    const Records& rec = game().records().records();
    // Finds the board holding the latest run; if several hold it, the last one wins, and if none
    // does, `board` keeps its initial value. The replay check comes after the search so that it
    // overrides the result.
    for (int b = 0; b < kBoardCount; ++b)
        for (const RunRecord& r : rec.boards[static_cast<std::size_t>(b)])
            if (r.number == game().records().latestRun()) board = b;
    // Back from a replay: the board it was watched from.
    if (game().watch().backFromWatch()) board = game().watch().board();
}

void o_ctr_leaderboard::turnPage(int step) {
    // The remainder of a negative number is negative in C++, so the count is added before a second
    // remainder: with six boards, -1 from board 0 gives -1, then 5, the last board. Forward from 5
    // gives 0.
    board = ((board + step) % kBoardCount + kBoardCount) % kBoardCount;
}

void o_ctr_leaderboard::onKeyPressed(int key) {
    if (key == engine::keys::Back) world().gotoRoom(rm_start());
    if (key == engine::keys::Left) turnPage(-1);
    if (key == engine::keys::Right) turnPage(1);
}

void o_ctr_leaderboard::onDraw(engine::Draw& d) {
    // A copy of the whole draw state, put back at the very end. An early return added in between
    // would leak this screen's font, colour and alignment into later drawing.
    const engine::DrawState saved = world().drawState();
    const double w = world().roomWidth();
    d.setAlpha(1);
    d.setHalign(engine::HAlign::Center);
    d.setValign(engine::VAlign::Middle);
    sSetFont(world(), startUpCommonVars(g()).fontGame);
    draw_text_outlined(d, w / 2, 40, "Leaderboard", engine::colors::white, engine::Color{20, 60, 110});
    sSetFont(game(), kFontStandard);
    draw_text_outlined(d, w / 2, 105, boardTitle(board), engine::Color{255, 236, 140}, engine::colors::black);
    d.setFont(game().fonts().drawn(kFontSmallPrint));
    d.setColor(engine::colors::white);
    d.text(w / 2, 128, std::to_string(board + 1) + " / " + std::to_string(kBoardCount));

    drawMenuCard(d, 14, kCardTop, w - 14, kCardBottom);
    const engine::Color ink{40, 52, 70};
    d.setColor(engine::Color{90, 104, 124});
    d.setHalign(engine::HAlign::Right);
    d.text(kScoreX, kHeaderY, "Score");
    d.setHalign(engine::HAlign::Left);
    d.text(kCoinsX - 12, kHeaderY, "Coins");
    d.text(kStarsX + 10, kHeaderY, "Stars");
    d.text(kCharX, kHeaderY, "Flown as");
    d.setHalign(engine::HAlign::Right);
    d.text(kDateX, kHeaderY, "Date");

    const std::vector<RunRecord>& runs = game().records().records().boards[static_cast<std::size_t>(board)];
    if (runs.empty()) {
        sSetFont(game(), kFontStandard);
        d.setHalign(engine::HAlign::Center);
        d.setColor(ink);
        d.text(w / 2, (kCardTop + kCardBottom) / 2, "No runs yet: fly one!");
    }
    // The rank is just the position in the kept list; nothing is sorted here, so the list must
    // already be in rank order.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const RunRecord& r = runs[i];
        const double y = kFirstRowY + kRowHeight * static_cast<double>(i);
        // Drawn before the row's texts so that they lie on top of it.
        if (r.number == game().records().latestRun())
            drawLatestMark(d, 22, y - kRowHeight / 2 + 2, w - 22, y + kRowHeight / 2 - 2);
        sSetFont(game(), kFontStandard);
        d.setColor(ink);
        d.setHalign(engine::HAlign::Right);
        d.text(kRankX, y, std::to_string(i + 1));
        d.text(kScoreX, y, std::to_string(r.score));
        d.setFont(game().fonts().drawn(kFontSmallPrint));
        d.setHalign(engine::HAlign::Left);
        drawCoinMark(d, kCoinsX - 6, y);
        // The ink is set again after each mark, so the text's colour doesn't depend on what the
        // mark's drawing leaves set.
        d.setColor(ink);
        d.text(kCoinsX + 4, y, std::to_string(r.coins));
        drawStars(d, kStarsX + 14, y, r.stars);
        d.setColor(ink);
        d.text(kCharX, y, std::string(characterName(r.character)));
        // A run at speed 100 or more leaves this column blank.
        if (r.speed < 100) drawAssistMark(d, kAssistX, y, r.speed);
        d.setColor(ink);
        d.setHalign(engine::HAlign::Right);
        d.text(kDateX, y, r.date.empty() ? "-" : r.date);
    }
    // Asked for by board, so turning the page can show or hide the notice.
    const std::string& notice = game().watch().notice(board);
    if (!notice.empty()) {
        d.setFont(game().fonts().drawn(kFontSmallPrint));
        d.setHalign(engine::HAlign::Center);
        d.setValign(engine::VAlign::Middle);
        // The card reaches 10 pixels past the text's 420 on each side, making it 440 wide, and 24
        // above and below kWatchY.
        drawMenuCard(d, (w - kNoticeWidth) / 2 - 10, kWatchY - 24, (w + kNoticeWidth) / 2 + 10, kWatchY + 24);
        d.setColor(engine::Color{20, 40, 70});
        d.textExt(w / 2, kWatchY, notice, 17, kNoticeWidth);
    }
    world().drawState() = saved;
}

void o_ctr_leaderboard::describe(nlohmann::ordered_json& out) const {
    out["board"] = board;
}

} // namespace game
