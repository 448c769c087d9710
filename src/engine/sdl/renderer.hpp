#pragma once
// Draws a frame's display list onto an SDL renderer at any output size: the room fitted into the
// output with its aspect kept, bars around it, every command drawn at the output resolution
// (sprites from the atlas rasterised at twice the room's size, filtered; drawn text rendered at
// the output size) so nothing is scaled up from a room-sized image.
#include <SDL.h>
#include <string>
#include <vector>

#include "engine/display_list.hpp"
#include "engine/sdl/atlas_textures.hpp"
#include "engine/sdl/geometry_batch.hpp"
#include "engine/sdl/letterbox.hpp"
#include "engine/sdl/picture_cache.hpp"
#include "engine/sdl/still_layer.hpp"
#include "engine/sdl/text_cache.hpp"

namespace engine::sdl {

class TtfFonts;

class Renderer {
public:
    Renderer(SDL_Renderer* r, TtfFonts& fonts);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Takes the atlas: its pages load when first drawn from (those in `decoding` are on their
    // way already). False with a reason when a page's file is missing; sprites of pages that
    // cannot be loaded draw nothing.
    bool loadAtlas(const SpriteAtlas& atlas, std::string& error, PageDecodes decoding = {});
    // Pages already decoded (see decodePage), uploaded at once and kept; takes the surfaces.
    bool uploadAtlas(std::vector<SDL_Surface*> pages, std::string& error) {
        return atlas_.upload(std::move(pages), error);
    }
    const AtlasTextures& atlasPages() const { return atlas_; }
    // See AtlasTextures::awaitMissingFiles.
    void awaitMissingPages(bool on) {
        awaitMissing_ = on;
        atlas_.awaitMissingFiles(on);
    }
    // Pages loaded only as sharp as the output needs (the atlas has them at twice the room's
    // size): a window smaller than that keeps them shrunk to its own scale. Off by default.
    void shrinkPagesToOutput(bool on) { shrinkPages_ = on; }
    // The first frame's pages are read side by side on `tasks` (see AtlasTextures::decodeAhead).
    void decodeAheadOn(Tasks* tasks) { atlas_.decodeAheadOn(tasks); }

    // Draws a whole frame onto the current render target of size outW × outH, at `stepFraction`
    // of the way from the logic step before the list's to the list's own (see atMoment); 1 draws
    // the list exactly as it is.
    void render(const DisplayList& list, int outW, int outH, int roomW, int roomH, double stepFraction = 1);
    // Draws `list` over what render() drew last, in the same room (the window's own notices).
    void renderOver(const DisplayList& list);
    void setBarColor(Color c) { bars_ = c; }
    const Letterbox& letterbox() const { return box_; }
    std::size_t cachedTextLines() const { return texts_.size(); }
    // Draw calls handed to SDL so far (for tests and figures).
    std::size_t submissions() const { return batch_.submissions(); }
    // Whether pieces that stand still over a still background are drawn once into the
    // background's picture (see StillLayer); on by default on the window's GPU renderer. Off,
    // every frame draws every piece (for tests and figures to hold the two against each other).
    void drawStillPiecesOnce(bool on) { foldStill_ = on && gpu_; }
    // How many of the last frame's commands the background's picture held.
    std::size_t stillPiecesHeld() const { return stillHeld_; }

private:
    void preparePictures(const DisplayList& list, double scale, int depth);
    // Marks in pagesWanted_ the pages `list` draws from, its commands from `first` on and its
    // pictures' lists too (a sprite font's text, by the glyphs it sets).
    void markPagesDrawn(const DisplayList& list, std::size_t first, int depth);
    // Draws the list's commands from `first` on (the ones before are drawn already); unless
    // `clear` is false, a room its first command does not cover is cleared first. Drawing is cut
    // to the room unless `wholeTarget` says the room is the whole render target.
    // `skip` marks commands from `first` on that are drawn already (the still ones).
    void drawList(const DisplayList& list, const Letterbox& box, double stepFraction, std::size_t first = 0,
                  bool clear = true, bool wholeTarget = false, const std::vector<char>* skip = nullptr);
    void drawCmd(const DisplayList& list, const DrawCmd& c, const Letterbox& box);
    bool prepareBackdrop(const DrawCmd& c, const Letterbox& box, bool takeNew);
    bool backdropShows(const DrawCmd& c, const Letterbox& box) const; // made for `c` at this size
    void dropBackdrop();
    void plainBackdrop();
    bool composeStill(const DisplayList& list, double stepFraction);
    StillLayer::Box outputBox(const DrawCmd& c, const Letterbox& box);
    void measure(const Point2* pos, std::size_t n);
    bool coversRoom(const DrawCmd& c, const Letterbox& box);
    static bool drawsOpaque(const DrawCmd& c, const SpriteFrame& f, const Letterbox& box, double texels);
    void drawSprite(const DrawCmd& c, const Letterbox& box);
    void drawText(const DrawCmd& c, const Letterbox& box);
    void drawShape(const DrawCmd& c, const Letterbox& box);
    void drawPicture(const DisplayList& list, const DrawCmd& c, const Letterbox& box);
    // A textured quad of the rectangle (lx, ly)-(lx + w, ly + h) in a frame of reference placed
    // at the room point (px, py), scaled by (sx, sy) and turned by `angle` degrees
    // counter-clockwise about that point.
    void placedQuad(SDL_Texture* tex, const Letterbox& box, double px, double py, double sx, double sy,
                    double angle, double lx, double ly, double w, double h, const Point2 (&uv)[4],
                    SDL_Color color, bool opaque = false);

    SDL_Renderer* r_;
    TtfFonts& fonts_;
    AtlasTextures atlas_;
    TextCache texts_;
    PictureCache pictures_;
    GeometryBatch batch_;
    Letterbox box_;
    bool roomIsOutput_ = false; // the last render's room covers its whole output
    // The room-sized picture of the background (see prepareBackdrop): made for `made`, and the
    // background last seen, which must stand still for a frame before a picture is made of it.
    struct Backdrop {
        struct Key {
            Sprite sprite = nullptr;
            int frame = 0;
            double x = 0, y = 0, xscale = 0, yscale = 0;
            int w = 0, h = 0;
            bool operator==(const Key&) const = default;
        };
        static Key keyOf(const DrawCmd& c, const SDL_Rect& room) {
            return {c.sprite, c.frame, c.x, c.y, c.xscale, c.yscale, room.w, room.h};
        }
        SDL_Texture* texture = nullptr;
        // While `texture` holds still commands over the background (still_), the plain picture
        // it was made over, put back at once when they change.
        SDL_Texture* plain = nullptr;
        Key made, seen;
        bool composed = false;
    } backdrop_;
    StillLayer still_;
    bool gpu_ = true, foldStill_ = true;
    std::size_t stillHeld_ = 0;
    std::vector<StillLayer::Box> boxes_; // the frame's commands after its background, on the output
    std::vector<char> held_;             // of those, the ones the background's picture holds
    bool measuring_ = false;             // drawing only measures, into measured_ (see outputBox)
    StillLayer::Box measured_;
    Color bars_{14, 14, 20};
    int roomW_ = 480, roomH_ = 600;
    double atlasScale_ = 0; // atlas pixels per room pixel; 0: not known (pages handed over whole)
    bool awaitMissing_ = false;
    bool shrinkPages_ = false;
    bool drawnAny_ = false;
    std::vector<char> pagesWanted_; // by page: drawn from in the frame being drawn
};

} // namespace engine::sdl
