#include "engine/sdl/fontconfig_finder.hpp"

#include <cstdio>
#include <fontconfig/fontconfig.h>

namespace engine::sdl {

FontconfigFinder::FontconfigFinder(Tasks& tasks)
    : loading_(tasks.run([] { return FcInitLoadConfigAndFonts(); })) {}

FontconfigFinder::~FontconfigFinder() {
    if (loading_.valid()) config_ = loading_.get();
    if (config_) FcConfigDestroy(config_);
}

FcConfig* FontconfigFinder::config() {
    if (loading_.valid()) config_ = loading_.get();
    if (!config_ && rested_) { // asked again after resting: read the lists now
        config_ = FcInitLoadConfigAndFonts();
        rested_ = false;
    }
    return config_;
}

void FontconfigFinder::rest() {
    if (loading_.valid()) config_ = loading_.get();
    if (config_) FcConfigDestroy(config_);
    config_ = nullptr;
    rested_ = true;
}

std::string FontconfigFinder::find(const std::string& family, bool bold) {
    std::string file;
    FcConfig* fc = config();
    if (!fc) return file;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(fc, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(fc, pat, &res)) {
        FcChar8* path = nullptr;
        FcChar8* got = nullptr;
        // The path belongs to the match, so it is copied before the match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        if (FcPatternGetString(match, FC_FAMILY, 0, &got) == FcResultMatch && got &&
            family != reinterpret_cast<const char*>(got))
            std::fprintf(stderr, "ovra-balloon: font '%s' not installed, using '%s'\n", family.c_str(),
                         reinterpret_cast<const char*>(got));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return file;
}

} // namespace engine::sdl
