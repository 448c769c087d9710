#pragma once
// What the page offers the browser backend: lasting storage for the settings folder (web/module.js,
// part of the module), fullscreen and a word when the first frame is on the canvas (the game's
// page, web/page.js: without it these do nothing), the network's state, new tabs, alerts.
#include <string_view>

namespace engine::browser::page {

// Copies the settings folder from the page's memory to IndexedDB (asynchronously; writes that
// come while one copy is under way are folded into the next). Once storage has failed, the page
// has said so and this does nothing.
void flushStorage();
// Fullscreen on or off for the page's stage (canvas and letterbox).
void toggleFullscreen();
// Whether the page is fullscreen now.
bool fullscreen();
// The browser's idea of being online.
bool online();
// Opens an address in a new tab, with no way back to this page.
void openUrl(std::string_view url);
// A message the player must close.
void alert(std::string_view text);
// The first frame is on the canvas: the page drops its loading bar and notes the time.
void firstFrameShown();
// The data packs that come after the first download (web/module.js): whether pack `name` is in
// the file system now (true on a page that streams nothing), and a wish to have it next (`now`:
// before anything else, a screen waits on it).
bool packReady(std::string_view name);
void wantPack(std::string_view name, bool now);
// The small loading cue over the canvas, while a screen waits on its data.
void showWaiting(bool on);
// A replay is watched (on) or is over: while it is, the browser's back button leaves it (the page
// keeps a step of its history for it and calls ovra_page_back) instead of leaving the page.
void watching(bool on);

} // namespace engine::browser::page
