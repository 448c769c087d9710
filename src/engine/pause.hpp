#pragma once
// Pausing the game: the last complete frame is kept as a picture, every instance but the exempt
// ones is frozen (no events, no drawing), and the picture is drawn blurred under a coloured
// overlay; the blur and the overlay's opacity grow from nothing to full over the fade time.
// Ending the pause unfreezes exactly the instances the pause froze: one that was frozen before
// stays frozen. Instances made while paused are not frozen.
//
// The pause is driven by an instance of its own, never frozen. It draws at `depth`, behind
// everything by default: frozen instances draw nothing anyway, and the exempt ones (the pause
// button and what it shows) must draw over the picture. It ends with its room; a room change
// while paused first unfreezes what it froze.
//
// Sounds are not its business: the game pauses and resumes them itself.
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/display_list.hpp"
#include "engine/geometry.hpp"
#include "engine/instance.hpp"
#include "engine/type_info.hpp"

namespace engine {

class World;

struct PauseOptions {
    double blur = 4; // blur of the picture at full fade-in, in pixels
    bool overlay = true;
    Color overlayColor = colors::black;
    double overlayAlpha = 0.5; // the overlay's opacity at full fade-in
    double fadeFrames = 0;     // frames from nothing to full; 0 = full at once
    double depth = 1e12;       // where the picture draws; the default is behind everything
};

class Pause : public Instance {
    OVRA_OBJECT(Pause, Instance)
public:
    using Exempt = std::function<bool(const Instance&)>;

    // Pauses the world; when it is already paused, returns the running pause unchanged.
    static Pause& begin(World& world, const PauseOptions& options, Exempt exempt = {});
    // Exempts every instance of the listed types (derived types included).
    static Pause& begin(World& world, const PauseOptions& options,
                        std::initializer_list<const TypeInfo*> types);
    // Resumes: unfreezes what the pause froze and drops the picture. Nothing when not paused.
    static void end(World& world);
    static Pause* current(World& world);
    static bool paused(World& world) { return current(world) != nullptr; }

    // How far the fade-in has come, 0 to 1.
    double fade() const;
    double overlayAlpha() const { return options_.overlay ? options_.overlayAlpha * fade() : 0; }
    double blur() const { return options_.blur * fade(); }
    const std::shared_ptr<const DisplayList>& picture() const { return picture_; }
    const PauseOptions& options() const { return options_; }
    // How many instances this pause froze.
    std::size_t frozenCount() const { return frozenIds_.size(); }

    void onBeginStep() override;
    void onRoomEnd() override;
    void onDraw(Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

private:
    void unfreeze();

    PauseOptions options_;
    std::shared_ptr<const DisplayList> picture_;
    std::vector<InstanceId> frozenIds_;
    double t_ = 0;
};

} // namespace engine
