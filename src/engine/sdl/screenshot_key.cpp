/*
 * Turns the renderer's current pixels into a numbered PNG. The picturesFolder() without arguments
 * gathers the environment and the text of user-dirs.dirs and passes them to the other overload,
 * which works from its arguments alone. saveScreenshot() reads the frame into a surface, makes the
 * folder, then lets savePng() claim a name and encode into it. The first step that fails leaves
 * its reason in `error`, and the later ones are skipped.
 */
#include "engine/sdl/screenshot_key.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/base_dirs.hpp"
#include "engine/sdl/image_library.hpp"

namespace engine::sdl {

namespace {

// The value of the XDG_PICTURES_DIR="..." line, "$HOME" replaced; empty when there is none.
std::string fromUserDirs(std::string_view text, const char* home) {
    std::istringstream in{std::string(text)};
    std::string line;
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        // The key must be the first thing after any blanks, so a line commented out with # does
        // not match.
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) continue;
        std::string v = line.substr(start + kKey.size());
        while (!v.empty() && (v.back() == '\r' || v.back() == ' '))
            v.pop_back();
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // The five characters of "$HOME" are swapped for the home folder: with home "/h",
        // "$HOME/Shots" becomes "/h/Shots".
        if (v.rfind("$HOME", 0) == 0) {
            if (!home || !*home) return {};
            v = std::string(home) + v.substr(5);
        }
        // The first matching line decides; a relative path counts as no setting, and the caller
        // falls back to Pictures under home.
        return v.empty() || v.front() != '/' ? std::string() : v;
    }
    return {};
}

// Saves `s` as the first free "ovra-balloon-N.png" of `folder`. Each name is made afresh
// (O_CREAT | O_EXCL | O_NOFOLLOW): a name that is taken, by a picture or by a link (even one that
// points nowhere), is passed over, so nothing is ever written through a link planted there.
bool savePng(SDL_Surface* s, const std::filesystem::path& folder, std::filesystem::path& saved,
             std::string& error) {
    constexpr int kMostPictures = 100000;
    int fd = -1;
    for (int n = 1; n <= kMostPictures && fd < 0; ++n) {
        saved = folder / ("ovra-balloon-" + std::to_string(n) + ".png");
        fd = ::open(saved.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a taken name moves on to the next number; another error, such as a folder that
        // refuses writing, ends the search at once.
        if (fd < 0 && errno != EEXIST)
            return error = "cannot make " + saved.string() + " (" + std::strerror(errno) + ")", false;
    }
    if (fd < 0) return error = "no free picture name in " + folder.string(), false;
    FILE* file = ::fdopen(fd, "wb");
    // SDL_TRUE hands `file` to the stream, so closing the stream closes the file and its
    // descriptor too.
    SDL_RWops* rw = file ? SDL_RWFromFP(file, SDL_TRUE) : nullptr;
    if (!rw) {
        error = "cannot write " + saved.string() + ": " + SDL_GetError();
        // Once fdopen succeeds the FILE owns the descriptor, so exactly one of the two is closed;
        // the empty file made above is then removed.
        file ? std::fclose(file) : ::close(fd);
        ::unlink(saved.c_str());
        return false;
    }
    const ImageLibrary* image = ImageLibrary::get();
    if (!image || image->savePngRw(s, rw, 1) != 0) { // closes the file either way
        // Without the library the save call never ran, so the stream is still open here.
        if (!image) SDL_RWclose(rw);
        error = "cannot write " + saved.string() + ": " + SDL_GetError();
        ::unlink(saved.c_str());
        return false;
    }
    return true;
}

} // namespace

std::filesystem::path picturesFolder(const char* xdgPictures, const char* home, std::string_view userDirs) {
    std::filesystem::path base;
    // A relative value is passed over like an unset one.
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
    // A file that cannot be opened leaves `text` empty, which reads as having no setting.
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
    // From here failures go through `ok` rather than returning, so the surface is freed on every
    // path.
    bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (!ok) error = std::string("cannot read the frame: ") + SDL_GetError();
    std::error_code ec;
    if (ok) std::filesystem::create_directories(folder, ec);
    if (ok && ec) ok = false, error = "cannot make " + folder.string() + " (" + ec.message() + ")";
    if (ok) ok = savePng(s, folder, saved, error);
    SDL_FreeSurface(s);
    return ok;
}

} // namespace engine::sdl
