#include "engine/sdl/page_decoder.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/sdl/band_shrinker.hpp"
#include "engine/sdl/image_library.hpp"

namespace engine::sdl {

namespace {

// QOI operations: the two 8-bit tags first, then the 2-bit ones (a run's tag shares their top bits).
constexpr std::uint8_t kRgb = 0xfe, kRgba = 0xff;
constexpr std::uint8_t kIndex = 0x00, kDiff = 0x40, kLuma = 0x80, kMask = 0xc0;
constexpr std::size_t kHeader = 14, kEndMark = 8;

// c × a / 255, rounded to the nearest.
std::uint8_t times(std::uint8_t c, std::uint8_t a) {
    // Divides by 255 without a division. For c = 200 and a = 128, t is 25728, t >> 8 is 100, and
    // 25828 >> 8 gives 100 (the exact value is 100.39).
    const unsigned t = unsigned{c} * a + 128;
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

// Reads a big-endian number; the caller makes sure that four bytes exist from `at` on.
std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 |
           b[at + 3];
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

bool isQoi(const std::vector<std::uint8_t>& b) {
    return b.size() >= 4 && b[0] == 'q' && b[1] == 'o' && b[2] == 'i' && b[3] == 'f';
}

} // namespace

// Needs the header at the front of bytes_. It also puts the decoder into QOI's starting state, an
// opaque black previous pixel and an empty colour table, so a reader can be used again for another
// image.
bool QoiReader::header(std::string& error) {
    if (!isQoi(bytes_) || bytes_.size() < kHeader) {
        error = "not a QOI image";
        return false;
    }
    const std::uint32_t w = be32(bytes_, 4), h = be32(bytes_, 8);
    // The limit is tested while the values are still unsigned, so the casts to int below cannot
    // turn negative.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) {
        error = "a QOI image of an impossible size";
        return false;
    }
    w_ = static_cast<int>(w);
    h_ = static_cast<int>(h);
    seen_ = {};
    px_ = {0, 0, 0, 255};
    run_ = 0;
    return true;
}

bool QoiReader::open(std::vector<std::uint8_t> bytes, std::string& error) {
    bytes_ = std::move(bytes);
    file_.close();
    // With nothing left to read, refill() does nothing and readRows works from memory alone.
    left_ = 0;
    if (bytes_.size() < kHeader + kEndMark) {
        error = "not a QOI image";
        return false;
    }
    if (!header(error)) return false;
    at_ = kHeader;
    // The end mark is kept out of the range, so its bytes are not decoded as operations.
    end_ = bytes_.size() - kEndMark;
    return true;
}

bool QoiReader::openFile(const std::filesystem::path& file, std::string& error) {
    constexpr std::size_t kPiece = 64 * 1024;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // A stream that is still open from an earlier image would refuse to open another file.
    file_.close();
    file_.clear();
    file_.open(file, std::ios::binary);
    bytes_.assign(kHeader, 0);
    if (ec || !file_ || size < kHeader + kEndMark ||
        !file_.read(reinterpret_cast<char*>(bytes_.data()), static_cast<std::streamsize>(kHeader))) {
        error = "not a QOI image";
        return false;
    }
    if (!header(error)) return false;
    // From here bytes_ is a 64 KB window onto the file. It starts out empty, and left_ counts only
    // image data, without the header and the end mark.
    bytes_.assign(kPiece, 0);
    at_ = end_ = 0;
    left_ = size - kHeader - kEndMark;
    refill();
    return true;
}

void QoiReader::refill() {
    if (left_ == 0) return;
    // Bytes not yet decoded may be the start of an operation cut by the end of the window. With
    // at_ = 65533 and end_ = 65536, three bytes move to the front and up to 65533 are read behind
    // them.
    const std::size_t kept = end_ - at_;
    std::memmove(bytes_.data(), bytes_.data() + at_, kept);
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(left_, bytes_.size() - kept));
    file_.read(reinterpret_cast<char*>(bytes_.data() + kept), static_cast<std::streamsize>(want));
    const auto got = static_cast<std::size_t>(file_.gcount());
    left_ = got == want ? left_ - got : 0; // a file cut short ends the data here
    at_ = 0;
    end_ = kept + got;
}

// The pixel as the four bytes R, G, B, A of an RGBA32 surface, colours premultiplied if asked.
std::uint32_t QoiReader::word(bool premultiply) const {
    std::array<std::uint8_t, 4> o = px_;
    if (premultiply && o[3] != 255) o = {times(o[0], o[3]), times(o[1], o[3]), times(o[2], o[3]), o[3]};
    std::uint32_t w;
    // Copying the bytes keeps R, G, B, A in memory order whatever the machine's byte order.
    std::memcpy(&w, o.data(), 4);
    return w;
}

