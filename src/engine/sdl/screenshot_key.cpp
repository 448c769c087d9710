#include "engine/sdl/screenshot_key.hpp"

#include <SDL_image.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base_dirs.hpp"

namespace engine::sdl {

namespace {

// The value of the XDG_PICTURES_DIR="..." line, "$HOME" replaced; empty when there is none.
std::string fromUserDirs(std::string_view text, const char* home) {
    std::istringstream in{std::string(text)};
    std::string line;
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) continue;
        std::string v = line.substr(start + kKey.size());
        while (!v.empty() && (v.back() == '\r' || v.back() == ' '))
            v.pop_back();
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        if (v.rfind("$HOME", 0) == 0) {
            if (!home || !*home) return {};
            v = std::string(home) + v.substr(5);
        }
        return v.empty() || v.front() != '/' ? std::string() : v;
    }
    return {};
}

} // namespace

std::filesystem::path picturesFolder(const char* xdgPictures, const char* home, std::string_view userDirs) {
    std::filesystem::path base;
    if (xdgPictures && *xdgPictures == '/')
        base = xdgPictures;
    else if (std::string v = fromUserDirs(userDirs, home); !v.empty())
        base = v;
    else if (home && *home)
        base = std::filesystem::path(home) / "Pictures";
    else
        return {};
    return base / "ovra-balloon";
}

std::filesystem::path picturesFolder() {
    const char* home = std::getenv("HOME");
    const std::filesystem::path config = baseDirFromEnv("XDG_CONFIG_HOME", ".config");
    std::string text;
    if (!config.empty()) {
        std::ifstream f(config / "user-dirs.dirs");
        std::stringstream ss;
        ss << f.rdbuf();
        text = ss.str();
    }
    return picturesFolder(std::getenv("XDG_PICTURES_DIR"), home, text);
}

bool saveScreenshot(SDL_Renderer* r, const std::filesystem::path& folder, std::filesystem::path& saved,
                    std::string& error) {
    if (folder.empty()) return error = "no pictures folder is known (HOME is not set)", false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0)
        return error = std::string("cannot read the window's size: ") + SDL_GetError(), false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return error = std::string("cannot make the picture: ") + SDL_GetError(), false;
    bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (!ok) error = std::string("cannot read the frame: ") + SDL_GetError();
    std::error_code ec;
    if (ok) std::filesystem::create_directories(folder, ec);
    if (ok && ec) ok = false, error = "cannot make " + folder.string() + " (" + ec.message() + ")";
    if (ok) {
        for (int n = 1;; ++n) {
            saved = folder / ("ovra-balloon-" + std::to_string(n) + ".png");
            if (!std::filesystem::exists(saved, ec)) break;
        }
        ok = IMG_SavePNG(s, saved.c_str()) == 0;
        if (!ok) error = "cannot write " + saved.string() + ": " + IMG_GetError();
    }
    SDL_FreeSurface(s);
    return ok;
}

} // namespace engine::sdl
