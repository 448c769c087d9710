#pragma once
// Reading atlas pages. The atlas tool writes them as QOI files, decoded here a band of rows at a
// time, so that a page goes onto its texture band by band and its pixels are never held whole
// beside the texture. A page in another format (PNG) goes through SDL_image, whole, as one band.
#include <SDL.h>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace engine::sdl {

// A QOI image decoded in pieces, top to bottom.
class QoiReader {
public:
    // Takes the file's bytes; false with a reason when they are not a QOI image.
    bool open(std::vector<std::uint8_t> bytes, std::string& error);
    // Reads the file a piece at a time as the rows are decoded, so that reading a page holds
    // a few tens of kilobytes of it rather than all of it (several megabytes for the largest).
    bool openFile(const std::filesystem::path& file, std::string& error);
    int width() const { return w_; }
    int height() const { return h_; }
    // Decodes the next `rows` rows into `out` (RGBA32, `pitch` bytes apart), with colours
    // premultiplied by alpha if asked. False when the data runs out first (a damaged file).
    bool readRows(std::uint8_t* out, int pitch, int rows, bool premultiply);

private:
    std::uint32_t word(bool premultiply) const;
    bool header(std::string& error); // the size, from the first bytes of bytes_
    void refill();                   // moves what is left to the front and reads on behind it

    std::vector<std::uint8_t> bytes_;
    std::size_t at_ = 0, end_ = 0;
    std::ifstream file_;
    std::uint64_t left_ = 0; // image data still in the file (not read into bytes_ yet)
    int w_ = 0, h_ = 0;
    std::array<std::array<std::uint8_t, 4>, 64> seen_{};
    std::array<std::uint8_t, 4> px_{0, 0, 0, 255};
    int run_ = 0;
};

// Rows in a band: a quarter of a megabyte or so for a page a thousand pixels wide.
constexpr int kBandRows = 64;

// Reads the page `file` and hands it over a band at a time: `size` first (false stops the
// reading), then each band (RGBA32, page-wide, colours premultiplied if asked) with the page row
// it starts at; `band` takes the surface. False with a reason when the file cannot be read.
bool readPage(const std::filesystem::path& file, bool premultiply,
              const std::function<bool(int w, int h)>& size,
              const std::function<void(SDL_Surface* band, int y)>& band, std::string& error);

// A page decoded ahead of its upload (e.g. on another thread while the window opens), kept as
// bands that each go as soon as they are on the texture.
struct DecodedPage {
    int w = 0, h = 0;         // of the bands
    int pageW = 0, pageH = 0; // of the page they were read from (larger when shrunk; 0: the same)
    bool premultiplied = false;
    std::vector<std::pair<SDL_Surface*, int>> bands; // with the row each starts at
    std::string error;                               // why there are no bands

    DecodedPage() = default;
    // A whole surface as a page of one band; takes it (nullptr: a page that failed to decode).
    explicit DecodedPage(SDL_Surface* whole);
    DecodedPage(DecodedPage&& o) noexcept { *this = std::move(o); }
    DecodedPage& operator=(DecodedPage&& o) noexcept;
    DecodedPage(const DecodedPage&) = delete;
    DecodedPage& operator=(const DecodedPage&) = delete;
    ~DecodedPage() { clear(); }
    void clear();
    bool ok() const { return w > 0 && h > 0; }
};

// `resolution` below 1 shrinks the page while it is read (see BandShrinker).
DecodedPage decodePage(const std::filesystem::path& file, bool premultiply, double resolution = 1);

} // namespace engine::sdl
