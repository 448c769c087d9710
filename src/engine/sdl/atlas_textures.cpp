/*
 * Keeps atlas pages as SDL textures, loaded when first drawn from and dropped when idle. Attaching
 * only records the files and any decodes already started; page() later makes the texture from a
 * decode or straight from the file. Both ways run through makeTexture, then uploadBand for each
 * band, then finishShrinking, and they share one shrinker, so only one page can be loading at a
 * time. A frame counter stamps pages as wanted or drawn; endFrame compares those stamps before
 * moving the counter on, so makeRoomFor and page() belong before it in a frame.
 */
#include "engine/sdl/atlas_textures.hpp"

#include <algorithm>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::sdl {

// The source colour factor is one because the colours already carry their alpha; multiplying by it
// again would darken every half-clear pixel.
SDL_BlendMode premultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

namespace {
// Hands the memory freed since back to the system. A page is read in bands of a few hundred
// kilobytes each, freed as soon as they are on the texture; the allocator keeps such blocks for
// later instead of returning them, and a page's worth would stay counted against the game.
void giveBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Finds out by trying the mode on a throwaway 1x1 texture. Failing to create that texture counts
// as no.
bool canBlendPremultiplied(SDL_Renderer* r) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!t) return false;
    const bool ok = SDL_SetTextureBlendMode(t, premultipliedBlend()) == 0;
    SDL_DestroyTexture(t);
    return ok;
}
} // namespace

// The result has one slot for each page, and a page not chosen keeps an invalid future. The
// resolution is worked out as wanted() does it: with 0.5 asked for, an atlas scale of 2 and a page
// scale of 1, the page is decoded whole.
PageDecodes decodeSharedPages(const SpriteAtlas& atlas, Tasks& tasks, bool premultiply, double resolution,
                              SharedPages shared) {
    PageDecodes out(atlas.pages().size());
    for (std::size_t i = 0; i < out.size(); ++i)
        if ((shared == SharedPages::ReadAhead && !atlas.onDemand(static_cast<int>(i))) ||
            atlas.readFirst(static_cast<int>(i)))
            out[i] = tasks.run([file = atlas.pages()[i], premultiply,
                                resolution = std::min(1.0, resolution * atlas.scale() /
                                                               atlas.pageScale(static_cast<int>(i)))] {
                return decodePage(file, premultiply, resolution);
            });
    return out;
}

void AtlasTextures::attach(const SpriteAtlas& atlas, PageDecodes decoding) {
    release();
    pages_.resize(atlas.pages().size());
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        pages_[i].file = atlas.pages()[i];
        pages_[i].onDemand = atlas.onDemand(static_cast<int>(i));
        pages_[i].coarseness = atlas.scale() / atlas.pageScale(static_cast<int>(i));
        // The list may be shorter than the page count, or empty; pages beyond it are simply read
        // when drawn.
        if (i < decoding.size()) pages_[i].decoding = std::move(decoding[i]);
    }
}

bool AtlasTextures::upload(std::vector<SDL_Surface*> pages, std::string& error) {
    release();
    bool ok = true;
    for (SDL_Surface* s : pages) {
        // The file stays empty, which marks the page as impossible to read again; the code that
        // drops pages to save memory or sharpen them checks for that.
        pages_.emplace_back();
        SDL_Surface* rgba = s && s->format->format != SDL_PIXELFORMAT_RGBA32
                                ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)
                                : s;
        // A converted copy replaces the surface, so the first one is freed here. Otherwise both
        // names mean the same surface, which passes on to the DecodedPage.
        if (rgba != s) SDL_FreeSurface(s);
        if (!fromDecoded(pages_.back(), DecodedPage(rgba)) && ok) {
            ok = false;
            error = std::string("cannot upload an atlas page: ") + SDL_GetError();
        }
    }
    return ok;
}

void AtlasTextures::release() {
    for (auto& p : pages_) {
        drop(p);
        if (p.decoding.valid()) p.decoding.get(); // waits for the thread; the page goes with it
    }
    pages_.clear();
}

void AtlasTextures::drop(Page& p) {
    if (p.tex.texture) SDL_DestroyTexture(p.tex.texture);
    p.tex = {};
}

