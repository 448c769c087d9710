/*
 * Turns the game's state at the start of a run into texts and puts such texts back later. The
 * field lists of the state groups and of o_Level drive the work: Namer, Writer and Reader visit
 * the same lists in the same order, so a stored value carries no name and is matched by its
 * position alone. The stamp guards that match, because its last part is a hash of the kept names
 * in order. captureStart fills the stored run; applyStart tests the stamp, decodes the parts,
 * walks the values once as a check and only then a second time to change the game.
 */
#include "startup/records/run_start.hpp"

#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/real_text.hpp"
#include "save/records.hpp"
#include "save/settings_file.hpp"
#include "save/value_list.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/records/kept_at_run_start.hpp"

namespace game {

namespace {

constexpr std::string_view kForm = "2";

// The types that have a text form here. Fields of other types, such as the Levels array, the
// shopItem vector and the obst pointer, are passed over at compile time, and the live game keeps
// its own.
template <class T>
constexpr bool kKept = std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                       std::is_same_v<T, engine::Sprite> || std::is_same_v<T, o_Level*>;

// Instance ids name instances of the live game; the start of a run never needs them.
bool instanceId(std::string_view name) {
    // These two are left out by name because their type alone may not tell an id from an ordinary
    // number.
    return name == "shop" || name == "textGetReady";
}

// The one test that Namer, Writer and Reader share. If one of them decided differently, each later
// value would be read into the wrong field. LengthOnly fields are secrets and stay out of the
// stored run; NullWhenEmpty fields are kept like plain ones.
template <class T> bool keeps(std::string_view name, Shown how) {
    return kKept<T> && how != Shown::LengthOnly && !instanceId(name);
}

template <class T> bool parseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        const std::optional<double> v = engine::parseGeneral(text);
        if (!v) return false;
        out = static_cast<T>(*v);
        return true;
    } else {
        // The whole text must be the number: "12" passes, while "12x" stops early and fails, as
        // does an empty text. On failure `out` may already have been written, so callers must not
        // use it then.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc{} && end == text.data() + text.size() && !text.empty();
    }
}

template <class T> std::string numberText(T v) {
    if constexpr (std::is_floating_point_v<T>)
        return engine::formatShortest(static_cast<double>(v));
    else
        return std::to_string(v);
}

// Writes the kept fields as values, in the fields' order.
struct Writer {
    std::vector<std::string>& out;
    template <class T> void operator()(const char* name, const T& field, Shown how = Shown::Plain) {
        if (!keeps<T>(name, how)) return;
        if constexpr (std::is_same_v<T, std::string>)
            out.push_back(field);
        else if constexpr (std::is_same_v<T, engine::Sprite>)
            out.push_back(field ? field->name : std::string());
        else if constexpr (std::is_same_v<T, o_Level*>)
            out.push_back(std::to_string(field ? field->eLevel : 0));
        else if constexpr (std::is_arithmetic_v<T>)
            out.push_back(numberText(field));
    }
};

// The names of the kept fields, for the layout.
struct Namer {
    std::string& out;
    template <class T> void operator()(const char* name, const T&, Shown how = Shown::Plain) {
        if (keeps<T>(name, how)) out += std::string(name) + ',';
    }
};

// Reads the values back: first only to check (`apply` off), then into the fields.
struct Reader {
    Game& game;
    const std::vector<std::string>& in;
    bool apply;
    // The position in `in` runs on across all the groups visited with this reader, so the caller
    // can compare it with the size at the end and find values left over.
    std::size_t next = 0;
    bool ok = true;

    template <class T> void operator()(const char* name, T& field, Shown how = Shown::Plain) {
        // After the first failure the remaining fields are skipped, so `ok` stays false to the
        // end.
        if (!keeps<T>(name, how) || !ok) return;
        if (next >= in.size()) {
            ok = false;
            return;
        }
        const std::string& v = in[next++];
        if constexpr (std::is_same_v<T, std::string>) {
            if (apply) field = v;
        } else if constexpr (std::is_same_v<T, engine::Sprite>) {
            if (apply) field = v.empty() ? nullptr : game.sprite(v);
        } else if constexpr (std::is_same_v<T, o_Level*>) {
            // The pointer is looked up anew in the live table, since only the level's number was
            // stored. "0" means no level and is valid; any other number without a record fails the
            // check.
            int level = 0;
            o_Level* found = nullptr;
            if (!parseNumber(v, level)) {
                ok = false;
                return;
            }
            for (o_Level* rec : game.state().Levels)
                if (rec && rec->eLevel == level && level != 0) found = rec;
            if (level != 0 && !found) ok = false;
            if (apply) field = found;
        } else if constexpr (std::is_arithmetic_v<T>) {
            // Parsed into a local first, so a text that does not parse leaves the field as it was.
            T value{};
            if (!parseNumber(v, value)) ok = false;
            if (apply && ok) field = value;
        }
    }
};

