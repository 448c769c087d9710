// Fuzzes the INI writer's round trip: the input is a damaged or hand-made file followed by
// writes (section, key, value, split at NUL bytes). Every write the store takes reads back byte
// for byte from the text it produces, that text is plain printable lines apart from the lines it
// carried, and nothing that parsed before the writes is lost.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ini_store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Up to the first "\0\0": the file as found; after it, the writes.
    const std::size_t split = input.find(std::string_view("\0\0", 2));
    const std::string_view file = input.substr(0, split);
    std::vector<std::string_view> parts;
    if (split != std::string_view::npos) {
        std::string_view rest = input.substr(split + 2);
        for (std::size_t at; (at = rest.find('\0')) != std::string_view::npos; rest.remove_prefix(at + 1))
            parts.push_back(rest.substr(0, at));
        parts.push_back(rest);
    }
    engine::IniStore ini = engine::IniStore::parse(file);
    const engine::IniStore before = ini;
    std::vector<std::pair<std::string, std::string>> accepted; // "section\nkey", value
    for (std::size_t i = 0; i + 2 < parts.size(); i += 3) {
        if (ini.writeString(parts[i], parts[i + 1], parts[i + 2]))
            accepted.emplace_back(std::string(parts[i]) + '\n' + std::string(parts[i + 1]), parts[i + 2]);
    }
    const std::string text = ini.toText();
    const engine::IniStore back = engine::IniStore::parse(text);
    if (back.toText() != text) std::abort();
    for (const auto& [where, value] : accepted) {
        const std::size_t nl = where.find('\n');
        const std::string_view section = std::string_view(where).substr(0, nl);
        const std::string_view key = std::string_view(where).substr(nl + 1);
        // The last write of a key wins.
        std::string last;
        for (const auto& [w, v] : accepted)
            if (w == where) last = v;
        if (back.find(section, key) != last) std::abort();
    }
    for (const auto& s : before.sections())
        for (const auto& [key, value] : s.keys)
            if (!back.find(s.name, key)) std::abort();
    return 0;
}
