#include "engine/sdl/geometry_batch.hpp"

namespace engine::sdl {

void GeometryBatch::use(SDL_Texture* tex) {
    if (tex != texture_) {
        flush();
        texture_ = tex;
    }
    // Keep one call's worth of vertices bounded; SDL copies them anyway.
    if (verts_.size() > 16384) flush();
}

void GeometryBatch::quad(SDL_Texture* tex, const Point2 (&pos)[4], const Point2 (&uv)[4], SDL_Color c) {
    use(tex);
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
        for (int k : {0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4}) idx_.push_back(base + k);
        return;
    }
    for (int k : {0, 1, 2, 2, 1, 3}) idx_.push_back(base + k);
}

void GeometryBatch::triangles(const std::vector<Point2>& pos, const std::vector<int>& idx, SDL_Color c) {
    use(nullptr);
    const int base = static_cast<int>(verts_.size());
    for (const Point2& p : pos) verts_.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{0, 0}});
    for (int k : idx) idx_.push_back(base + k);
}

void GeometryBatch::flush() {
    if (!idx_.empty())
        SDL_RenderGeometry(renderer_, texture_, verts_.data(), static_cast<int>(verts_.size()), idx_.data(),
                           static_cast<int>(idx_.size()));
    verts_.clear();
    idx_.clear();
}

} // namespace engine::sdl
