#include "engine/sdl/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/font.hpp"
#include "engine/sdl/shape_mesh.hpp"
#include "engine/sdl/ttf_fonts.hpp"

namespace engine::sdl {

namespace {
SDL_Color tint(Color c, double alpha) {
    const auto a = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    return SDL_Color{c.r, c.g, c.b, a};
}

// The tint of a premultiplied texture carries its alpha in its colour as well.
SDL_Color tint(Color c, double alpha, bool premultiplied) {
    SDL_Color t = tint(c, alpha);
    if (premultiplied) {
        t.r = static_cast<Uint8>((t.r * t.a + 127) / 255);
        t.g = static_cast<Uint8>((t.g * t.a + 127) / 255);
        t.b = static_cast<Uint8>((t.b * t.a + 127) / 255);
    }
    return t;
}

SDL_Rect roomRect(const Letterbox& box) {
    const int x = static_cast<int>(box.offsetX), y = static_cast<int>(box.offsetY);
    return SDL_Rect{x, y, static_cast<int>(std::lround(box.toOutputX(box.roomW))) - x,
                    static_cast<int>(std::lround(box.toOutputY(box.roomH))) - y};
}
} // namespace

Renderer::~Renderer() {
    dropBackdrop();
}

Renderer::Renderer(SDL_Renderer* r, TtfFonts& fonts)
    : r_(r), fonts_(fonts), atlas_(r), texts_(r, fonts),
      pictures_(r, [this](const DisplayList& l, const Letterbox& b) { drawList(l, b, 1); }), batch_(r) {
    // Still pieces go into the background's picture on the window's GPU renderer. Not on SDL's
    // software renderer (the headless screenshots draw each frame once: nothing to save), nor in
    // the page, whose WebGL draws a canvas the picture has not been held against pixel for pixel.
    SDL_RendererInfo info{};
    gpu_ = foldStill_ = SDL_GetRendererInfo(r, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
#ifdef __EMSCRIPTEN__
    foldStill_ = false;
#endif
}

bool Renderer::loadAtlas(const SpriteAtlas& atlas, std::string& error, PageDecodes decoding) {
    atlas_.attach(atlas, std::move(decoding));
    atlasScale_ = atlas.scale();
    if (awaitMissing_) return true; // pages still to come are no error (awaitMissingPages)
    for (const auto& file : atlas.pages())
        if (std::error_code ec; !std::filesystem::exists(file, ec)) {
            error = "no atlas page " + file.string();
            return false;
        }
    return true;
}

void Renderer::render(const DisplayList& list, int outW, int outH, int roomW, int roomH,
                      double stepFraction) {
    atlas_.giveBackWhatReadingFreed();
    roomW_ = roomW;
    roomH_ = roomH;
    box_ = Letterbox::fit(outW, outH, roomW, roomH);
    if (shrinkPages_ && atlasScale_ > 0)
        atlas_.setResolution(AtlasTextures::resolutionFor(box_.scale, atlasScale_));
    const SDL_Rect room = roomRect(box_);
    roomIsOutput_ = room.x <= 0 && room.y <= 0 && room.x + room.w >= outW && room.y + room.h >= outH;
    // What of the frame stands still over its background, and whether the background's picture
    // holds it already (only where the room is the whole output: there the picture's pixels are
    // the output's, pixel for pixel).
    StillLayer::Choice still = StillLayer::Choice::Nothing;
    if (foldStill_ && roomIsOutput_ && !list.cmds.empty() &&
        backdropShows(atMoment(list.cmds.front(), stepFraction), box_)) {
        boxes_.clear();
        for (std::size_t i = 1; i < list.cmds.size(); ++i)
            boxes_.push_back(outputBox(atMoment(list.cmds[i], stepFraction), box_));
        still = still_.frame(list, 1, boxes_, backdrop_.composed, held_);
        if (still == StillLayer::Choice::GiveUp) plainBackdrop();
    }
    // The pages this frame draws from (not the background's, when its room-sized picture is made
    // already). A frame that lacks some (a new room) lets the others go before reading them.
    pagesWanted_.assign(pagesWanted_.size(), 0);
    const bool shown = !list.cmds.empty() && backdropShows(atMoment(list.cmds.front(), stepFraction), box_);
    markPagesDrawn(list, shown ? 1 : 0, 0);
    atlas_.makeRoomFor(pagesWanted_);
    // The first frame's pages are read side by side (the shared ones started when the window opened).
    const bool firstFrame = !drawnAny_;
    if (firstFrame) atlas_.decodeAhead(pagesWanted_);
    drawnAny_ = true;
    // Pictures are drawn into textures of their own first: switching targets in the middle of
    // the frame would cut its batches apart.
    preparePictures(list, box_.scale, 0);
    const bool backdrop =
        !list.cmds.empty() && prepareBackdrop(atMoment(list.cmds.front(), stepFraction), box_, !firstFrame);
    if (!backdrop) dropBackdrop();
    const bool folded = backdrop && (still == StillLayer::Choice::Keep ||
                                     (still == StillLayer::Choice::Make && composeStill(list, stepFraction)));
    stillHeld_ = folded ? static_cast<std::size_t>(std::count(held_.begin(), held_.end(), 1)) : 0;
    SDL_RenderSetClipRect(r_, nullptr);
    // The bars' colour under the room, unless the room fills the output and its background
    // covers all of it.
    if (!backdrop || !roomIsOutput_) {
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r_, bars_.r, bars_.g, bars_.b, 255);
        SDL_RenderClear(r_);
    }
    if (backdrop) SDL_RenderCopy(r_, backdrop_.texture, nullptr, &room);
    drawList(list, box_, stepFraction, backdrop ? 1 : 0, true, roomIsOutput_, folded ? &held_ : nullptr);
    SDL_RenderSetClipRect(r_, nullptr);
    pictures_.endFrame();
    texts_.trim();
    atlas_.endFrame();
}

void Renderer::markPagesDrawn(const DisplayList& list, std::size_t first, int depth) {
    if (depth > 4) return; // as deep as preparePictures goes
    const auto mark = [this](const Sprite s, int frame) {
        if (frame < 0 || frame >= s->frameCount()) return;
        const auto page = static_cast<std::size_t>(s->frames[static_cast<std::size_t>(frame)].page);
        if (page >= pagesWanted_.size()) pagesWanted_.resize(page + 1, 0);
        pagesWanted_[page] = 1;
    };
    for (std::size_t i = first; i < list.cmds.size(); ++i) {
        const DrawCmd& c = list.cmds[i];
        if (c.kind == DrawKind::Sprite && c.sprite) {
            mark(c.sprite, c.frame);
        } else if (c.kind == DrawKind::Text && c.font && c.font->isSprite() && c.font->strip()) {
            for (char ch : c.text)
                mark(c.font->strip(), c.font->glyphFrame(static_cast<unsigned char>(ch)));
        } else if (const auto& pic = list.pictureHandle(c)) {
            markPagesDrawn(*pic, 0, depth + 1);
        }
    }
}

void Renderer::preparePictures(const DisplayList& list, double scale, int depth) {
    if (depth > 4) return; // a picture of a picture of ... is cut off rather than recursing forever
    for (const DrawCmd& c : list.cmds) {
        const auto& pic = list.pictureHandle(c);
        if (!pic) continue;
        preparePictures(*pic, scale, depth + 1);
        pictures_.get(pic, roomW_, roomH_, scale, c.blur);
    }
}

// Whether the command draws an opaque picture over the whole room (a background): then the room's
// clear colour would be drawn only to be covered.
bool Renderer::coversRoom(const DrawCmd& c, const Letterbox& box) {
    if (c.kind != DrawKind::Sprite || !c.sprite || c.frame < 0 || c.frame >= c.sprite->frameCount())
        return false;
    const SpriteFrame& f = c.sprite->frames[static_cast<std::size_t>(c.frame)];
    const PageTexture* page = atlas_.page(f.page);
    if (!page || !drawsOpaque(c, f, box, page->texels)) return false;
    const Rect kept = c.sprite->keptRect(f);
    const double left = c.x + (kept.left - c.sprite->originX) * c.xscale;
    const double right = c.x + (kept.right - c.sprite->originX) * c.xscale;
    const double top = c.y + (kept.top - c.sprite->originY) * c.yscale;
    const double bottom = c.y + (kept.bottom - c.sprite->originY) * c.yscale;
    return left <= 0 && top <= 0 && right >= box.roomW && bottom >= box.roomH;
}

// An opaque frame drawn whole and upright, not enlarged beyond its page's pixels, replaces what is
// under it: it is drawn without blending, which costs the renderer far less on a large picture.
// (Enlarged, the filtering at its edges would mix in the clear pixels around it on the page.)
bool Renderer::drawsOpaque(const DrawCmd& c, const SpriteFrame& f, const Letterbox& box, double texels) {
    if (!f.opaque || c.alpha < 1 || c.angle != 0 || c.xscale <= 0 || c.yscale <= 0 || f.w <= 0 || f.h <= 0)
        return false;
    const Rect kept = c.sprite->keptRect(f);
    const double sx = kept.width() * c.xscale * box.scale / (f.w * texels);
    const double sy = kept.height() * c.yscale * box.scale / (f.h * texels);
    return sx <= 1.0001 && sy <= 1.0001;
}

bool Renderer::backdropShows(const DrawCmd& c, const Letterbox& box) const {
    return backdrop_.texture && c.kind == DrawKind::Sprite && c.sprite &&
           backdrop_.made == Backdrop::keyOf(c, roomRect(box));
}

// A background that covers the room and stands still (the title's, a level's) is drawn once into
// a texture of the room's size on the output, and that texture copied pixel for pixel in every
// frame: far less work for the renderer than filtering the atlas's picture at twice the room's
// size each time. It is made the first time a background is seen (when `takeNew`), and again
// once one seen moving has stood still for two frames: one that scrolls is drawn from the atlas
// as anything else. Its page goes as soon as the picture is made (a background has a page of its
// own), before the frame reads its other pages, and is read again only if the window's size
// changes.
bool Renderer::prepareBackdrop(const DrawCmd& c, const Letterbox& box, bool takeNew) {
    if (c.kind != DrawKind::Sprite || !c.sprite) return false;
    const SDL_Rect room = roomRect(box);
    const Backdrop::Key key = Backdrop::keyOf(c, room);
    if (backdrop_.texture && backdrop_.made == key) return true;
    // A new background (a new room's) is taken at once, so that its page can go before the
    // room's other pages are read; one seen moving must stand still for a frame first. (Not in
    // the very first frame, which has no other room's pages to make room for and is on the
    // screen sooner drawn straight from the page.)
    const bool firstSight = takeNew && backdrop_.seen.sprite != key.sprite;
    const bool steady = backdrop_.seen == key;
    backdrop_.seen = key;
    if (!(steady || firstSight) || room.w <= 0 || room.h <= 0 || !SDL_RenderTargetSupported(r_) ||
        !coversRoom(c, box))
        return false;
    dropBackdrop();
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, room.w, room.h);
    if (!t) return false;
    SDL_Texture* old = SDL_GetRenderTarget(r_);
    SDL_SetRenderTarget(r_, t);
    SDL_RenderSetClipRect(r_, nullptr);
    Letterbox inner = box;
    inner.offsetX -= room.x;
    inner.offsetY -= room.y;
    drawSprite(c, inner);
    batch_.flush();
    SDL_SetRenderTarget(r_, old);
    atlas_.letGo(c.sprite->frames[static_cast<std::size_t>(c.frame)].page);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    backdrop_.texture = t;
    backdrop_.made = key;
    return true;
}

