#include "engine/sdl/geometry_batch.hpp"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

GeometryBatch::GeometryBatch(SDL_Renderer* r) : renderer_(r) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    reorder_ = !software_;
}

GeometryBatch::Box GeometryBatch::boxOf(const Point2* pos, std::size_t n) {
    Box b{pos[0].x, pos[0].y, pos[0].x, pos[0].y};
    for (std::size_t i = 1; i < n; ++i) {
        b.x0 = std::min(b.x0, pos[i].x), b.y0 = std::min(b.y0, pos[i].y);
        b.x1 = std::max(b.x1, pos[i].x), b.y1 = std::max(b.y1, pos[i].y);
    }
    return b;
}

GeometryBatch::Run& GeometryBatch::runFor(SDL_Texture* tex, bool opaque, const Box& box) {
    // A pixel is drawn by a triangle whose inside holds its centre, so pieces whose boxes stay a
    // pixel apart share none.
    const auto near = [&box](const Box& o) {
        return box.x0 < o.x1 + 1 && o.x0 < box.x1 + 1 && box.y0 < o.y1 + 1 && o.y0 < box.y1 + 1;
    };
    std::size_t free = used_; // the piece may be drawn before runs_[free .. used_), all apart from it
    for (std::size_t i = used_; i-- > 0;) {
        Run& r = runs_[i];
        if (r.texture == tex && r.opaque == opaque) {
            r.box = Box{std::min(r.box.x0, box.x0), std::min(r.box.y0, box.y0), std::max(r.box.x1, box.x1),
                        std::max(r.box.y1, box.y1)};
            return r;
        }
        if (!reorder_ || near(r.box)) break;
        free = i;
    }
    // A new run goes in behind the latest run of the same blending it may go before, so that the
    // renderer switches its blending (and shader) as seldom as the picture allows.
    SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (tex && !opaque) SDL_GetTextureBlendMode(tex, &blend);
    std::size_t at = used_;
    for (std::size_t q = used_; q > free; --q)
        if (runs_[q - 1].blend == blend && (runs_[q - 1].texture != nullptr) == (tex != nullptr)) {
            at = q;
            break;
        }
    if (used_ == runs_.size()) runs_.emplace_back();
    if (used_ == buffers_.size()) buffers_.emplace_back();
    runs_[used_].buffer = used_;
    std::rotate(runs_.begin() + static_cast<std::ptrdiff_t>(at),
                runs_.begin() + static_cast<std::ptrdiff_t>(used_),
                runs_.begin() + static_cast<std::ptrdiff_t>(used_) + 1);
    ++used_;
    Run& r = runs_[at];
    r.texture = tex;
    r.opaque = opaque;
    r.blend = blend;
    r.box = box;
    return r;
}

void GeometryBatch::quad(SDL_Texture* tex, const Point2 (&pos)[4], const Point2 (&uv)[4], SDL_Color c,
                         bool opaque) {
    // Keep one call's worth of vertices bounded; SDL copies them anyway.
    if (vertices_ > 16384) flush();
    Run& run = runFor(tex, opaque && tex, boxOf(pos, 4));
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
                addQuad(run, p, u, c);
            }
        return;
    }
    addQuad(run, pos, uv, c);
}

void GeometryBatch::addQuad(Run& into, const Point2 (&pos)[4], const Point2 (&uv)[4], SDL_Color c) {
    Buffer& run = buffers_[into.buffer];
    const int base = static_cast<int>(run.verts.size());
    vertices_ += 4;
    for (int i = 0; i < 4; ++i)
        run.verts.push_back(SDL_Vertex{SDL_FPoint{pos[i].x, pos[i].y}, c, SDL_FPoint{uv[i].x, uv[i].y}});
    // A picture turned by a quarter is still an upright rectangle on screen, and SDL's software
    // renderer takes such triangle pairs for a plain copy that loses the turn. Four triangles
    // around the centre are never taken for one.
    if (pos[0].x == pos[1].x && pos[0].y != pos[1].y) {
        const Point2 mid{(pos[0].x + pos[3].x) / 2, (pos[0].y + pos[3].y) / 2};
        const Point2 muv{(uv[0].x + uv[3].x) / 2, (uv[0].y + uv[3].y) / 2};
        run.verts.push_back(SDL_Vertex{SDL_FPoint{mid.x, mid.y}, c, SDL_FPoint{muv.x, muv.y}});
        ++vertices_;
        for (int k : {0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4})
            run.idx.push_back(base + k);
        return;
    }
    for (int k : {0, 1, 2, 2, 1, 3})
        run.idx.push_back(base + k);
}

void GeometryBatch::triangles(const std::vector<Point2>& pos, const std::vector<int>& idx, SDL_Color c) {
    if (pos.empty()) return;
    if (vertices_ > 16384) flush();
    Buffer& run = buffers_[runFor(nullptr, false, boxOf(pos.data(), pos.size())).buffer];
    const int base = static_cast<int>(run.verts.size());
    vertices_ += pos.size();
    for (const Point2& p : pos)
        run.verts.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{0, 0}});
    for (int k : idx)
        run.idx.push_back(base + k);
}

std::size_t GeometryBatch::heldVertices() const {
    std::size_t n = 0;
    for (const Buffer& b : buffers_)
        n += b.verts.capacity();
    return n;
}

// SDL takes a texture's blend mode when the geometry is queued, so an opaque run switches
// blending off for its own call only.
void GeometryBatch::flush() {
    for (std::size_t i = 0; i < used_; ++i) {
        const Run& r = runs_[i];
        Buffer& b = buffers_[r.buffer];
        if (!b.idx.empty()) {
            SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
            if (r.opaque) {
                SDL_GetTextureBlendMode(r.texture, &mode);
                SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_NONE);
            }
            SDL_RenderGeometry(renderer_, r.texture, b.verts.data(), static_cast<int>(b.verts.size()),
                               b.idx.data(), static_cast<int>(b.idx.size()));
            ++submissions_;
            if (r.opaque) SDL_SetTextureBlendMode(r.texture, mode);
        }
        b.verts.clear();
        b.idx.clear();
    }
    used_ = 0;
    vertices_ = 0;
}

} // namespace engine::sdl
