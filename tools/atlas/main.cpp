// ovra-atlas: turns the SVG sprite sources and the sprite-font list into atlas pages and an index.
//   ovra-atlas --sprites assets/sprites/sprites.txt [--fonts assets/fonts/fonts.txt] --out DIR
//              [--scale N] [--jobs N] [--format qoi|png]
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "atlas/atlas_build.hpp"
#include "common/line_words.hpp"
#include "common/tool_error.hpp"

// Options may come in any order, and a repeated one keeps its last value. Those left out keep the
// defaults of AtlasOptions. A std::exception from the parsing or the build ends in a message on
// stderr and exit code 1, without the summary line.
int main(int argc, char** argv) {
    tools::atlas::AtlasOptions opt;
    try {
        for (int i = 1; i < argc; ++i) {
            std::string a = argv[i];
            // Moves `i` on to the value it returns, so the loop's own ++i then lands on the next
            // option. It must therefore be called once per option.
            auto value = [&]() -> std::string {
                if (i + 1 >= argc) throw tools::ToolError(a + " needs a value");
                return argv[++i];
            };
            if (a == "--sprites")
                opt.spriteList = value();
            else if (a == "--fonts")
                opt.fontList = value();
            else if (a == "--out")
                opt.outDir = value();
            else if (a == "--scale")
                opt.scale = tools::parseInt(value(), "--scale");
            else if (a == "--jobs")
                opt.jobs = tools::parseInt(value(), "--jobs");
            else if (a == "--format")
                opt.format = value();
            else
                throw tools::ToolError("unknown option " + a);
        }
        // Checked after the loop, when both required options have had their chance to appear, and
        // before any building starts.
        if (opt.spriteList.empty() || opt.outDir.empty())
            throw tools::ToolError(
                "usage: ovra-atlas --sprites FILE [--fonts FILE] --out DIR [--scale N] [--jobs N] "
                "[--format qoi|png]");
        auto sum = tools::atlas::buildAtlas(opt);
        std::printf("ovra-atlas: %d sprites, %d frames, %d page(s) at scale %d\n", sum.sprites, sum.frames,
                    sum.pages, opt.scale);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ovra-atlas: error: %s\n", e.what());
        return 1;
    }
}