// Draws the still commands marked in held_ over the plain background's picture, into a new
// picture that takes its place. The plain picture is kept beside it: when the still commands
// change (a button pressed), it is back in that frame, where reading the background from its
// page again would make that frame several times as long as the others.
bool Renderer::composeStill(const DisplayList& list, double stepFraction) {
    int w = 0, h = 0;
    if (backdrop_.composed || SDL_QueryTexture(backdrop_.texture, nullptr, nullptr, &w, &h) != 0)
        return false;
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return false;
    SDL_Texture* old = SDL_GetRenderTarget(r_);
    SDL_SetRenderTarget(r_, t);
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_RenderCopy(r_, backdrop_.texture, nullptr, nullptr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    for (std::size_t i = 1; i < list.cmds.size(); ++i)
        if (held_[i - 1]) drawCmd(list, atMoment(list.cmds[i], stepFraction), box_);
    batch_.flush();
    SDL_SetRenderTarget(r_, old);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    backdrop_.plain = backdrop_.texture;
    backdrop_.texture = t;
    backdrop_.composed = true;
    still_.made();
    return true;
}

// The still commands changed: the background's plain picture takes the composed one's place.
void Renderer::plainBackdrop() {
    if (!backdrop_.plain) return dropBackdrop();
    SDL_DestroyTexture(backdrop_.texture);
    backdrop_.texture = backdrop_.plain;
    backdrop_.plain = nullptr;
    backdrop_.composed = false;
    still_.forget();
}

void Renderer::dropBackdrop() {
    if (backdrop_.texture) SDL_DestroyTexture(backdrop_.texture);
    if (backdrop_.plain) SDL_DestroyTexture(backdrop_.plain);
    backdrop_.texture = backdrop_.plain = nullptr;
    backdrop_.made = {};
    backdrop_.composed = false;
    still_.forget();
}

// The output pixels a command covers (as its quads and shapes would be queued), without drawing.
StillLayer::Box Renderer::outputBox(const DrawCmd& c, const Letterbox& box) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    measured_ = {inf, inf, -inf, -inf};
    measuring_ = true;
    if (c.kind == DrawKind::Picture) {
        const SDL_Rect room = roomRect(box);
        measured_ = {static_cast<float>(room.x), static_cast<float>(room.y),
                     static_cast<float>(room.x + room.w), static_cast<float>(room.y + room.h)};
    } else if (c.kind == DrawKind::Sprite) {
        drawSprite(c, box);
    } else if (c.kind == DrawKind::Text) {
        drawText(c, box);
    } else {
        drawShape(c, box);
    }
    measuring_ = false;
    return measured_;
}

