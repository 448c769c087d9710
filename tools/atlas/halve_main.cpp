// ovra-atlas-halve: the browser's copy of a built atlas, its on-demand pages at half their pixels.
//   ovra-atlas-halve IN_DIR OUT_DIR [--keep SPRITE]... [--first-screen LIST] [--sharp LIST]
//                    [--merge LIST]
// The pages of each SPRITE stay whole; a LIST names sprites one a line (# starts a comment): the
// first screen's pictures go onto shared pages of their own, and the sharp sprites' onto pages of
// their own kept whole (see atlas_split.hpp). Each line of the merge list names sprites (apart by
// spaces) whose pages go onto one page (see atlas_merge.hpp).
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "atlas/atlas_halve.hpp"

namespace {
bool readList(const char* file, std::vector<std::string>& names) {
    std::ifstream in(file);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        const auto b = line.find_first_not_of(" \t\r"), e = line.find_last_not_of(" \t\r");
        if (b != std::string::npos) names.push_back(line.substr(b, e - b + 1));
    }
    return true;
}
// A line of sprite names apart by spaces: one set of pages to merge.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}
} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> keep, first, sharp, mergeLines;
    bool ok = argc >= 3;
    for (int i = 3; ok && i < argc; i += 2) {
        ok = i + 1 < argc;
        if (ok && std::strcmp(argv[i], "--keep") == 0) {
            keep.emplace_back(argv[i + 1]);
        } else if (ok && (std::strcmp(argv[i], "--first-screen") == 0 ||
                          std::strcmp(argv[i], "--sharp") == 0 || std::strcmp(argv[i], "--merge") == 0)) {
            std::vector<std::string>& list = std::strcmp(argv[i], "--sharp") == 0   ? sharp
                                             : std::strcmp(argv[i], "--merge") == 0 ? mergeLines
                                                                                    : first;
            if (!readList(argv[i + 1], list)) {
                std::fprintf(stderr, "ovra-atlas-halve: error: cannot read %s\n", argv[i + 1]);
                return 1;
            }
        } else {
            ok = false;
        }
    }
    if (!ok) {
        std::fprintf(stderr, "usage: ovra-atlas-halve IN_DIR OUT_DIR [--keep SPRITE]... [--first-screen "
                             "LIST] [--sharp LIST] [--merge LIST]\n");
        return 2;
    }
    try {
        std::vector<std::vector<std::string>> merges;
        for (const std::string& line : mergeLines)
            merges.push_back(words(line));
        const auto sum = tools::atlas::halveAtlas(argv[1], argv[2], keep, first, sharp, merges);
        std::printf("ovra-atlas-halve: %d of %d page(s) halved, %d shared page(s) and %d sharp page(s) split "
                    "off, %d page(s) merged\n",
                    sum.halved, sum.pages, sum.split, sum.sharp, sum.merged);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ovra-atlas-halve: error: %s\n", e.what());
        return 1;
    }
}
