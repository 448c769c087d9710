/*
 * Converts atlas pages between premultiplied ARGB32 and QOI bytes. The encoder turns each pixel to
 * straight alpha, then writes it as a run, a table index, a small difference or a full colour,
 * taking the first that fits. The decoder replays these operations and premultiplies the result.
 * Both sides start from opaque black and a zeroed table of 64 colours, and must use the same slot
 * formula, or index operations would fetch the wrong colour.
 */
#include "atlas/qoi.hpp"

#include <array>

#include "common/tool_error.hpp"

namespace tools::atlas {
namespace {

// Operations: the two 8-bit tags first, then the 2-bit ones (a run's tag shares their top bits).
constexpr std::uint8_t kRgb = 0xfe, kRgba = 0xff;
// The top two bits choose among these four, leaving six bits for a slot, differences or a run
// length.
constexpr std::uint8_t kIndex = 0x00, kDiff = 0x40, kLuma = 0x80, kRun = 0xc0, kMask = 0xc0;
constexpr std::uint8_t kEnd[8] = {0, 0, 0, 0, 0, 0, 0, 1};

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// Opaque black, for example, goes to 255 * 11 % 64 = 53. Colours that share a slot replace one
// another, so the encoder compares the full colour before using an index.
int slot(Rgba p) {
    return (p.r * 3 + p.g * 5 + p.b * 7 + p.a * 11) % 64;
}

// cairo's ARGB32 word to straight RGBA, rounding as cairo's own PNG writer does.
Rgba straight(std::uint32_t px) {
    const std::uint32_t a = px >> 24;
    // Avoids a division by zero; a clear pixel comes out as all zeros whatever its colour bits
    // were.
    if (a == 0) return {};
    // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128, which
    // premultiplied() turns back into 64. The colour must not exceed the alpha, or the result
    // would not fit a byte.
    auto un = [a](std::uint32_t c) { return static_cast<std::uint8_t>((c * 255 + a / 2) / a); };
    return {un((px >> 16) & 0xff), un((px >> 8) & 0xff), un(px & 0xff), static_cast<std::uint8_t>(a)};
}

std::uint32_t premultiplied(Rgba p) {
    auto pre = [a = p.a](std::uint32_t c) { return (c * a + 127) / 255; };
    return static_cast<std::uint32_t>(p.a) << 24 | pre(p.r) << 16 | pre(p.g) << 8 | pre(p.b);
}

// Writes the highest byte first, whatever the byte order of the machine.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

} // namespace

std::vector<std::uint8_t> encodeQoi(const Image& page) {
    std::vector<std::uint8_t> out{'q', 'o', 'i', 'f'};
    put32(out, static_cast<std::uint32_t>(page.w));
    put32(out, static_cast<std::uint32_t>(page.h));
    out.push_back(4); // channels: RGBA
    out.push_back(0); // sRGB colours, linear alpha
    std::array<Rgba, 64> seen{};
    Rgba prev{0, 0, 0, 255};
    int run = 0;
    for (std::size_t i = 0; i < page.px.size(); ++i) {
        const Rgba p = straight(page.px[i]);
        if (p == prev) {
            // A run is stored as its length less one. It stops at 62, byte 0xfd, because 63 and 64
            // would give the bytes of kRgb and kRgba. The last pixel also closes a run, as no
            // later one would.
            if (++run == 62 || i + 1 == page.px.size()) {
                out.push_back(static_cast<std::uint8_t>(kRun | (run - 1)));
                run = 0;
            }
            continue;
        }
        if (run > 0) {
            out.push_back(static_cast<std::uint8_t>(kRun | (run - 1)));
            run = 0;
        }
        const int at = slot(p);
        if (seen[static_cast<std::size_t>(at)] == p) {
            out.push_back(static_cast<std::uint8_t>(kIndex | at));
        } else {
            seen[static_cast<std::size_t>(at)] = p;
            // Differences carry no alpha, so a change of alpha needs the full five bytes.
            if (p.a == prev.a) {
                // The difference wraps at a byte: from 255 to 0 counts as +1, and the decoder's
                // cast wraps the same way.
                const auto dr = static_cast<std::int8_t>(p.r - prev.r);
                const auto dg = static_cast<std::int8_t>(p.g - prev.g);
                const auto db = static_cast<std::int8_t>(p.b - prev.b);
                const int rg = dr - dg, bg = db - dg;
                if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
                    // Differences 1, 0, -1 are stored as 3, 2, 1, giving the byte 0x79.
                    out.push_back(
                        static_cast<std::uint8_t>(kDiff | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2)));
                } else if (dg >= -32 && dg <= 31 && rg >= -8 && rg <= 7 && bg >= -8 && bg <= 7) {
                    // Red and blue are stored relative to green's change, so a shift in brightness
                    // alone fits in two bytes.
                    out.push_back(static_cast<std::uint8_t>(kLuma | (dg + 32)));
                    out.push_back(static_cast<std::uint8_t>((rg + 8) << 4 | (bg + 8)));
                } else {
                    out.insert(out.end(), {kRgb, p.r, p.g, p.b});
                }
            } else {
                out.insert(out.end(), {kRgba, p.r, p.g, p.b, p.a});
            }
        }
        prev = p;
    }
    out.insert(out.end(), std::begin(kEnd), std::end(kEnd));
    return out;
}