// A GL renderer counts a window's rows from the bottom and a texture's from the top, so a
// horizontal edge that falls exactly on a row of pixel centres (an edge at y = 2 mod 4 of the room
// at a scale of 1.25) covers that row on the window and not in a picture, or the other way round.
// A piece with a corner on such a row (within the rasteriser's 1/256 of a pixel) is drawn on the
// window, never into the picture; everywhere else the two cover the same pixels alike.
void Renderer::measure(const Point2* pos, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const float row = pos[i].y - std::floor(pos[i].y);
        if (std::abs(row - 0.5f) < 1.f / 256) measured_.onRow = true;
        measured_.x0 = std::min(measured_.x0, pos[i].x), measured_.y0 = std::min(measured_.y0, pos[i].y);
        measured_.x1 = std::max(measured_.x1, pos[i].x), measured_.y1 = std::max(measured_.y1, pos[i].y);
    }
}

void Renderer::renderOver(const DisplayList& list) {
    if (list.cmds.empty()) return;
    drawList(list, box_, 1, 0, false, roomIsOutput_);
    SDL_RenderSetClipRect(r_, nullptr);
}

void Renderer::drawList(const DisplayList& list, const Letterbox& box, double stepFraction, std::size_t first,
                        bool clear, bool wholeTarget, const std::vector<char>* skip) {
    const SDL_Rect clip = roomRect(box);
    // A cut to the whole target cuts nothing, and would cost the renderer a state change or two.
    if (!wholeTarget) SDL_RenderSetClipRect(r_, &clip);
    const bool covered = !clear || first > 0 ||
                         (!list.cmds.empty() && coversRoom(atMoment(list.cmds.front(), stepFraction), box));
    if (!covered) {
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r_, list.clearColor.r, list.clearColor.g, list.clearColor.b, 255);
        SDL_RenderFillRect(r_, &clip);
    }
    // Untextured triangles blend by the renderer's draw mode, textured ones by their texture's.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    for (std::size_t i = first; i < list.cmds.size(); ++i)
        if (!skip || !(*skip)[i - first]) drawCmd(list, atMoment(list.cmds[i], stepFraction), box);
    batch_.flush();
}

