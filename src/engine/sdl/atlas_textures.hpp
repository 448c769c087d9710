#pragma once
// The atlas pages as renderer textures, filtered linearly. A page becomes a texture the first
// time something is drawn from it, so a frame waits only for the pages it draws; pages of
// sprites that only some screens show (backgrounds, one level's columns: the atlas's on-demand
// pages) are let go again once a few others have been drawn since. Where the renderer can blend
// them so, the pages are uploaded with their colours premultiplied by alpha: filtering then
// mixes a sprite's edge with the clear pixels around it correctly, where plain alpha would
// darken the edge toward the clear pixels' black. (SDL's software renderer cannot; it samples
// the nearest pixel, so the question does not arise there.)
#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/band_shrinker.hpp"
#include "engine/sdl/page_decoder.hpp"
#include "engine/sprite.hpp"
#include "engine/tasks.hpp"

namespace engine::sdl {

struct PageTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;           // the page's own size (texture coordinates are shares of it)
    double texels = 1;          // texture pixels per page pixel: below 1 for a shrunk page
    bool premultiplied = false; // tints must then be premultiplied too
};

// Pages being decoded ahead, by page number (an invalid future: not started).
using PageDecodes = std::vector<std::future<DecodedPage>>;

class AtlasTextures {
public:
    // On-demand pages kept as textures while not drawn, the most recently drawn first: enough
    // for the backgrounds on either side of a transition. Even those go once they have not been
    // drawn for kIdleFrames frames (two seconds at 60 a second): the title's background has no
    // business in memory all through a run.
    static constexpr int kIdlePagesKept = 2;
    static constexpr std::uint64_t kIdleFrames = 120;

    explicit AtlasTextures(SDL_Renderer* r) : renderer_(r) {}
    ~AtlasTextures() { release(); }
    AtlasTextures(const AtlasTextures&) = delete;
    AtlasTextures& operator=(const AtlasTextures&) = delete;

    // Takes the atlas's pages, to be loaded from their files when first drawn; `decoding` holds
    // pages whose decoding has started already (see decodeSharedPages). Loads nothing itself.
    void attach(const SpriteAtlas& atlas, PageDecodes decoding = {});
    // Pages decoded elsewhere (tests, benchmarks): all uploaded at once and kept; takes the
    // surfaces (nullptr = that page failed to decode). False with the first reason one failed.
    bool upload(std::vector<SDL_Surface*> pages, std::string& error);
    void release();

    // The texture of page `i`, loaded now if it is not yet; nullptr if it cannot be (said once).
    const PageTexture* page(int i);
    // Page `i` is not needed for what has been drawn from it so far (a background now on its
    // room-sized picture): an on-demand page goes at once, before the frame reads any other, to
    // be read again should something draw from it later.
    void letGo(int i);
    // The end of a frame: lets go of the on-demand pages beyond kIdlePagesKept not drawn in it,
    // and of those not drawn for kIdleFrames.
    void endFrame();
    // The start of a frame: hands the memory that reading the last frame's pages freed (their
    // bands) back to the system. Done here rather than as each page is read, so that the first
    // frame is on the screen before the time it takes.
    void giveBackWhatReadingFreed();

    // How much of the resolution of a page at the atlas's scale the output needs, 0 to 1 (see
    // BandShrinker; a page of coarser scale is wanted as much sharper, up to whole): pages load
    // shrunk to it from now on, and pages loaded sharper are kept; asking more than the loaded
    // pages have lets them go, to be read again. 1 (the default) keeps every page whole.
    void setResolution(double texels);
    double resolution() const { return resolution_; }
    // The resolution an output of `scale` output pixels a room pixel needs from an atlas drawn at
    // `atlasScale` atlas pixels a room pixel: in eighths, so that a small change of size reads
    // nothing again. 1 when either is not known.
    static double resolutionFor(double scale, double atlasScale);

