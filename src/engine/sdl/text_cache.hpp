#pragma once
// Lines of drawn-font text rendered once into textures and kept while they are used. Lines are
// rendered in white and tinted when drawn, so one texture serves every colour and alpha of the
// same words (the score changes colour when it blinks; it need not be rendered again).
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Font;
}

namespace engine::sdl {

class TtfFonts;

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0; // texture pixels
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, TtfFonts& fonts, std::size_t capacity = 512);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The line in `font` rendered at `pixelSize`; an empty texture when it cannot be rendered.
    const TextTexture& line(const Font& font, double pixelSize, std::string_view text);
    // Ends a frame: frees the least recently used lines beyond the capacity, and the lines no
    // frame has drawn for kIdleFrames. Called between frames, never while a texture handed out may
    // still be waiting to be drawn.
    void trim();
    // A line left this many frames undrawn (two seconds at 60 a second) is let go (drawn again,
    // it is rendered again, the same pixels): a run's score and coins draw a new line at every
    // change, and kept up to the capacity they would hold a megabyte of lines never seen again;
    // kept ten seconds, still 0.4 MB.
    static constexpr std::uint64_t kIdleFrames = 120;
    void clear();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string key;
        TextTexture tex;
        std::uint64_t drawn = 0; // the frame that last asked for it
    };
    SDL_Renderer* renderer_;
    TtfFonts& fonts_;
    std::size_t capacity_;
    bool pageOrder_ = false;   // lines in the atlas pages' byte order (see line())
    std::list<Entry> entries_; // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::string key_; // the key being looked up
    std::uint64_t frame_ = 0;
};

} // namespace engine::sdl