void Renderer::drawCmd(const DisplayList& list, const DrawCmd& c, const Letterbox& box) {
    switch (c.kind) {
    case DrawKind::Sprite:
        drawSprite(c, box);
        break;
    case DrawKind::Text:
        drawText(c, box);
        break;
    case DrawKind::Picture:
        drawPicture(list, c, box);
        break;
    default:
        drawShape(c, box);
        break;
    }
}

void Renderer::placedQuad(SDL_Texture* tex, const Letterbox& box, double px, double py, double sx, double sy,
                          double angle, double lx, double ly, double w, double h, const Point2 (&uv)[4],
                          SDL_Color color, bool opaque) {
    const double a = angle * std::numbers::pi / 180;
    const double ca = std::cos(a), sa = std::sin(a);
    Point2 pos[4];
    const double cx[4] = {lx, lx + w, lx, lx + w};
    const double cy[4] = {ly, ly, ly + h, ly + h};
    for (int i = 0; i < 4; ++i) {
        // Counter-clockwise on a screen whose y points down.
        const double ux = cx[i] * sx, uy = cy[i] * sy;
        const double rx = ux * ca + uy * sa, ry = -ux * sa + uy * ca;
        pos[i] = {static_cast<float>(box.toOutputX(px + rx)), static_cast<float>(box.toOutputY(py + ry))};
    }
    if (measuring_) {
        measure(pos, 4);
        return;
    }
    batch_.quad(tex, pos, uv, color, opaque);
}

