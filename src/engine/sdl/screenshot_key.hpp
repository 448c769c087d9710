#pragma once
// The screenshot key (F12): the frame as drawn, at the window's own resolution, saved as a PNG in
// the player's pictures folder under ovra-balloon/.
#include <SDL.h>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::sdl {

// Where screenshots go: $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of the user-dirs file
// (`userDirs`, its text; "$HOME" in it is the home folder), else ~/Pictures; then ovra-balloon/.
// Empty when none of them is known.
std::filesystem::path picturesFolder(const char* xdgPictures, const char* home, std::string_view userDirs);
// The same from the environment and ~/.config/user-dirs.dirs (or $XDG_CONFIG_HOME's).
std::filesystem::path picturesFolder();

// Reads what `r` has drawn (call it before the present) and writes it into `folder` (made if
// missing) as ovra-balloon-N.png, N the first number not taken. False with a reason otherwise.
bool saveScreenshot(SDL_Renderer* r, const std::filesystem::path& folder, std::filesystem::path& saved,
                    std::string& error);

} // namespace engine::sdl