bool QoiReader::readRows(std::uint8_t* out, int pitch, int rows, bool premultiply) {
    const std::uint8_t* in = bytes_.data();
    auto& p = px_;
    // A run left over from the previous call starts writing before any operation is decoded, so
    // its pixel has to be ready here.
    std::uint32_t w = word(premultiply);
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* o = out + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < w_;) {
            if (run_ > 0) { // a run may go on over the end of a row
                // A run of 50 that begins at x = 990 of a 1000-pixel row writes 10 pixels here and
                // leaves 40 in run_ for the next row, or for the next call.
                const int n = std::min(run_, w_ - x);
                for (int k = 0; k < n; ++k, ++x)
                    std::memcpy(o + 4 * x, &w, 4);
                run_ -= n;
                continue;
            }
            // Refilling this early means an operation is not split by the window; fewer than five
            // bytes remain afterwards only near the end of the data, which is why the branches
            // below still check their lengths.
            if (end_ - at_ < 5) { // the longest operation: a tag and four bytes
                refill();
                in = bytes_.data();
                if (at_ >= end_) return false;
            }
            const std::uint8_t op = in[at_++];
            if (op == kRgb) {
                if (at_ + 3 > end_) return false;
                p[0] = in[at_], p[1] = in[at_ + 1], p[2] = in[at_ + 2];
                at_ += 3;
            } else if (op == kRgba) {
                if (at_ + 4 > end_) return false;
                p = {in[at_], in[at_ + 1], in[at_ + 2], in[at_ + 3]};
                at_ += 4;
            } else if ((op & kMask) == kIndex) {
                // The index tag's top bits are zero, so the operation byte is itself the slot, 0
                // to 63.
                p = seen_[op];
            } else if ((op & kMask) == kDiff) {
                // Each two-bit field holds a change of -2 to 1, stored with 2 added, and the sums
                // wrap at 256. 0x7b, for example, adds 1 to red, 0 to green and 1 to blue.
                p[0] = static_cast<std::uint8_t>(p[0] + ((op >> 4) & 3) - 2);
                p[1] = static_cast<std::uint8_t>(p[1] + ((op >> 2) & 3) - 2);
                p[2] = static_cast<std::uint8_t>(p[2] + (op & 3) - 2);
            } else if ((op & kMask) == kLuma) {
                if (at_ >= end_) return false;
                // Green changes by -32 to 31; red and blue change by that plus their own -8 to 7.
                // The bytes 0xa5 and 0x9a give green +5, red +6 and blue +7.
                const int dg = (op & 0x3f) - 32, next = in[at_++];
                p[0] = static_cast<std::uint8_t>(p[0] + dg + ((next >> 4) & 0xf) - 8);
                p[1] = static_cast<std::uint8_t>(p[1] + dg);
                p[2] = static_cast<std::uint8_t>(p[2] + dg + (next & 0xf) - 8);
            } else {
                // The tags 0xfe and 0xff were taken above, so a run is 1 to 62 pixels long.
                run_ = (op & 0x3f) + 1; // the pixel before, this many times
                continue;
            }
            // The table and px_ hold the colours as stored in the file, since later operations
            // build on them; only the output word is premultiplied. Opaque black, for instance,
            // goes to slot 2805 % 64 = 53.
            seen_[static_cast<std::size_t>((p[0] * 3 + p[1] * 5 + p[2] * 7 + p[3] * 11) % 64)] = p;
            w = word(premultiply);
            std::memcpy(o + 4 * x, &w, 4);
            ++x;
        }
    }
    return true;
}

