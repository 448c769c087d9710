/*
 * Holds the game's texts as English and Chinese pairs and looks them up by id. An id is nothing
 * more than a position in the table, so the number beside each row must match its place. A row
 * inserted in the middle would shift the ones after it, and the level types, which pass ids 10 to
 * 13 and 49 for their labels, would show the wrong names. Lookups go through textEntry, which
 * checks the range, and sGetText takes the English half of what it returns.
 */
#include "startup/text/texts.hpp"

#include <array>

namespace game {

namespace {

// Both columns are kept exactly as written, the Chinese one too, though only English is shown.
// Texts 29 and 38 are the same words on purpose: each has its own users. The Chinese text 6
// holds a full-width number sign, an ordinary character that does not break the line.
constexpr std::array<TextEntry, kTextCount> kTexts{{
    {"Saved!", "已保存!"},                              // 0
    {"Umbrella#Girl", "雨伞#女孩"},                     // 1
    {"Helicopter", "直升机"},                           // 2
    {"SHOP", "商店"},                                   // 3
    {"Coming Soon", "即将推出"},                        // 4
    {"Select your character", "选择你的人物"},          // 5
    {"Unlock Outer#Space Level", "解锁外层＃空间层次"}, // 6
    {"Buy?", "购买?"},                                  // 7
    {"HIGH", "最高得分"},                               // 8
    {"Tap & HOLD#to go down", "点击 & 按住#向下"},      // 9
    {"MOUNTAIN#VILLAGE", "山#村"},                      // 10
    {"OUTER#SPACE", "外层#空间"},                       // 11
    {"ANCIENT#CITY", "古老#城市"},                      // 12
    {"DESERT#TOWN", "沙漠#城镇"},                       // 13
    {"Watch a short video", "观看短"},                  // 14
    {"or use", "或使用"},                               // 15
    {"coins", "硬币"},                                  // 16
    {"Continue playing in endless mode.#Try to beat your highscore!",
     "继续在无尽模式下播放.# 尝试击败你的最高得分!"},                                // 17
    {"Level", "级别"},                                                               // 18
    {"Avoid the swords!#Collect coins & power ups.", "避开剑!#收集硬币& 增加能量."}, // 19
    {"Fly through the fire rings,#avoid the top #or bottom parts.",
     "飞越火线圈,#避免顶部底部 #或底部部分."},                                            // 20
    {"GET READY!!", "准备!!"},                                                            // 21
    {"Avoid the ufos!#Collect coins for points.", "避免不明飞行物!#收集硬币，得到分数."}, // 22
    {"Avoid the birds!#Collect coins for points.", "避免鸟类!# 收集硬币，得到分数."},     // 23
    {"Well done!", "做得好!"},                                                            // 24
    {"Shorter", "更短"},                                                                  // 25
    {"No", "不"},                                                                         // 26
    {"Swords!", "剑!"},                                                                   // 27
    {"Spears!", "矛!"},                                                                   // 28
    {"Fire Rings!", "火焰戒指!"},                                                         // 29
    {"Lightsabers!", "光剑!"},                                                            // 30
    {"Going", "走"},                                                                      // 31
    {"Faster!", "更快!"},                                                                 // 32
    {"More", "更多"},                                                                     // 33
    {"Coins!", "硬币!"},                                                                  // 34
    {"I am", "我是"},                                                                     // 35
    {"smaller!", "较小!"},                                                                // 36
    {"Larger", "较大"},                                                                   // 37
    {"Fire Rings!", "火焰戒指!"},                                                         // 38
    {"GAME OVER", "游戏结束"},                                                            // 39
    {"SCORE", "得分"},                                                                    // 40
    {"BEST", "最佳分数"},                                                                 // 41
    {"LEVEL COMPLETED!", "级别已完成!"},                                                  // 42
    {"PAUSED", "已停止"},                                                                 // 43
    {"Don't touch me!", "不要碰我!"},                                                     // 44
    {"Extra", "额外"},                                                                    // 45
    {"Life!", "额外生命!"},                                                               // 46
    {"Version", "版本"},                                                                  // 47
    {"Select a Level", "级别"},                                                           // 48
    {"ARENA", "竞技场"},                                                                  // 49
}};

// The answer for ids outside the table. It has static storage, so textEntry can return a reference
// to it just as it does to a table row, without leaving the caller a dangling one.
constexpr TextEntry kNoText{};

} // namespace

// The reference leads to constant data that lives as long as the program, so a caller may keep it
// without copying the entry.
const TextEntry& textEntry(int id) {
    // Valid ids run from 0 to kTextCount - 1, so kTextCount itself is already refused. Negative
    // ids must be caught before the cast below, which would turn -1 into a huge unsigned index.
    if (id < 0 || id >= kTextCount) return kNoText;
    return kTexts[static_cast<std::size_t>(id)];
}

// The language makes no difference to the result: id 3 gives SHOP even when the caller passes
// g.Chinese. Number signs come back as they are stored, so id 13 gives DESERT#TOWN. An unknown id
// raises no error and yields the English half of kNoText.
std::string_view sGetText(int /*language*/, int id) {
    return textEntry(id).english;
}

} // namespace game
