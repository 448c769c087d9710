#pragma once
// Collects triangles that share a texture (or none) and hands them to SDL_RenderGeometry in one
// call: a frame of a few hundred sprites from one atlas page becomes a handful of draw calls.
#include <SDL.h>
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
    void flush();

private:
    void use(SDL_Texture* tex, bool opaque);
    void addQuad(const Point2 (&pos)[4], const Point2 (&uv)[4], SDL_Color c);

    SDL_Renderer* renderer_;
    bool software_ = false;
    SDL_Texture* texture_ = nullptr;
    bool opaque_ = false;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> idx_;
};

} // namespace engine::sdl
