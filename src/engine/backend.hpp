#pragma once
// What a backend supplies to run the game on a platform. The window (engine/sdl), the headless
// runner (engine/headless) and the browser page (engine/browser) are the three there are; a
// session (app/session.hpp) hooks a world up to one. A new platform implements this class and writes a loop
// driver that calls the world's runFrame at the room's speed; nothing else in the engine or the game changes.
//
// For every member: the object returned lives as long as the backend, is used on the main thread
// only, and never blocks the caller except where its comment says so. A backend may keep a
// reference to the world it was made for; the session destroys it before that world.
#include <memory>

#include "engine/audio.hpp"
#include "engine/font.hpp"
#include "engine/frame_renderer.hpp"
#include "engine/input_source.hpp"
#include "engine/services.hpp"
#include "engine/sprite.hpp"
#include "engine/storage_flush.hpp"
#include "engine/tasks.hpp"

namespace engine {

class Backend {
public:
    virtual ~Backend() = default;

    // Sound. Answers "is it playing?" as a speaker would, device or not: a loop until it is
    // stopped, a one-shot for its length. Whether a device is there changes what is heard, never
    // what the game is told.
    virtual Audio& audio() = 0;
    // The platform's services (kind of device, network, analytics, ads, leaderboard, web
    // addresses, message boxes). What the platform cannot do is quietly nothing.
    virtual Services& services() = 0;
    // Measures drawn fonts exactly as renderer() draws them, so text lays out alike in a window
    // and in a headless replay of the same session.
    virtual FontMetrics& fontMetrics() = 0;
    // The sprite atlas read from the assets, shared with renderer(); nullptr when there is none
    // (the backend has said why on stderr), and the game then runs without sprites. The first
    // call may wait for a load started when the backend opened; later calls return at once.
    virtual std::shared_ptr<const SpriteAtlas> atlas() = 0;
    // Draws display lists onto the platform's output. A window's draw shows the frame and may
    // wait for the display's vertical blank; nothing else waits.
    virtual FrameRenderer& renderer() = 0;
    // The platform's events as the game's input, polled once a turn of the loop.
    virtual InputSource& input() = 0;
    // Told after every successful write of the settings file (the game calls it through its
    // world), so a platform whose files live in memory first can make the write last.
    virtual StorageFlush& storage() = 0;
    // Where the backend runs its slow work (the font lists, atlas pages, the sound device): on
    // threads, or inline on a platform without them. Jobs handed here must not touch the world.
    virtual Tasks& tasks() = 0;
};

} // namespace engine