// The order of these calls is part of the stored form: it fixes each value's position and goes
// into the layout hash. `v` is passed on as the same object each time, which lets a Reader keep
// its position from group to group.
template <class Visit> void visitState(GlobalState& s, Visit&& v) {
    GlobalState::startUpFields(s, v);
    TitleVars::fields(s, v);
    LevelTableVars::fields(s, v);
    RunVars::fields(s, v);
    ObstacleVars::fields(s, v);
}

// The 64-bit FNV-1a hash; the multiplication wraps by design. The bytes are taken as unsigned so
// that the result does not depend on whether plain char is signed.
std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (const unsigned char c : text)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

// Worked out once, from default-made records, since only the names count. Adding, removing,
// renaming or reordering a kept field changes the result, and stampFits then turns down runs
// stored before. The bar keeps a field moved from the state's end to the level record's start from
// giving the same text.
std::string fieldLayout() {
    static const std::string kLayout = [] {
        std::string names;
        GlobalState s;
        visitState(s, Namer{names});
        names += '|';
        o_Level rec;
        o_Level::fields(rec, Namer{names});
        char hex[17];
        // Sixteen hex digits hold any 64-bit value, so this cannot run out of room. No terminator
        // is written; the end pointer gives the length.
        const auto [end, ec] = std::to_chars(hex, hex + 16, fnv1a(names), 16);
        return std::string(hex, end);
    }();
    return kLayout;
}

// Keeps empty pieces, because they stand for empty table slots: "a||b" gives "a", "" and "b", and
// an empty text gives one empty piece. An encoded list must therefore hold no bar of its own.
std::vector<std::string> splitLevels(std::string_view text) {
    std::vector<std::string> out;
    for (;;) {
        const std::size_t bar = text.find('|');
        out.emplace_back(text.substr(0, bar));
        if (bar == std::string_view::npos) return out;
        text.remove_prefix(bar + 1);
    }
}

// The random streams as ten numbers: the logic stream's state and seed, then the cosmetic one's.
std::vector<std::string> randomValues(Game& game) {
    std::vector<std::string> out;
    for (const engine::Random* r : {&game.random(), &game.fxRandom()})
        for (const std::uint64_t w : r->state())
            out.push_back(std::to_string(w));
    return out;
}

// Four fixed values come first, then one for each key, so the list's length tells how many keys
// were held.
std::vector<std::string> heldValues(const engine::World::HeldInput& h) {
    std::vector<std::string> out{h.touch ? "1" : "0", h.onRoom ? "1" : "0", numberText(h.x), numberText(h.y)};
    for (const int key : h.keys)
        out.push_back(std::to_string(key));
    return out;
}

// The reverse of heldValues. Fewer than four values, a flag other than 0 or 1, or a number that
// does not parse gives nullopt.
std::optional<engine::World::HeldInput> heldOf(const std::vector<std::string>& v) {
    engine::World::HeldInput h;
    if (v.size() < 4 || (v[0] != "0" && v[0] != "1") || (v[1] != "0" && v[1] != "1")) return std::nullopt;
    h.touch = v[0] == "1";
    h.onRoom = v[1] == "1";
    if (!parseNumber(v[2], h.x) || !parseNumber(v[3], h.y)) return std::nullopt;
    for (std::size_t i = 4; i < v.size(); ++i) {
        int key = 0;
        if (!parseNumber(v[i], key)) return std::nullopt;
        h.keys.insert(key);
    }
    return h;
}

// The pointers belong to the game's instances, so the list is made afresh for each use and not
// stored.
std::vector<KeptAtRunStart*> keptInstances(Game& game) {
    std::vector<KeptAtRunStart*> out;
    for (const auto& p : game.instances())
        if (p->alive())
            if (auto* kept = dynamic_cast<KeptAtRunStart*>(p.get())) out.push_back(kept);
    return out;
}

