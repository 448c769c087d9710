#pragma once
// The sprite list (assets/sprites/sprites.txt): one sprite a line,
//   name  svg-path  frames  size=WxH  [origin=X,Y|center]  [mask=L,T,R,B|full|auto]  [page=own|GROUP]
//         [load=first] [contact=ink|ink-in-mask|box] [$var=value ...]
// Sizes, origins and masks are logical (room) pixels; the mask is relative to the sprite's top-left,
// left/top inclusive, right/bottom exclusive.
#include <string>
#include <vector>

#include "atlas/svg_template.hpp"

namespace tools::atlas {

enum class MaskMode { Given, Full, Auto };
enum class ContactMode { Ink, InkInMask, Box };

struct SpriteDef {
    std::string name;
    std::string path; // relative to the sprites folder; may hold %d (frame index from 0)
    int frames = 1;
    int width = 0, height = 0;
    double originX = 0, originY = 0;
    MaskMode maskMode = MaskMode::Full;
    double mask[4] = {0, 0, 0, 0};
    // page=own or page=GROUP: the sprite's frames go onto pages of their own (shared with the other
    // sprites of the same group), which the game loads when it first draws one of them, instead of
    // the shared pages it loads at start-up. Empty = the shared pages.
    std::string pageGroup;
    // load=first: those pages are read while the game's window opens, like the shared ones, because
    // the first screen draws from them (the title's background); still let go like any group's.
    bool loadFirst = false;
    // contact=ink (the default): each frame gets a contact mask from its ink (see contactBits);
    // contact=ink-in-mask: from the ink inside the mask rectangle only (a hoop flown through,
    // whose sides pass in front of and behind what flies through it);
    // contact=box: none, the mask rectangle is all there is (backgrounds, which touch nothing).
    ContactMode contact = ContactMode::Ink;
    TemplateVars vars;  // the line's $name=value settings
    std::string source; // "sprites.txt:12" for messages
};

// Parses the list. Throws ToolError "file:line: ..." for a bad line or a repeated name.
std::vector<SpriteDef> parseSpriteList(const std::string& file);

// The SVG file of one frame: the path with %d replaced by the frame index, if it has one.
std::string framePath(const SpriteDef& def, int frame);

} // namespace tools::atlas