bool AtlasTextures::premultiply() {
    // Asked once and remembered, since the probe creates a texture.
    if (premultiply_ < 0) premultiply_ = canBlendPremultiplied(renderer_) ? 1 : 0;
    return premultiply_ == 1;
}

bool AtlasTextures::makeTexture(Page& p, int w, int h, int shrunkW, int shrunkH) {
    drop(p);
    // A load that broke off may have left its shrinker behind, and uploadBand would send this
    // page's bands through it.
    shrinking_.reset();
    int tw = w, th = h;
    if (shrunkW > 0 && shrunkH > 0) { // shrunk already while it was read
        tw = shrunkW, th = shrunkH;
    } else if (const double r = wanted(p); r < 1) {
        // Rounded, but never below one pixel: a page 1001 wide at 0.5 becomes 501.
        tw = std::max(1, static_cast<int>(std::lround(w * r)));
        th = std::max(1, static_cast<int>(std::lround(h * r)));
        if (tw < w || th < h) shrinking_ = std::make_unique<BandShrinker>(w, h, tw, th);
    }
    p.tex.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tw, th);
    if (!p.tex.texture) return false;
    // The page's full size even when the texture is smaller, so texture coordinates do not depend
    // on the shrinking; texels holds the real ratio.
    p.tex.w = w;
    p.tex.h = h;
    p.tex.texels = static_cast<double>(tw) / w;
    p.tex.premultiplied = premultiply();
    SDL_SetTextureBlendMode(p.tex.texture, p.tex.premultiplied ? premultipliedBlend() : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(p.tex.texture, SDL_ScaleModeLinear);
    return true;
}

// Each band is let go as soon as it is on the texture: held whole beside its texture, a page
// would cost twice its memory while it loads. A shrunk page goes on in the shrinker's rows.
bool AtlasTextures::uploadBand(Page& p, SDL_Surface* band, int y, bool premultiplied) {
    // Done in place, as the band is freed below anyway. The opposite case, premultiplied pixels
    // for a renderer that wants them plain, is not undone here: page() reads such a page again.
    if (p.tex.premultiplied && !premultiplied)
        SDL_PremultiplyAlpha(band->w, band->h, band->format->format, band->pixels, band->pitch,
                             band->format->format, band->pixels, band->pitch);
    bool ok = true;
    if (shrinking_) {
        // The shrinker says which output rows it has ready, so the band's own y is not used on
        // this path.
        shrinking_->feed(band, [&](const std::uint8_t* rows, int pitch, int at, int count) {
            const SDL_Rect r{0, at, shrinking_->outWidth(), count};
            ok = SDL_UpdateTexture(p.tex.texture, &r, rows, pitch) == 0 && ok;
        });
    } else {
        const SDL_Rect rows{0, y, band->w, band->h};
        ok = SDL_UpdateTexture(p.tex.texture, &rows, band->pixels, band->pitch) == 0;
    }
    // Freed whether or not the upload worked; callers must not touch the band afterwards.
    SDL_FreeSurface(band);
    return ok;
}

bool AtlasTextures::finishShrinking(Page& p) {
    if (!shrinking_) return true;
    bool ok = true;
    // Sends the rows that come out only once the last band is in. The shrinker is reset after
    // this, not before, because the callback still asks it for its width.
    shrinking_->finish([&](const std::uint8_t* rows, int pitch, int at, int count) {
        const SDL_Rect r{0, at, shrinking_->outWidth(), count};
        ok = SDL_UpdateTexture(p.tex.texture, &r, rows, pitch) == 0 && ok;
    });
    shrinking_.reset();
    return ok;
}

double AtlasTextures::resolutionFor(double scale, double atlasScale) {
    // Written as a negated comparison so that NaN ends up here too.
    if (!(scale > 0) || !(atlasScale > 0)) return 1;
    // A scale of 1.3 on an atlas scale of 2 gives 0.65, or 5.2 eighths, which goes up to 6 and
    // returns 0.75. The tiny subtraction keeps a ratio that rounding left just above an eighth
    // from going up a whole step.
    return std::clamp(std::ceil(scale / atlasScale * 8 - 1e-9) / 8, 0.05, 1.0);
}

