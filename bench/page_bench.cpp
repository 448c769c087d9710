// Reading atlas pages, as the game does when something is first drawn from one: the built
// atlas's QOI pages through the game's own band decoder, and the same pages as PNG (the atlas
// tool's --format png, in the folder named by OVRA_PNG_PAGES) through SDL_image. See
// bench/README.md for the commands.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/sdl/page_decoder.hpp"
#include "engine/sprite.hpp"

namespace {

std::vector<std::filesystem::path> pagesIn(const std::filesystem::path& dir) {
    std::string error;
    auto atlas = engine::SpriteAtlas::load(dir, error);
    return atlas ? atlas->pages() : std::vector<std::filesystem::path>{};
}

void readAll(benchmark::State& state, const std::vector<std::filesystem::path>& pages) {
    if (pages.empty()) {
        state.SkipWithError("no atlas pages");
        return;
    }
    double bytes = 0;
    for (auto _ : state) {
        for (const auto& p : pages) {
            engine::sdl::DecodedPage page = engine::sdl::decodePage(p, true);
            if (!page.ok()) {
                state.SkipWithError(page.error.c_str());
                return;
            }
            bytes += 4.0 * page.w * page.h;
        }
    }
    state.counters["MB/s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
}

void BM_ReadPagesQoi(benchmark::State& state) {
    readAll(state, pagesIn(OVRA_TEST_DATA_DIR));
}
BENCHMARK(BM_ReadPagesQoi)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadPagesPng(benchmark::State& state) {
    const char* dir = std::getenv("OVRA_PNG_PAGES");
    if (!dir) {
        state.SkipWithError("OVRA_PNG_PAGES names no folder");
        return;
    }
    readAll(state, pagesIn(dir));
}
BENCHMARK(BM_ReadPagesPng)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
