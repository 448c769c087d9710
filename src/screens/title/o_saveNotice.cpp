/*
 * Takes queued messages from the save store one at a time and shows each as a card that fades in,
 * holds and fades out. Both onCreate and onStep go through takeNext, which moves the front message
 * into text and restarts age; once the queue is empty the object destroys itself. Drawing only
 * reads text and age, so the timing rests on onStep.
 */
#include "screens/title/o_saveNotice.hpp"

#include <algorithm>

#include "engine/draw.hpp"
#include "save/settings_file.hpp"
#include "startup/text/fonts.hpp"

namespace game {

namespace {
constexpr engine::Color kInk{20, 40, 80}; // the title's dark blue, on a nearly white card
}

void o_saveNotice::onCreate() {
    depth = kDepth;
    if (!takeNext()) destroy();
}

bool o_saveNotice::takeNext() {
    // A reference, so the erase below takes the notice out of the store's own list.
    std::vector<std::string>& waiting = game().saves().notices();
    if (waiting.empty()) return false;
    text = std::move(waiting.front());
    waiting.erase(waiting.begin());
    age = 0;
    return true;
}

void o_saveNotice::onStep() {
    if (++age < kFadeIn + kShown + kFadeOut) return;
    if (!takeNext()) destroy();
}

void o_saveNotice::onDraw(engine::Draw& d) {
    const engine::DrawStateGuard keep(d);
    // Age 5 gives 0.5, age 100 gives 1, and age 320 gives 1 - 10 / 15, about 0.33.
    const double fade = age < kFadeIn             ? static_cast<double>(age) / kFadeIn
                        : age >= kFadeIn + kShown ? 1 - static_cast<double>(age - kFadeIn - kShown) / kFadeOut
                                                  : 1.0;
    const double alpha = std::clamp(fade, 0.0, 1.0);
    sSetFont(game(), kFontSpeech);
    const double inner = kWidth - 2 * kPadding;
    // The card fits the text as it wraps.
    const double lines = static_cast<double>(d.measure().wrap(d.font(), text, inner).size());
    const double lineHeight = d.textHeight("Ag");
    const double height = lines * lineHeight + 2 * kPadding;
    const double left = (world().roomWidth() - kWidth) / 2, right = left + kWidth, bottom = kTop + height;

    d.setColor(engine::Color{14, 42, 74});
    d.setAlpha(0.2 * alpha);
    d.roundRect(left + 2, kTop + 4, right + 2, bottom + 4, 14, false);
    d.setColor(engine::colors::white);
    d.setAlpha(0.94 * alpha);
    d.roundRect(left, kTop, right, bottom, 14, false);
    d.setColor(engine::Color{232, 92, 60}); // a warm edge: something the player should know
    d.setAlpha(alpha);
    d.roundRect(left, kTop, right, bottom, 14, true);
    d.setColor(kInk);
    d.setHalign(engine::HAlign::Center);
    d.setValign(engine::VAlign::Top);
    d.textExt(world().roomWidth() / 2, kTop + kPadding, text, -1, inner);
}

void o_saveNotice::describe(nlohmann::ordered_json& out) const {
    out["text"] = text;
    out["age"] = age;
}

} // namespace game