    // A page whose file is not there yet is no failure but a page to come (the browser fetches
    // the data in after the title): frames draw without it until the file is there. Off: a
    // missing file fails like a damaged one, said once.
    void awaitMissingFiles(bool on) { awaitMissing_ = on; }
    // Pages drawn from whose files have not come yet.
    int awaitedPages() const {
        return static_cast<int>(
            std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.awaiting; }));
    }

    // Where decodeAhead runs its jobs (the window's threads); none: it does nothing.
    void decodeAheadOn(Tasks* tasks) { tasks_ = tasks; }
    // Starts reading the pages flagged in `wanted` (one flag per page) that are not textures
    // yet, each a job of its own and shrunk there to the resolution asked for, so that a frame
    // needing several waits for the slowest of them rather than for all in turn. The window does
    // it for its first frame only: every page read at once holds its pixels until it is on its
    // texture.
    void decodeAhead(const std::vector<char>& wanted);
    // A frame about to draw from the pages flagged in `wanted`: if it lacks any of them (a new
    // room's), every page it does not draw goes first, shared ones too, so that a change of room
    // holds one room's pages at a time and not both rooms' (the menus' page, for one, has no
    // business in memory all through a run). Frames that lack nothing leave the pages to
    // endFrame's rules.
    void makeRoomFor(const std::vector<char>& wanted);

    // Pages that are textures now (for tests and figures).
    int loadedPages() const;
    // Texture pixels per page pixel of page `i` as loaded; 0 when it is not loaded.
    double texelsOf(int i) const { return loaded(i) ? pages_[static_cast<std::size_t>(i)].tex.texels : 0; }
    // Whether page `i` is being read ahead (or has been, and is not a texture yet).
    bool readingAhead(int i) const {
        return i >= 0 && i < static_cast<int>(pages_.size()) &&
               pages_[static_cast<std::size_t>(i)].decoding.valid();
    }
    bool loaded(int i) const {
        return i >= 0 && i < static_cast<int>(pages_.size()) &&
               pages_[static_cast<std::size_t>(i)].tex.texture;
    }

private:
    struct Page {
        std::filesystem::path file; // empty: handed over in memory
        bool onDemand = false;
        bool failed = false;   // not tried again every frame
        bool awaiting = false; // drawn from, and its file not there yet (awaitMissingFiles)
        std::future<DecodedPage> decoding;
        PageTexture tex;
        std::uint64_t lastDrawn = 0;  // frame number
        std::uint64_t lastWanted = 0; // the last frame that said it draws from the page (makeRoomFor)
        double coarseness = 1;        // the atlas's scale over the page's: 2 for a page at half its pixels
    };
    // The resolution page `p` is wanted at: what the output asks of the atlas's scale, more for a
    // page coarser than the atlas, never more than the page has.
    double wanted(const Page& p) const { return std::min(1.0, resolution_ * p.coarseness); }
    bool premultiply();
    bool makeTexture(Page& p, int w, int h, int shrunkW = 0, int shrunkH = 0);
    bool uploadBand(Page& p, SDL_Surface* band, int y, bool premultiplied); // takes the band
    bool finishShrinking(Page& p);
    bool fromDecoded(Page& p, DecodedPage decoded);
    bool fromFile(Page& p, std::string& error);
    void drop(Page& p);

    SDL_Renderer* renderer_;
    std::vector<Page> pages_;
    std::uint64_t frame_ = kIdleFrames + 2;
    int premultiply_ = -1; // whether the renderer blends premultiplied colours; -1 = not asked yet
    bool coarser(const Page& p, const DecodedPage& decoded) const; // shrunk below what is wanted now
    double resolution_ = 1;
    Tasks* tasks_ = nullptr;
    bool awaitMissing_ = false;
    bool readSinceGivenBack_ = false;         // a page read since giveBackWhatReadingFreed() last ran
    std::unique_ptr<BandShrinker> shrinking_; // the page being loaded, when it is shrunk
};

// Whether the shared pages are read ahead with those read first, or when first drawn: the
// browser's first screen is on shared pages of its own, the window's on pages read first (the
// title's own and its background), so the window does not read the menus' page for the title.
enum class SharedPages { ReadAhead, WhenDrawn };
// Starts decoding the pages the atlas reads first (the first screen's) and, unless told otherwise,
// its shared pages (the ones nearly every frame draws from), each a job of its own on `tasks`
// (threads: e.g. while the window opens); `premultiply` as the renderer will want them (the
// window's renderers all do; if one does not, the page is read again).
// `resolution` as the window will want them (see AtlasTextures::resolutionFor): they are shrunk
// while they are read, and read again should the window want them sharper.
PageDecodes decodeSharedPages(const SpriteAtlas& atlas, Tasks& tasks, bool premultiply = true,
                              double resolution = 1, SharedPages shared = SharedPages::ReadAhead);
// The blend mode of premultiplied colours: source plus destination times one minus source alpha.
SDL_BlendMode premultipliedBlend();

} // namespace engine::sdl