bool readPage(const std::filesystem::path& file, bool premultiply,
              const std::function<bool(int w, int h)>& size,
              const std::function<void(SDL_Surface* band, int y)>& band, std::string& error) {
    std::vector<std::uint8_t> bytes(4, 0);
    {
        std::ifstream in(file, std::ios::binary);
        if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), 4))
            bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (bytes.empty()) {
        error = "cannot read " + file.string();
        return false;
    }
    if (!isQoi(bytes)) {
        bytes = readBytes(file);
        // Any other image: SDL_image reads it whole.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        const ImageLibrary* image = ImageLibrary::get();
        if (!image && rw) SDL_RWclose(rw);
        SDL_Surface* raw = rw && image ? image->loadRw(rw, 1) : nullptr;
        SDL_Surface* s = raw && raw->format->format != SDL_PIXELFORMAT_RGBA32
                             ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0)
                             : raw;
        if (s != raw) SDL_FreeSurface(raw);
        if (!s) {
            error = "cannot decode " + file.string() + ": " + SDL_GetError();
            return false;
        }
        bytes = {};
        if (premultiply)
            SDL_PremultiplyAlpha(s->w, s->h, s->format->format, s->pixels, s->pitch, s->format->format,
                                 s->pixels, s->pitch);
        if (!size(s->w, s->h)) {
            SDL_FreeSurface(s);
            return false;
        }
        band(s, 0);
        return true;
    }
    QoiReader qoi;
    if (!qoi.openFile(file, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    if (!size(qoi.width(), qoi.height())) return false;
    for (int y = 0; y < qoi.height(); y += kBandRows) {
        const int rows = std::min(kBandRows, qoi.height() - y);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, qoi.width(), rows, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) {
            error = SDL_GetError();
            return false;
        }
        if (!qoi.readRows(static_cast<std::uint8_t*>(s->pixels), s->pitch, rows, premultiply)) {
            SDL_FreeSurface(s);
            error = file.string() + ": the QOI data ends early";
            return false;
        }
        band(s, y);
    }
    return true;
}

// For nullptr the size stays 0, so ok() is false; the reason is SDL's current error, so no other
// SDL call should come between the failure and this.
DecodedPage::DecodedPage(SDL_Surface* whole) {
    if (!whole) {
        error = SDL_GetError();
        return;
    }
    w = whole->w;
    h = whole->h;
    bands.emplace_back(whole, 0);
}

DecodedPage& DecodedPage::operator=(DecodedPage&& o) noexcept {
    // Without this test, assigning a page to itself would free its own surfaces.
    if (this != &o) {
        clear();
        w = o.w, h = o.h, pageW = o.pageW, pageH = o.pageH, premultiplied = o.premultiplied;
        bands = std::move(o.bands);
        error = std::move(o.error);
        // The source must not keep the surfaces, or its destructor would free them a second time;
        // its zero size makes ok() false.
        o.bands.clear();
        o.w = o.h = 0;
    }
    return *this;
}

// Releases the surfaces but leaves the size alone, so a caller that wants ok() to turn false must
// also zero w and h.
void DecodedPage::clear() {
    for (auto& [s, y] : bands)
        SDL_FreeSurface(s);
    bands.clear();
}

DecodedPage decodePage(const std::filesystem::path& file, bool premultiply, double resolution) {
    DecodedPage page;
    page.premultiplied = premultiply;
    std::unique_ptr<BandShrinker> shrink;
    // The shrunk rows become bands of their own.
    const BandShrinker::Rows keep = [&](const std::uint8_t* rows, int pitch, int y, int count) {
        SDL_Surface* band = SDL_CreateRGBSurfaceWithFormat(0, page.w, count, 32, SDL_PIXELFORMAT_RGBA32);
        if (!band) return;
        // Copied row by row because the two pitches may differ; only page.w * 4 bytes of each row
        // are pixels.
        for (int r = 0; r < count; ++r)
            std::memcpy(static_cast<std::uint8_t*>(band->pixels) +
                            static_cast<std::ptrdiff_t>(r) * band->pitch,
                        rows + static_cast<std::ptrdiff_t>(r) * pitch, static_cast<std::size_t>(page.w) * 4);
        page.bands.emplace_back(band, y);
    };
    const bool ok = readPage(
        file, premultiply,
        [&](int w, int h) {
            // The size arrives before any band, and keep relies on that: it makes its surfaces
            // page.w wide. When shrinking, w and h become the shrunk size while pageW and pageH
            // stay those of the file.
            page.w = page.pageW = w, page.h = page.pageH = h;
            if (resolution < 1) {
                shrink = std::make_unique<BandShrinker>(
                    w, h, std::max(1, static_cast<int>(std::lround(w * resolution))),
                    std::max(1, static_cast<int>(std::lround(h * resolution))));
                page.w = shrink->outWidth(), page.h = shrink->outHeight();
            }
            return true;
        },
        [&](SDL_Surface* band, int y) {
            if (!shrink) {
                page.bands.emplace_back(band, y);
                return;
            }
            shrink->feed(band, keep);
            // The shrinker passes its results on through keep as copies, so the full-size band can
            // go at once.
            SDL_FreeSurface(band);
        },
        page.error);
    if (ok && shrink) shrink->finish(keep);
    // A failure part-way may leave some bands behind; they are dropped and the size zeroed, while
    // the error text stays for the caller.
    if (!ok) {
        page.clear();
        page.w = page.h = 0;
    }
    return page;
}

} // namespace engine::sdl
