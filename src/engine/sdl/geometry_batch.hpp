#pragma once
// Collects triangles into runs that share a texture (or none) and a blending, and hands each run
// to SDL_RenderGeometry in one call: a frame of a few hundred sprites from a few atlas pages
// becomes a handful of draw calls.
//
// A piece may join an earlier run of its texture when nothing queued since that run comes near
// it: pieces that share no pixel may be drawn in either order and the picture is the same, so a
// frame whose sprites, texts and HUD take turns between a few textures goes down in about a call
// a texture rather than one a change. A new run, likewise, goes in behind the latest run of its
// blending that nothing since comes near, so that blending changes as seldom as it may. The vertex
// buffers stay from frame to frame, each with the run made at the same turn of the frame (no
// allocation once a frame has been seen, and no buffer grows beyond what its turn holds).
#include <SDL.h>
#include <cstddef>
#include <vector>

namespace engine::sdl {

struct Point2 {
    float x = 0, y = 0;
};

class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* r);

    // A quad given by its corners in the order top-left, top-right, bottom-left, bottom-right
    // (of the unrotated picture), with texture coordinates in the same order. An opaque quad
    // replaces what is under it instead of blending with it.
    void quad(SDL_Texture* tex, const Point2 (&pos)[4], const Point2 (&uv)[4], SDL_Color c,
              bool opaque = false);
    // Untextured triangles: `pos` holds the vertices, `idx` three indices per triangle.
    void triangles(const std::vector<Point2>& pos, const std::vector<int>& idx, SDL_Color c);
    // Hands every run to SDL, in order.
    void flush();

    // Whether pieces may join earlier runs. On by default, off on SDL's software renderer, which
    // reads each pair of triangles in a call as a possible rectangle: there the calls stay as
    // drawn, so its pictures are the same as ever.
    void setReordering(bool on) { reorder_ = on; }
    // SDL_RenderGeometry calls made so far (for tests and figures).
    std::size_t submissions() const { return submissions_; }
    // Vertices the runs' buffers have room for (for tests and figures).
    std::size_t heldVertices() const;

private:
    struct Box {
        float x0, y0, x1, y1;
    };
    struct Run {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        Box box{};
        std::size_t buffer = 0; // into buffers_
    };
    struct Buffer {
        std::vector<SDL_Vertex> verts;
        std::vector<int> idx;
    };
    static Box boxOf(const Point2* pos, std::size_t n);
    // The run a piece of this state covering `box` goes into: the latest of its state that
    // nothing queued after comes near, else a new one at the end.
    Run& runFor(SDL_Texture* tex, bool opaque, const Box& box);
    void addQuad(Run& run, const Point2 (&pos)[4], const Point2 (&uv)[4], SDL_Color c);

    SDL_Renderer* renderer_;
    bool software_ = false;
    bool reorder_ = true;
    std::vector<Run> runs_; // runs_[0 .. used_) are queued, in drawing order
    std::size_t used_ = 0;
    // By the order the runs were made in, not drawn in: a run moved in among the others takes its
    // buffer along, and the buffer a frame's big run (the shapes) fills stays with the run made
    // at that turn, frame after frame, instead of every place growing one as large.
    std::vector<Buffer> buffers_;
    std::size_t vertices_ = 0; // queued in all runs
    std::size_t submissions_ = 0;
};

} // namespace engine::sdl
