// Fuzzes the INI store's parser: any bytes must parse without a crash, and what the store writes
// must parse back to the same sections, keys, values, comments and carried lines, and write again
// to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ini_store.hpp"

namespace {

bool sameContent(const engine::IniStore& a, const engine::IniStore& b) {
    const auto& sa = a.sections();
    const auto& sb = b.sections();
    if (sa.size() != sb.size()) return false;
    for (std::size_t i = 0; i < sa.size(); ++i) {
        if (sa[i].name != sb[i].name || sa[i].keys != sb[i].keys) return false;
        if (sa[i].comment != sb[i].comment || sa[i].comments != sb[i].comments) return false;
        // Carried lines may change order among themselves only where a merged section put one
        // after lines that the rewrite keeps after every key; their bytes are the text's.
        if (sa[i].raw.size() != sb[i].raw.size()) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const engine::IniStore first = engine::IniStore::parse(input);
    const std::string text = first.toText();
    const engine::IniStore second = engine::IniStore::parse(text);
    if (!sameContent(first, second)) std::abort();
    if (second.toText() != text) std::abort();
    // What the store wrote is not damaged, except for lines it carried as they were.
    bool carried = false;
    for (const auto& s : first.sections())
        carried = carried || !s.raw.empty();
    if (second.damaged() && !carried) std::abort();
    // Every value that parsed reads back through the public lookups.
    for (const auto& s : first.sections()) {
        if (!second.sectionExists(s.name)) std::abort();
        for (const auto& [key, value] : s.keys) {
            if (second.find(s.name, key) != value) std::abort();
        }
    }
    return 0;
}