Image decodeQoi(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 14 + 8 || bytes[0] != 'q' || bytes[1] != 'o' || bytes[2] != 'i' || bytes[3] != 'f')
        throw ToolError("not a QOI file");
    auto get32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 |
               bytes[at + 3];
    };
    const std::uint32_t w = get32(4), h = get32(8);
    // Checked before the image is allocated, so a wrong header cannot ask for a huge buffer.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) throw ToolError("a QOI file of a size no page has");
    Image img(static_cast<int>(w), static_cast<int>(h));
    std::array<Rgba, 64> seen{};
    Rgba p{0, 0, 0, 255};
    std::size_t at = 14;
    const std::size_t end = bytes.size() - 8;
    int run = 0;
    for (auto& px : img.px) {
        if (run > 0) {
            --run;
        } else {
            if (at >= end) throw ToolError("a QOI file cut short");
            const std::uint8_t op = bytes[at++];
            // The full-byte tags must be tested first, since by their top two bits alone they
            // would pass for runs.
            if (op == kRgb || op == kRgba) {
                if (at + (op == kRgba ? 4 : 3) > end) throw ToolError("a QOI file cut short");
                p.r = bytes[at++], p.g = bytes[at++], p.b = bytes[at++];
                if (op == kRgba) p.a = bytes[at++];
            } else if ((op & kMask) == kIndex) {
                p = seen[op];
            } else if ((op & kMask) == kDiff) {
                p.r = static_cast<std::uint8_t>(p.r + ((op >> 4) & 3) - 2);
                p.g = static_cast<std::uint8_t>(p.g + ((op >> 2) & 3) - 2);
                p.b = static_cast<std::uint8_t>(p.b + (op & 3) - 2);
            } else if ((op & kMask) == kLuma) {
                if (at >= end) throw ToolError("a QOI file cut short");
                const int dg = (op & 0x3f) - 32, next = bytes[at++];
                p.r = static_cast<std::uint8_t>(p.r + dg + ((next >> 4) & 0xf) - 8);
                p.g = static_cast<std::uint8_t>(p.g + dg);
                p.b = static_cast<std::uint8_t>(p.b + dg + (next & 0xf) - 8);
            } else {
                // This pixel is the first of the run, so the stored length less one is what
                // remains: 0xc2 gives this pixel and two more.
                run = op & 0x3f;
            }
            seen[static_cast<std::size_t>(slot(p))] = p;
        }
        px = premultiplied(p);
    }
    return img;
}

} // namespace tools::atlas
