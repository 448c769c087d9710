/*
 * Makes the drawn fonts from a fixed table when the font set is constructed, while the sprite
 * fonts stay null until they are built from a world's atlas strips. Selecting a font puts a bare
 * pointer into the world's draw state, so the font set must outlive that use. Outlined text then
 * draws with whatever font was selected last.
 */
#include "startup/text/fonts.hpp"

#include <string>

#include "startup/game.hpp"

namespace game {

namespace {

// Sizes chosen to read well in the 480 × 600 room: the standard font carries most numbers and
// short lines, the small print fits the credit lines, the tile names fill their tiles.
constexpr std::array<DrawnFontSpec, 5> kDrawnFonts{{
    {kFontStandard, "DejaVu Sans", true, 16},
    {kFontSmallPrint, "DejaVu Sans", false, 12},
    {kFontTileName, "DejaVu Sans", true, 13},
    {kFontSpeech, "DejaVu Sans", false, 13},
    {kFontHelp, "DejaVu Sans", true, 17},
}};

} // namespace

std::span<const DrawnFontSpec> drawnFontSpecs() {
    return kDrawnFonts;
}

GameFonts::GameFonts() {
    // The font number is the slot: the table fills 0, 1, 2, 4 and 5 of six, leaving 3 null. A
    // number above 5 needs a larger array.
    for (const auto& face : kDrawnFonts)
        drawn_[static_cast<std::size_t>(face.number)] =
            engine::Font::drawn(face.number, std::string(face.family), face.bold, face.size);
}

void GameFonts::buildSpriteFonts(engine::World& world) {
    score_ = engine::Font::fromStrip(world.sprite(std::string(kScoreFontStrip)), kScoreFontChars);
    game_ = engine::Font::fromStrip(world.sprite(std::string(kGameFontStrip)), kGameFontChars);
    gameSmall_ = engine::Font::fromStrip(world.sprite(std::string(kGameSmallFontStrip)), kGameSmallFontChars);
}

void GameFonts::releaseSpriteFonts() {
    score_.reset();
    game_.reset();
    gameSmall_.reset();
}

const engine::Font* GameFonts::drawn(int number) const {
    // Checked before the cast, which would turn -1 into a huge index. Number 3 passes and returns
    // its null slot.
    if (number < 0 || number >= static_cast<int>(drawn_.size())) return nullptr;
    return drawn_[static_cast<std::size_t>(number)].get();
}

void sSetFont(engine::World& world, const engine::Font* font) {
    world.drawState().font = font;
}

void sSetFont(Game& game, int drawnNumber) {
    if (const engine::Font* f = game.fonts().drawn(drawnNumber)) sSetFont(game, f);
}

void draw_text_outlined(engine::Draw& d, double x, double y, std::string_view text, engine::Color color,
                        engine::Color outline, double scale) {
    // Offsets stay one pixel at any scale.
    auto line = [&](double tx, double ty) {
        if (scale == 1)
            d.text(tx, ty, text);
        else
            d.textTransformed(tx, ty, text, scale, scale, 0);
    };
    d.setColor(outline);
    line(x - 1, y);
    line(x + 1, y);
    line(x, y - 1);
    line(x, y + 1);
    d.setColor(color);
    line(x, y);
    d.setColor(engine::colors::white);
}

} // namespace game
