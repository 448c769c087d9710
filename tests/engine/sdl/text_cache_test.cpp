// The drawn lines' textures: kept while frames draw them, let go once no frame has for a while,
// and the same pixels when a line let go is drawn again.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/font.hpp"
#include "engine/sdl/text_cache.hpp"
#include "engine/sdl/ttf_fonts.hpp"

using engine::Font;
using engine::sdl::TextCache;

namespace {

std::vector<std::uint8_t> pixelsOf(SDL_Renderer* r, SDL_Texture* t, int w, int h) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const SDL_Rect to{0, 0, w, h};
    SDL_RenderCopy(r, t, nullptr, &to);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    SDL_RenderReadPixels(r, &to, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4);
    return px;
}

TEST(TextCache, LinesNoFrameDrawsForAWhileAreLetGoAndComeBackTheSame) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 100, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(r, nullptr);
    {
        engine::sdl::TtfFonts fonts;
        TextCache cache(r, fonts);
        auto font = Font::drawn(0, "DejaVu Sans", true, 20);
        const auto& first = cache.line(*font, 20, "Score 120");
        ASSERT_NE(first.texture, nullptr) << "no font to draw with";
        const int w = first.w, h = first.h;
        const std::vector<std::uint8_t> before = pixelsOf(r, first.texture, w, h);
        // The coins' line is drawn every frame; the old score only in the first, then left
        // undrawn for kIdleFrames frames.
        const auto frame = [&] {
            cache.line(*font, 20, "Coins 7");
            cache.trim();
        };
        for (std::uint64_t f = 0; f < TextCache::kIdleFrames; ++f)
            frame();
        EXPECT_EQ(cache.size(), 2u) << "kept until the last of those frames";
        frame();
        EXPECT_EQ(cache.size(), 1u) << "the score left undrawn is let go, the coins' line kept";
        const auto& again = cache.line(*font, 20, "Score 120");
        ASSERT_NE(again.texture, nullptr);
        EXPECT_EQ(again.w, w);
        EXPECT_EQ(again.h, h);
        EXPECT_EQ(pixelsOf(r, again.texture, w, h), before);
        EXPECT_EQ(cache.size(), 2u);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

} // namespace
