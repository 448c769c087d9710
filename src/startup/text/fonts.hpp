#pragma once
// The game's fonts: three sprite fonts built at start-up from glyph strips of the atlas, and the
// drawn fonts chosen by number; the font selector and outlined text.
#include <array>
#include <memory>
#include <span>
#include <string_view>

#include "engine/draw.hpp"
#include "engine/font.hpp"
#include "engine/world.hpp"

namespace game {

class Game;

// Character strings of the sprite fonts: image N of a strip is character N of its string.
// The score font ends with a second zero (11 images); the large font ends with a space (68
// characters); the small font has the same characters without the space (67).
constexpr std::string_view kScoreFontChars = "01234567890";
constexpr std::string_view kGameFontChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz.,:!? ";
constexpr std::string_view kGameSmallFontChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz.,:!?";

constexpr std::string_view kScoreFontStrip = "spr_font_score";
constexpr std::string_view kGameFontStrip = "spr_font_game";
constexpr std::string_view kGameSmallFontStrip = "spr_font_game_small";

// Drawn fonts by number. There is no font 3.
enum DrawnFont : int {
    kFontStandard = 0,   // most small texts: progress, coin counter, high score, floating messages
    kFontSmallPrint = 1, // credit and link lines, the shop's unlock hint
    kFontTileName = 2,   // level names on the level-select tiles
    kFontSpeech = 4,     // the speech bubble
    kFontHelp = 5,       // the stages' help messages
};

struct DrawnFontSpec {
    int number;
    std::string_view family;
    bool bold;
    double size; // pixels at the 480 × 600 room size
};
std::span<const DrawnFontSpec> drawnFontSpecs();

class GameFonts {
public:
    GameFonts();
    // Builds the three sprite fonts from their strips in the world's atlas. A strip the atlas
    // lacks gives a font without glyphs (it draws and measures as nothing) rather than no font.
    void buildSpriteFonts(engine::World& world);
    void releaseSpriteFonts();

    const engine::Font* score() const { return score_.get(); }
    const engine::Font* game() const { return game_.get(); }
    const engine::Font* gameSmall() const { return gameSmall_.get(); }
    // nullptr for a number the game has no drawn font for.
    const engine::Font* drawn(int number) const;

private:
    std::unique_ptr<engine::Font> score_, game_, gameSmall_;
    std::array<std::unique_ptr<engine::Font>, 6> drawn_;
};

// Makes `font` the current font of all following text drawing and measuring.
void sSetFont(engine::World& world, const engine::Font* font);
// The same with a drawn font by number; an unknown number leaves the current font as it is.
void sSetFont(Game& game, int drawnNumber);

// Draws `text` at (x, y) in the current font and alignment with a one-pixel outline: the outline
// colour at the four neighbours left, right, above and below, then the text in `color` on top.
// Leaves the current colour white, so later drawing that sets no colour of its own is white.
void draw_text_outlined(engine::Draw& d, double x, double y, std::string_view text, engine::Color color,
                        engine::Color outline, double scale = 1);

} // namespace game
