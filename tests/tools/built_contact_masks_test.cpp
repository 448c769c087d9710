// The contact masks the build made, judged against the drawings drawn again, finer: for every
// sprite whose contact follows its ink, every frame's mask holds each pixel that lies inside the
// ink and none that lies 2 px or more outside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "atlas/image.hpp"
#include "atlas/sprite_list.hpp"
#include "atlas/svg_raster.hpp"
#include "atlas/svg_template.hpp"
#include "engine/sprite.hpp"

namespace fs = std::filesystem;
using namespace tools::atlas;

namespace {

constexpr int kFine = 4; // drawn again at four pixels per room pixel (the atlas has two)

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// How much of each room pixel of the frame the ink covers, 0 to 1.
std::vector<double> coverage(const Image& img, int w, int h) {
    std::vector<double> out(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int j = 0; j < kFine; ++j)
                for (int i = 0; i < kFine; ++i)
                    sum += img.alpha(x * kFine + i, y * kFine + j);
            out[static_cast<std::size_t>(y) * w + x] = sum / (255.0 * kFine * kFine);
        }
    return out;
}

TEST(BuiltContactMasks, HoldTheInkAndNothingTwoPixelsOutsideIt) {
    std::string error;
    auto atlas = engine::SpriteAtlas::load(OVRA_TEST_DATA_DIR, error);
    ASSERT_TRUE(atlas) << error;
    const fs::path sprites = fs::path(OVRA_ASSETS_DIR) / "sprites";
    int judged = 0;
    for (const SpriteDef& d : parseSpriteList((sprites / "sprites.txt").string())) {
        const engine::Sprite s = atlas->find(d.name);
        ASSERT_TRUE(s) << d.name;
        if (d.contact == ContactMode::Box) {
            EXPECT_TRUE(s->contact.empty()) << d.name;
            continue;
        }
        ASSERT_EQ(s->contact.size(), static_cast<std::size_t>(d.frames)) << d.name;
        std::map<std::string, std::string> sources;
        for (int f = 0; f < d.frames; ++f) {
            SCOPED_TRACE(d.name + " frame " + std::to_string(f));
            const std::string path = framePath(d, f);
            if (!sources.count(path)) sources[path] = readText(sprites / path);
            const std::string& src = sources[path];
            const std::string svg =
                isTemplate(src) ? expandTemplate(src, frameVars(f, d.frames, d.vars)) : src;
            const Image img = rasteriseSvg(svg, d.name, d.width * kFine, d.height * kFine);
            const std::vector<double> cover = coverage(img, d.width, d.height);
            const engine::ContactMask& mask = s->contact[static_cast<std::size_t>(f)];
            auto inMaskRect = [&](int x, int y) {
                return d.contact != ContactMode::InkInMask || (x + 0.5 >= d.mask[0] && x + 0.5 < d.mask[2] &&
                                                               y + 0.5 >= d.mask[1] && y + 0.5 < d.mask[3]);
            };
            int inside = 0, wrong = 0;
            for (int y = 0; y < d.height; ++y)
                for (int x = 0; x < d.width; ++x) {
                    const double c = cover[static_cast<std::size_t>(y) * d.width + x];
                    // Inside the ink: covered through and through, and so are its neighbours.
                    bool deep = c >= 0.99;
                    for (int dy = -1; dy <= 1 && deep; ++dy)
                        for (int dx = -1; dx <= 1 && deep; ++dx) {
                            const int nx = x + dx, ny = y + dy;
                            deep = nx >= 0 && ny >= 0 && nx < d.width && ny < d.height &&
                                   cover[static_cast<std::size_t>(ny) * d.width + nx] >= 0.99;
                        }
                    if (deep && inMaskRect(x, y)) {
                        ++inside;
                        if (!mask.solid(x, y)) ++wrong;
                    }
                    // 2 px or more outside: no ink at all within two pixels.
                    bool clear = true;
                    for (int dy = -2; dy <= 2 && clear; ++dy)
                        for (int dx = -2; dx <= 2 && clear; ++dx) {
                            const int nx = x + dx, ny = y + dy;
                            if (nx >= 0 && ny >= 0 && nx < d.width && ny < d.height)
                                clear = cover[static_cast<std::size_t>(ny) * d.width + nx] == 0;
                        }
                    if (clear && mask.solid(x, y)) ++wrong;
                }
            EXPECT_EQ(wrong, 0) << "pixels the mask gets wrong";
            judged += inside > 0;
        }
    }
    EXPECT_GT(judged, 300) << "frames with ink judged";
}

} // namespace
