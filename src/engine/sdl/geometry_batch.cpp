#include "engine/sdl/geometry_batch.hpp"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

GeometryBatch::GeometryBatch(SDL_Renderer* r) : renderer_(r) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void GeometryBatch::use(SDL_Texture* tex, bool opaque) {
    if (tex != texture_ || opaque != opaque_) {
        flush();
        texture_ = tex;
        opaque_ = opaque;
    }
    // Keep one call's worth of vertices bounded; SDL copies them anyway.
    if (verts_.size() > 16384) flush();
}

void GeometryBatch::quad(SDL_Texture* tex, const Point2 (&pos)[4], const Point2 (&uv)[4], SDL_Color c,
                         bool opaque) {
    use(tex, opaque && tex);
    // SDL's software renderer fails on textured triangles much larger than a quarter of a
    // megapixel (a full-screen background at twice the room's size); there, such quads go
    // down in tiles. The quads are parallelograms, so the tiles' corners interpolate exactly.
    const float ex = pos[1].x - pos[0].x, ey = pos[1].y - pos[0].y;
    const float fx = pos[2].x - pos[0].x, fy = pos[2].y - pos[0].y;
    if (software_ && tex && std::abs(ex * fy - ey * fx) > 250000.f) {
        const int nu = std::max(1, static_cast<int>(std::ceil(std::hypot(ex, ey) / 400)));
        const int nv = std::max(1, static_cast<int>(std::ceil(std::hypot(fx, fy) / 400)));
        auto lerp = [](const Point2(&q)[4], float s, float t) {
            return Point2{q[0].x + (q[1].x - q[0].x) * s + (q[2].x - q[0].x) * t,
                          q[0].y + (q[1].y - q[0].y) * s + (q[2].y - q[0].y) * t};
        };
        for (int j = 0; j < nv; ++j)
            for (int i = 0; i < nu; ++i) {
                const float s0 = static_cast<float>(i) / nu, s1 = static_cast<float>(i + 1) / nu;
                const float t0 = static_cast<float>(j) / nv, t1 = static_cast<float>(j + 1) / nv;
                const Point2 p[4] = {lerp(pos, s0, t0), lerp(pos, s1, t0), lerp(pos, s0, t1),
                                     lerp(pos, s1, t1)};
                const Point2 u[4] = {lerp(uv, s0, t0), lerp(uv, s1, t0), lerp(uv, s0, t1), lerp(uv, s1, t1)};
                addQuad(p, u, c);
            }
        return;
    }
    addQuad(pos, uv, c);
}

void GeometryBatch::addQuad(const Point2 (&pos)[4], const Point2 (&uv)[4], SDL_Color c) {
    const int base = static_cast<int>(verts_.size());
    for (int i = 0; i < 4; ++i)
        verts_.push_back(SDL_Vertex{SDL_FPoint{pos[i].x, pos[i].y}, c, SDL_FPoint{uv[i].x, uv[i].y}});
    // A picture turned by a quarter is still an upright rectangle on screen, and SDL's software
    // renderer takes such triangle pairs for a plain copy that loses the turn. Four triangles
    // around the centre are never taken for one.
    if (pos[0].x == pos[1].x && pos[0].y != pos[1].y) {
        const Point2 mid{(pos[0].x + pos[3].x) / 2, (pos[0].y + pos[3].y) / 2};
        const Point2 muv{(uv[0].x + uv[3].x) / 2, (uv[0].y + uv[3].y) / 2};
        verts_.push_back(SDL_Vertex{SDL_FPoint{mid.x, mid.y}, c, SDL_FPoint{muv.x, muv.y}});
        for (int k : {0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4})
            idx_.push_back(base + k);
        return;
    }
    for (int k : {0, 1, 2, 2, 1, 3})
        idx_.push_back(base + k);
}

void GeometryBatch::triangles(const std::vector<Point2>& pos, const std::vector<int>& idx, SDL_Color c) {
    use(nullptr, false);
    const int base = static_cast<int>(verts_.size());
    for (const Point2& p : pos)
        verts_.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{0, 0}});
    for (int k : idx)
        idx_.push_back(base + k);
}

// SDL takes a texture's blend mode when the geometry is queued, so an opaque batch switches
// blending off for its own call only.
void GeometryBatch::flush() {
    if (!idx_.empty()) {
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        if (opaque_) {
            SDL_GetTextureBlendMode(texture_, &mode);
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        }
        SDL_RenderGeometry(renderer_, texture_, verts_.data(), static_cast<int>(verts_.size()), idx_.data(),
                           static_cast<int>(idx_.size()));
        if (opaque_) SDL_SetTextureBlendMode(texture_, mode);
    }
    verts_.clear();
    idx_.clear();
}

} // namespace engine::sdl
