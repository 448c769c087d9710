#pragma once
// The soft card the credits and settings screens put behind their lines, so small print reads
// well over the sky and the clouds: light behind dark print (the credits), deep blue behind white
// print (the settings).
#include "engine/draw.hpp"

namespace game {

enum class CardTone { Light, Deep };

inline void drawMenuCard(engine::Draw& d, double x1, double y1, double x2, double y2,
                         CardTone tone = CardTone::Light) {
    const engine::DrawStateGuard keep(d, engine::DrawStateGuard::kColorAlpha);
    d.setColor(engine::Color{14, 42, 74});
    d.setAlpha(0.18);
    d.roundRect(x1 + 2, y1 + 5, x2 + 2, y2 + 5, 18, false);
    d.setColor(tone == CardTone::Deep ? engine::Color{23, 70, 130} : engine::colors::white);
    d.setAlpha(tone == CardTone::Deep ? 0.72 : 0.6);
    d.roundRect(x1, y1, x2, y2, 18, false);
    d.setColor(engine::colors::white);
    d.setAlpha(0.9);
    d.roundRect(x1, y1, x2, y2, 18, true);
}

} // namespace game
