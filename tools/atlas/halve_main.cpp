// ovra-atlas-halve: the browser's copy of a built atlas, its on-demand pages at half their pixels.
//   ovra-atlas-halve IN_DIR OUT_DIR [--keep SPRITE]...   (the pages of each SPRITE stay whole)
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "atlas/atlas_halve.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> keep;
    bool ok = argc >= 3;
    for (int i = 3; ok && i < argc; i += 2) {
        ok = i + 1 < argc && std::strcmp(argv[i], "--keep") == 0;
        if (ok) keep.emplace_back(argv[i + 1]);
    }
    if (!ok) {
        std::fprintf(stderr, "usage: ovra-atlas-halve IN_DIR OUT_DIR [--keep SPRITE]...\n");
        return 2;
    }
    try {
        const auto sum = tools::atlas::halveAtlas(argv[1], argv[2], keep);
        std::printf("ovra-atlas-halve: %d of %d page(s) halved\n", sum.halved, sum.pages);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ovra-atlas-halve: error: %s\n", e.what());
        return 1;
    }
}
