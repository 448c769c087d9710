// A bare SDL2 program to hold the game's windowed figures against: the same window (480 × 600
// scaled to about 85 % of the screen's height) drawing 100 textured quads a frame, and nothing
// else. `--bench-seconds N` prints the time from process start to the first presented frame
// and leaves after N seconds, so /usr/bin/time -v gives its peak memory. `--present-rate R`
// presents R frames a second (sleeping in between) instead of one every display frame, to be
// held against a game screen that presents only when its picture changes. `--backdrop` draws a
// still picture over the whole window first (opaque, pixel for pixel, as the game draws its
// backgrounds) instead of clearing it: the same quads over what every screen of the game has.
#include <SDL.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "process_clock.hpp"

int main(int argc, char** argv) {
    double benchSeconds = 0, presentRate = 0;
    bool backdrop = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--backdrop") == 0) backdrop = true;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--bench-seconds") == 0) benchSeconds = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--present-rate") == 0) presentRate = std::atof(argv[i + 1]);
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Rect usable{0, 0, 1280, 1024};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 1280, 1024};
    const double scale = std::fmax(0.5, std::floor(usable.h * 0.85 / 600 * 4) / 4);
    SDL_Window* win = SDL_CreateWindow("bare_sdl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       static_cast<int>(480 * scale), static_cast<int>(600 * scale),
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r =
        win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!r) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    // A 64 × 64 texture: a disc with a soft edge.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double d = std::hypot(x - 31.5, y - 31.5);
            const auto a = static_cast<Uint8>(std::fmax(0.0, std::fmin(1.0, 31 - d)) * 255);
            px[y * 64 + x] = SDL_MapRGBA(s->format, 250, Uint8(120 + x * 2), Uint8(60 + y * 2), a);
        }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    // The still picture: a sky-like gradient with a few bands, at the window's pixels.
    SDL_Texture* back = nullptr;
    if (backdrop) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        auto* bp = static_cast<Uint32*>(b->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                bp[y * (b->pitch / 4) + x] =
                    SDL_MapRGBA(b->format, Uint8(90 + y * 100 / h), Uint8(170 + y * 60 / h),
                                Uint8(235 - (x / 40 % 2) * 10), 255);
        back = SDL_CreateTextureFromSurface(r, b);
        SDL_FreeSurface(b);
        SDL_SetTextureBlendMode(back, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(back, SDL_ScaleModeNearest);
    }

    bool vsync = true, quit = false;
    int frames = 0;
    Uint64 firstPresent = 0;
    while (!quit) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        if (back) {
            SDL_RenderCopy(r, back, nullptr, nullptr);
        } else {
            SDL_SetRenderDrawColor(r, 14, 14, 20, 255);
            SDL_RenderClear(r);
        }
        const double t = frames / 60.0;
        for (int i = 0; i < 100; ++i) {
            const float x = static_cast<float>((std::sin(t + i * 0.7) * 0.45 + 0.5) * (w - 48));
            const float y = static_cast<float>((std::cos(t * 0.8 + i * 1.3) * 0.45 + 0.5) * (h - 48));
            const SDL_FRect dst{x, y, 48, 48};
            SDL_RenderCopyExF(r, tex, nullptr, &dst, i * 3.6 + t * 20, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(r);
        const Uint64 now = SDL_GetPerformanceCounter();
        if (++frames == 1) {
            firstPresent = now;
            if (benchSeconds > 0)
                std::printf("first frame presented %.1f ms after the process started\n",
                            bench::secondsSinceProcessStart() * 1000);
        } else if (frames == 61 &&
                   static_cast<double>(now - firstPresent) / SDL_GetPerformanceFrequency() / 60 < 0.004) {
            vsync = false; // a display without vertical blank: pace by hand, as the game does
        }
        if (presentRate > 0) {
            // Sleep until the next present is due, counted from the first so that the rate is kept.
            const double due = static_cast<double>(firstPresent) +
                               frames / presentRate * static_cast<double>(SDL_GetPerformanceFrequency());
            const double wait = (due - static_cast<double>(SDL_GetPerformanceCounter())) * 1000 /
                                static_cast<double>(SDL_GetPerformanceFrequency());
            if (wait > 0) SDL_Delay(static_cast<Uint32>(wait));
        } else if (!vsync) {
            SDL_Delay(1000 / 30);
        }
        if (benchSeconds > 0 && bench::secondsSinceProcessStart() >= benchSeconds) quit = true;
    }
    if (back) SDL_DestroyTexture(back);
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
