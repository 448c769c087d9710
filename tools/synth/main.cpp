// ovra-synth: renders sound and music recipes to WAV files and writes the audio index.
//   ovra-synth sound RECIPE OUT.wav
//   ovra-synth music RECIPE OUT.wav
//   ovra-synth index OUT.json NAME=FILE[:music] ...
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "common/tool_error.hpp"
#include "synth/music.hpp"
#include "synth/sound_render.hpp"

namespace {

// Builds one JSON object keyed by name and puts it in place by a rename at the end, so an error
// thrown earlier leaves an existing index as it was. No entries give an empty object.
void writeIndex(const std::string& out, int argc, char** argv) {
    nlohmann::json doc = nlohmann::json::object();
    for (int i = 3; i < argc; ++i) {
        std::string entry = argv[i];
        auto eq = entry.find('=');
        if (eq == std::string::npos)
            throw tools::ToolError("index entry '" + entry + "' is not NAME=FILE[:music]");
        std::string name = entry.substr(0, eq), file = entry.substr(eq + 1);
        bool music = false;
        // Something must stand before the suffix: a.wav:music gives file a.wav with music set, but
        // a bare :music stays a file name.
        if (file.size() > 6 && file.ends_with(":music")) {
            music = true;
            file.resize(file.size() - 6);
        }
        if (doc.contains(name))
            throw tools::ToolError("sound '" + name + "' is listed twice (sound and music?)");
        doc[name] = {{"file", file}, {"music", music}};
    }
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    std::string tmp = out + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary);
        f << doc.dump(1) << "\n";
        if (!f) throw tools::ToolError(out + ": cannot write the file");
    }
    // f was closed at the end of the block above; renaming while it was open could expose a file
    // whose buffer was not yet written.
    std::filesystem::rename(tmp, out);
}

} // namespace

// Errors from every mode end in the one catch, which prints the message and returns 1.
int main(int argc, char** argv) {
    try {
        if (argc < 3)
            throw tools::ToolError("usage: ovra-synth sound|music RECIPE OUT.wav | ovra-synth index OUT.json "
                                   "NAME=FILE[:music]...");
        std::string mode = argv[1];
        // Handled before the argument count check because an index takes a varying number of
        // entries.
        if (mode == "index") {
            writeIndex(argv[2], argc, argv);
            return 0;
        }
        // This comes before the mode is checked, so an unknown mode with the wrong count gets the
        // usage message.
        if (argc != 4) throw tools::ToolError("usage: ovra-synth " + mode + " RECIPE OUT.wav");
        std::string recipe = argv[2], out = argv[3];
        tools::synth::Buffer b;
        if (mode == "sound")
            b = tools::synth::renderSound(tools::synth::parseSoundRecipe(recipe));
        else if (mode == "music")
            b = tools::synth::renderMusic(tools::synth::parseMusicRecipe(recipe));
        else
            throw tools::ToolError("unknown mode '" + mode + "'");
        // Reached only once rendering has succeeded, so a recipe that throws leaves an earlier WAV
        // alone.
        std::filesystem::create_directories(std::filesystem::path(out).parent_path());
        tools::synth::writeWav(out, b);
        return 0;
    } catch (const std::exception& e) {
        // Catching std::exception also covers filesystem and JSON errors, which are not
        // ToolErrors.
        std::fprintf(stderr, "ovra-synth: error: %s\n", e.what());
        return 1;
    }
}