void Renderer::drawSprite(const DrawCmd& c, const Letterbox& box) {
    const Sprite s = c.sprite;
    if (!s || c.frame < 0 || c.frame >= s->frameCount() || c.alpha <= 0) return;
    const SpriteFrame& f = s->frames[static_cast<std::size_t>(c.frame)];
    const Rect kept = s->keptRect(f);
    if (kept.width() <= 0 || kept.height() <= 0) return; // a frame without ink
    if (measuring_) {
        const Point2 none[4] = {};
        placedQuad(nullptr, box, c.x, c.y, c.xscale, c.yscale, c.angle, kept.left - s->originX,
                   kept.top - s->originY, kept.width(), kept.height(), none, {});
        return;
    }
    const PageTexture* page = atlas_.page(f.page);
    if (!page) return;
    const float u0 = static_cast<float>(f.x) / page->w, v0 = static_cast<float>(f.y) / page->h;
    const float u1 = static_cast<float>(f.x + f.w) / page->w, v1 = static_cast<float>(f.y + f.h) / page->h;
    const Point2 uv[4] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
    placedQuad(page->texture, box, c.x, c.y, c.xscale, c.yscale, c.angle, kept.left - s->originX,
               kept.top - s->originY, kept.width(), kept.height(), uv,
               tint(c.color, c.alpha, page->premultiplied), drawsOpaque(c, f, box, page->texels));
}