void AtlasTextures::setResolution(double texels) {
    texels = std::clamp(texels, 0.05, 1.0);
    if (texels == resolution_) return;
    const bool sharper = texels > resolution_;
    resolution_ = texels;
    // Decodes still under way are left alone in either case; page() checks them with coarser()
    // when it collects them.
    if (!sharper) return;
    for (auto& p : pages_) // too coarse now: read again when next drawn
        if (p.tex.texture && p.tex.texels < wanted(p) - 1e-9 && !p.file.empty()) drop(p);
}

bool AtlasTextures::coarser(const Page& p, const DecodedPage& decoded) const {
    if (decoded.pageW <= decoded.w && decoded.pageH <= decoded.h) return false; // whole
    // Rounds as makeTexture does, so a page shrunk to exactly the wanted size passes. For a page
    // 2048 wide wanted at 0.5, 1024 is enough and 768 is too coarse.
    const double r = wanted(p);
    if (r >= 1) return true;
    return decoded.w < std::max(1L, std::lround(decoded.pageW * r)) ||
           decoded.h < std::max(1L, std::lround(decoded.pageH * r));
}

bool AtlasTextures::fromDecoded(Page& p, DecodedPage decoded) {
    const bool shrunk = decoded.pageW > decoded.w || decoded.pageH > decoded.h;
    if (!decoded.ok() || !(shrunk ? makeTexture(p, decoded.pageW, decoded.pageH, decoded.w, decoded.h)
                                  : makeTexture(p, decoded.w, decoded.h))) {
        drop(p);
        p.failed = true;
        return false;
    }
    bool ok = true;
    // uploadBand frees each surface, so the decoded page must no longer list them.
    auto bands = std::move(decoded.bands);
    decoded.bands.clear();
    // The upload stands before "&& ok" so that it runs for the remaining bands after a failure
    // too; the other order would skip them and leak their surfaces.
    for (auto& [band, y] : bands)
        ok = uploadBand(p, band, y, decoded.premultiplied) && ok;
    ok = finishShrinking(p) && ok;
    if (!ok) {
        drop(p);
        p.failed = true;
    }
    return ok;
}

bool AtlasTextures::fromFile(Page& p, std::string& error) {
    bool ok = true;
    // The size callback must run before the first band, as it creates the texture and the shrinker
    // that bands go to. Bands are passed as premultiplied because they were already read the way
    // the renderer wants them, so uploadBand has nothing to convert.
    const bool read = readPage(
        p.file, premultiply(), [&](int w, int h) { return makeTexture(p, w, h); },
        [&](SDL_Surface* band, int y) { ok = uploadBand(p, band, y, true) && ok; }, error);
    ok = finishShrinking(p) && ok;
    if (!read || !ok) {
        // A failed read has filled in its own message; if the read went through, the failure was
        // SDL's.
        if (read) error = SDL_GetError();
        drop(p);
        p.failed = true;
        return false;
    }
    return true;
}

void AtlasTextures::decodeAhead(const std::vector<char>& flags) {
    if (!tasks_) return;
    const bool pre = premultiply();
    const std::size_t n = std::min(flags.size(), pages_.size());
    for (std::size_t i = 0; i < n; ++i) {
        Page& p = pages_[i];
        if (!flags[i] || p.tex.texture || p.failed || p.decoding.valid() || p.file.empty()) continue;
        // The job gets copies of all it needs, so it does not touch the page list from another
        // thread.
        p.decoding = tasks_->run(
            [file = p.file, pre, resolution = wanted(p)] { return decodePage(file, pre, resolution); });
    }
    // The shared pages, decoding since the window opened, go onto their textures while the
    // others are still being read.
    for (std::size_t i = 0; i < n; ++i)
        if (flags[i] && !pages_[i].onDemand) page(static_cast<int>(i));
}

void AtlasTextures::letGo(int i) {
    if (i < 0 || i >= static_cast<int>(pages_.size())) return;
    Page& p = pages_[static_cast<std::size_t>(i)];
    // Dropping a page without a file would lose it for good.
    if (!p.onDemand || !p.tex.texture || p.file.empty()) return;
    drop(p);
    giveBackFreedMemory();
}