// Checks (and with `apply` puts back) the kept instances' values: every live one must have its
// value, and no value may be left over.
bool putBackInstances(Game& game, const std::vector<std::string>& pairs, bool apply) {
    if (pairs.size() % 2 != 0) return false;
    // With equal counts, a stored name that has no live instance shows up as a live one without
    // its value, or as a wrong count.
    const std::vector<KeptAtRunStart*> live = keptInstances(game);
    if (live.size() * 2 != pairs.size()) return false;
    for (KeptAtRunStart* kept : live) {
        std::size_t i = 0;
        while (i < pairs.size() && pairs[i] != kept->keptName())
            i += 2;
        if (i == pairs.size() || !kept->putBack(pairs[i + 1], apply)) return false;
    }
    return true;
}

} // namespace

std::string runStamp() {
    return std::string(kForm) + ' ' + OVRA_VERSION + ' ' + fieldLayout();
}

bool stampFits(std::string_view stamp) {
    // The form ends at the first space and the layout starts after the last, so the version
    // between them may hold spaces itself. It is not compared. A stamp with fewer than two spaces
    // is refused.
    const std::size_t first = stamp.find(' '), last = stamp.rfind(' ');
    if (first == std::string_view::npos || first == last) return false;
    return stamp.substr(0, first) == kForm && stamp.substr(last + 1) == fieldLayout();
}

void captureStart(Game& game, StoredRun& out) {
    out.stamp = runStamp();
    std::vector<std::string> state;
    visitState(game.state(), Writer{state});
    out.state = encodeValues(state);
    out.levels.clear();
    for (std::size_t i = 0; i < game.state().Levels.size(); ++i) {
        std::vector<std::string> fields;
        // An empty slot still adds its piece, with no values in it, so piece i always belongs to
        // slot i.
        if (o_Level* rec = game.state().Levels[i]) o_Level::fields(*rec, Writer{fields});
        if (i > 0) out.levels += '|';
        out.levels += encodeValues(fields);
    }
    out.random = encodeValues(randomValues(game));
    out.held = encodeValues(heldValues(game.heldInput()));
    std::vector<std::string> kept;
    for (const KeptAtRunStart* k : keptInstances(game)) {
        kept.emplace_back(k->keptName());
        kept.push_back(k->keptValue());
    }
    out.instances = encodeValues(kept);
    out.settings = game.saves().currentText();
}

bool applyStart(Game& game, const StoredRun& run) {
    if (!stampFits(run.stamp)) return false;
    const std::optional<std::vector<std::string>> state = decodeValues(run.state);
    const std::optional<std::vector<std::string>> random = decodeValues(run.random);
    const std::optional<std::vector<std::string>> held = decodeValues(run.held);
    const std::optional<std::vector<std::string>> kept = decodeValues(run.instances);
    if (!state || !random || !held || !kept || random->size() != 10) return false;
    const std::optional<engine::World::HeldInput> heldInput = heldOf(*held);
    std::array<engine::Random::State, 2> streams{};
    // Values 0 to 4 fill the logic stream and 5 to 9 the cosmetic one: value 7 goes to
    // streams[1][2].
    for (std::size_t i = 0; i < 10; ++i)
        if (!parseNumber((*random)[i], streams[i / 5][i % 5])) return false;
    const std::vector<std::string> levelTexts = splitLevels(run.levels);
    auto& table = game.state().Levels;
    if (!heldInput || levelTexts.size() != table.size()) return false;
    std::vector<std::vector<std::string>> levels;
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::optional<std::vector<std::string>> fields = decodeValues(levelTexts[i]);
        // An empty list must meet an empty slot and a filled list a record. This also makes the
        // front() below valid.
        if (!fields || fields->empty() != (table[i] == nullptr)) return false;
        // Each record is the same level's (its number comes first).
        if (table[i] && fields->front() != std::to_string(table[i]->eLevel)) return false;
        levels.push_back(std::move(*fields));
    }

    // Every part is checked before anything changes.
    for (const bool apply : {false, true}) {
        Reader reader{game, *state, apply};
        visitState(game.state(), reader);
        // Too few values clear `ok`; too many leave `next` short of the size. Both mean that the
        // lists do not match.
        if (!reader.ok || reader.next != state->size()) return false;
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (!table[i]) continue;
            Reader r{game, levels[i], apply};
            o_Level::fields(*table[i], r);
            if (!r.ok || r.next != levels[i].size()) return false;
        }
        if (!putBackInstances(game, *kept, apply)) return false;
    }
    // These parts were parsed before the passes, so nothing from here on can turn the run down.
    game.random().setState(streams[0]);
    game.fxRandom().setState(streams[1]);
    game.setHeldInput(*heldInput);
    return true;
}

} // namespace game