// A line of text: its top-left is the anchor plus the scaled and turned offset (ox, oy); the
// glyphs follow from there in the line's own turned frame.
void Renderer::drawText(const DrawCmd& c, const Letterbox& box) {
    if (!c.font || c.text.empty() || c.alpha <= 0) return;
    const SDL_Color col = tint(c.color, c.alpha);
    const SDL_Color colPre = tint(c.color, c.alpha, true);
    const Font& font = *c.font;
    if (font.isSprite()) {
        const Sprite strip = font.strip();
        if (!strip) return;
        double pen = 0;
        for (char ch : c.text) {
            const auto uc = static_cast<unsigned char>(ch);
            const int fi = font.glyphFrame(uc);
            if (fi < 0 || fi >= strip->frameCount()) {
                pen += font.glyphAdvance(uc); // a space the font has no image for still takes room
                continue;
            }
            const SpriteFrame& f = strip->frames[static_cast<std::size_t>(fi)];
            const Rect kept = strip->keptRect(f);
            // Glyphs are set by their ink: each stands where its inked columns begin.
            const bool inked = kept.width() > 0 && kept.height() > 0;
            const PageTexture* page = inked && !measuring_ ? atlas_.page(f.page) : nullptr;
            if (page || (inked && measuring_)) {
                Point2 uv[4] = {};
                if (page) {
                    const float u0 = static_cast<float>(f.x) / page->w,
                                v0 = static_cast<float>(f.y) / page->h;
                    const float u1 = static_cast<float>(f.x + f.w) / page->w;
                    const float v1 = static_cast<float>(f.y + f.h) / page->h;
                    uv[0] = {u0, v0}, uv[1] = {u1, v0}, uv[2] = {u0, v1}, uv[3] = {u1, v1};
                }
                placedQuad(page ? page->texture : nullptr, box, c.x, c.y, c.xscale, c.yscale, c.angle,
                           c.ox + pen - f.visLeft + kept.left, c.oy + kept.top, kept.width(), kept.height(),
                           uv, page && page->premultiplied ? colPre : col);
            }
            pen += f.visRight - f.visLeft;
        }
        return;
    }
    // Drawn fonts are rendered at the size they will cover on the output, for crisp edges.
    const double outScale = box.scale * std::max(std::abs(c.xscale), std::abs(c.yscale));
    const double px = font.size() * std::max(outScale, 0.05);
    const TextTexture& t = texts_.line(font, px, c.text);
    if (!t.texture) return;
    const double k = font.size() / px; // room pixels per texture pixel
    const Point2 uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    placedQuad(t.texture, box, c.x, c.y, c.xscale, c.yscale, c.angle, c.ox, c.oy, t.w * k, t.h * k, uv, col);
}

void Renderer::drawShape(const DrawCmd& c, const Letterbox& box) {
    if (c.alpha <= 0) return;
    ShapeMesh m = shapeMesh(c, box.scale);
    if (m.idx.empty()) return;
    for (Point2& p : m.pos)
        p = {static_cast<float>(box.toOutputX(p.x)), static_cast<float>(box.toOutputY(p.y))};
    if (measuring_) {
        measure(m.pos.data(), m.pos.size());
        return;
    }
    batch_.triangles(m.pos, m.idx, tint(c.color, c.alpha));
}

void Renderer::drawPicture(const DisplayList& list, const DrawCmd& c, const Letterbox& box) {
    const auto& pic = list.pictureHandle(c);
    if (!pic || c.alpha <= 0) return;
    SDL_Texture* tex = pictures_.get(pic, roomW_, roomH_, box.scale, c.blur);
    if (!tex) {
        // No drawing into textures here: the captured frame is drawn again as it was.
        batch_.flush();
        for (const DrawCmd& inner : pic->cmds)
            if (inner.kind != DrawKind::Picture) {
                DrawCmd moved = inner;
                moved.x += c.x, moved.y += c.y, moved.x2 += c.x, moved.y2 += c.y, moved.x3 += c.x,
                    moved.y3 += c.y;
                if (moved.kind == DrawKind::Sprite)
                    drawSprite(moved, box);
                else if (moved.kind == DrawKind::Text)
                    drawText(moved, box);
                else
                    drawShape(moved, box);
            }
        return;
    }
    const Point2 uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    placedQuad(tex, box, c.x, c.y, 1, 1, 0, 0, 0, roomW_, roomH_, uv, tint(colors::white, c.alpha));
}

} // namespace engine::sdl