void AtlasTextures::makeRoomFor(const std::vector<char>& flags) {
    const auto drawn = [&flags](std::size_t i) { return i < flags.size() && flags[i]; };
    // Stamped even when nothing is lacking, since endFrame uses it to spare decodes this frame
    // asked for.
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (drawn(i)) pages_[i].lastWanted = frame_;
    bool lacking = false;
    // Failed and awaited pages do not count: they stay without a texture, and would otherwise make
    // every frame throw out the pages it does not draw.
    for (std::size_t i = 0; i < pages_.size() && !lacking; ++i)
        lacking = drawn(i) && !pages_[i].tex.texture && !pages_[i].failed && !pages_[i].awaiting;
    if (!lacking) return;
    bool dropped = false;
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (!drawn(i) && pages_[i].tex.texture && !pages_[i].file.empty()) {
            drop(pages_[i]);
            dropped = true;
        }
    if (dropped) giveBackFreedMemory();
}

void AtlasTextures::giveBackWhatReadingFreed() {
    if (!readSinceGivenBack_) return;
    readSinceGivenBack_ = false;
    giveBackFreedMemory();
}

const PageTexture* AtlasTextures::page(int i) {
    if (i < 0 || i >= static_cast<int>(pages_.size())) return nullptr;
    Page& p = pages_[static_cast<std::size_t>(i)];
    // Stamped before loading, so a page still being waited for counts as drawn as well.
    p.lastDrawn = frame_;
    if (!p.tex.texture && !p.failed && awaitMissing_ && !p.file.empty()) {
        // Checked again at each call until the file is there, which also clears the flag.
        p.awaiting = !std::filesystem::exists(p.file);
        if (p.awaiting) {
            p.decoding = {}; // read before the file came: nothing
            return nullptr;
        }
    }
    if (!p.tex.texture && !p.failed) {
        bool ok = false;
        std::string error;
        if (p.decoding.valid()) {
            // Waits if the job is still running, and leaves the future invalid so the decode is
            // used only once.
            DecodedPage decoded = p.decoding.get();
            error = decoded.error;
            // Decoded with its colours otherwise than this renderer wants them, or shrunk more than
            // it wants them: read it again.
            if (decoded.ok() && ((decoded.premultiplied && !premultiply()) || coarser(p, decoded)))
                decoded = {};
            // An empty result, whether rejected above or failed in the job, falls back to reading
            // the file here.
            ok = decoded.ok() ? fromDecoded(p, std::move(decoded)) : fromFile(p, error);
        } else {
            ok = fromFile(p, error);
        }
        if (!ok)
            SDL_Log("ovra-balloon: cannot load the atlas page %s: %s", p.file.c_str(),
                    error.empty() ? SDL_GetError() : error.c_str());
        readSinceGivenBack_ = true;
    }
    return p.tex.texture ? &p.tex : nullptr;
}

void AtlasTextures::endFrame() {
    std::vector<Page*> idle;
    for (auto& p : pages_) {
        if (p.onDemand && p.tex.texture && p.lastDrawn != frame_) idle.push_back(&p);
        // An on-demand page read ahead for a frame that neither wanted nor drew it (a first screen
        // other than the one foreseen) is not held decoded until some screen does.
        if (p.onDemand && !p.tex.texture && p.decoding.valid() && p.lastDrawn != frame_ &&
            p.lastWanted != frame_)
            p.decoding = {};
    }
    // Most recently drawn first, so the index below is the page's rank. Of pages last drawn 3, 50
    // and 70 frames ago the third goes; one last drawn 121 frames ago goes whatever its rank.
    std::sort(idle.begin(), idle.end(),
              [](const Page* a, const Page* b) { return a->lastDrawn > b->lastDrawn; });
    bool dropped = false;
    for (std::size_t k = 0; k < idle.size(); ++k)
        if (k >= static_cast<std::size_t>(kIdlePagesKept) || frame_ - idle[k]->lastDrawn > kIdleFrames) {
            drop(*idle[k]);
            dropped = true;
        }
    if (dropped) giveBackFreedMemory();
    // Last, because the comparisons above need the number this frame's pages were stamped with.
    ++frame_;
}

int AtlasTextures::loadedPages() const {
    return static_cast<int>(
        std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.tex.texture != nullptr; }));
}

} // namespace engine::sdl
