// Fuzzes the records reader: a records file as found. Reading never fails; every board holds at
// most ten runs, best first, each number once and none past the run counter; what was read is
// written back into the same store and reads again as the same records, a stored run is kept only
// whole and with its level's best run, and placing one more run keeps those rules.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/ini_store.hpp"
#include "save/records.hpp"

namespace {

void check(const game::Records& rec) {
    for (const auto& board : rec.boards) {
        if (board.size() > static_cast<std::size_t>(game::kBoardSize)) std::abort();
        for (std::size_t i = 0; i < board.size(); ++i) {
            const game::RunRecord& r = board[i];
            if (r.number == 0 || r.number > rec.runs || r.score < 0 || r.coins < 0) std::abort();
            if (r.stars < 0 || r.stars > 3 || r.speed < 1 || r.speed > 100) std::abort();
            if (i > 0 && board[i - 1].score < r.score) std::abort();
            for (std::size_t j = 0; j < i; ++j)
                if (board[j].number == r.number) std::abort();
        }
    }
    if (rec.coins < 0) std::abort();
    // A stored run is kept only with its level's best run and that run's path, and whole.
    for (std::size_t b = 0; b < rec.replays.size(); ++b) {
        const game::StoredRun& s = rec.replays[b];
        if (s.run == 0) continue;
        if (rec.ghostRuns[b] != s.run || rec.boards[b].empty() || rec.boards[b].front().number != s.run)
            std::abort();
        if (s.stamp.empty() || !game::timelineOfStored(s.input)) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    engine::IniStore ini = engine::IniStore::parse(input);
    game::Records rec = game::readRecords(ini);
    check(rec);

    game::writeRecords(ini, rec);
    const game::Records again = game::readRecords(engine::IniStore::parse(ini.toText()));
    if (!(again == rec)) std::abort();

    game::RunRecord next;
    next.score = rec.boards[0].empty() ? 1 : rec.boards[0].front().score;
    next.number = ++rec.runs;
    game::placeRun(rec.boards[0], next);
    check(rec);
    return 0;
}
