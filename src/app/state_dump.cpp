/*
 * Builds a JSON picture of a game from what its parts report. dumpState puts it together:
 * dumpGlobal passes a FieldWriter through the state's own field walk, dumpLevels goes through the
 * level table, and dumpInstance takes one live instance at a time. Level records and instances add
 * the fields of their own type through describe. FieldWriter writes pointers as names, ids or
 * sizes rather than addresses, which would differ between runs. ordered_json keeps keys in the
 * order they are added, so moving an assignment changes the output.
 */
#include "app/state_dump.hpp"

#include <string>
#include <type_traits>
#include <vector>

#include "run/obstacles/passage_list.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/o_Level.hpp"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// Turns each kind of GlobalState field into what a dump shows: plain values as they are, fonts
// by their game name, sprites by name, instances by id, the passage list by its size.
struct FieldWriter {
    // Both members are references, so a writer must not outlive the game or the object it fills;
    // dumpGlobal makes one for a single walk.
    const game::Game& game;
    Json& out;

    Json value(const engine::Font* f) const {
        const game::GameFonts& fonts = game.fonts();
        if (!f) return nullptr;
        // The game's own fonts are recognized by pointer, before the general case, so each keeps a
        // fixed name whatever font file stands behind it.
        if (f == fonts.score()) return "fontScore";
        if (f == fonts.game()) return "fontGame";
        if (f == fonts.gameSmall()) return "fontGameSmall";
        return f->isSprite() ? Json("sprite font") : Json(f->family());
    }
    Json value(engine::Sprite s) const { return s ? Json(s->name) : Json(nullptr); }
    Json value(const game::o_Level* rec) const { return rec ? Json(rec->id()) : Json(nullptr); }
    Json value(const std::shared_ptr<game::PassageList>& list) const {
        return list ? Json(list->size()) : Json(nullptr);
    }
    // Each item goes back through the overloads, so an array of sprites becomes an array of names.
    template <class T, std::size_t N> Json value(const std::array<T, N>& items) const {
        Json a = Json::array();
        for (const T& item : items)
            a.push_back(value(item));
        return a;
    }
    template <class T> Json value(const std::vector<T>& items) const {
        // Made an array at once, so an empty vector prints as [] and not as null.
        Json a = Json::array();
        for (const T& item : items)
            a.push_back(value(item));
        return a;
    }
    // The constraint keeps this from catching everything: a new kind of field that fits no
    // overload stops the build until it gets one of its own.
    template <class T>
    Json value(const T& plain) const requires std::is_arithmetic_v<T> || std::is_same_v<T, std::string> {
        return plain;
    }

    // forEachField calls this once for each field. `how` matters only for strings and is ignored
    // for other types.
    template <class T>
    void operator()(const char* name, const T& field, game::Shown how = game::Shown::Plain) {
        // Decided at compile time, because size() and empty() would not compile for a number. With
        // LengthOnly, "hello" is shown as "5 characters" and the text itself stays out of the
        // dump.
        if constexpr (std::is_same_v<T, std::string>) {
            if (how == game::Shown::LengthOnly) {
                out[name] = std::to_string(field.size()) + " characters";
                return;
            }
            if (how == game::Shown::NullWhenEmpty && field.empty()) {
                out[name] = nullptr;
                return;
            }
        }
        out[name] = value(field);
    }
};

} // namespace

Json dumpGlobal(const game::Game& game) {
    Json out = Json::object();
    game.state().forEachField(FieldWriter{game, out});
    return out;
}

Json dumpLevels(const game::Game& game) {
    Json out = Json::array();
    for (const game::o_Level* rec : game.state().Levels) {
        // Empty slots are skipped, so a record's place in the output may differ from its place in
        // the table; the id tells which one it is.
        if (!rec) continue;
        Json r;
        r["id"] = rec->id();
        r["type"] = rec->type()->name;
        // Writes into the same object as id and type, so a record's own field names must not
        // repeat those two.
        rec->describe(r);
        out.push_back(std::move(r));
    }
    return out;
}

nlohmann::ordered_json dumpInstance(const engine::Instance& i) {
    nlohmann::ordered_json o;
    o["type"] = i.type()->name;
    o["id"] = i.id();
    o["x"] = i.x;
    o["y"] = i.y;
    const engine::Rect b = i.bbox();
    o["bbox"] = {{"left", b.left}, {"top", b.top}, {"right", b.right}, {"bottom", b.bottom}};
    o["hspeed"] = i.hspeed;
    o["vspeed"] = i.vspeed;
    o["visible"] = i.visible;
    o["alpha"] = i.alpha;
    o["xscale"] = i.xscale;
    o["yscale"] = i.yscale;
    o["sprite"] = i.sprite ? nlohmann::ordered_json(i.sprite->name) : nlohmann::ordered_json();
    o["frame"] = i.frame;
    o["depth"] = i.depth;
    o["alarms"] = i.alarm;
    // A separate object, so a type's own field may be called "x" or "depth" without replacing the
    // common one. It prints as {} when describe adds nothing.
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    i.describe(fields);
    o["fields"] = std::move(fields);
    return o;
}

nlohmann::ordered_json dumpState(game::Game& game) {
    nlohmann::ordered_json out;
    out["frame"] = game.frameNumber();
    out["room"] = game.room() ? nlohmann::ordered_json(game.room()->name) : nlohmann::ordered_json();
    out["global"] = dumpGlobal(game);
    out["levels"] = dumpLevels(game);
    // Instances that are no longer alive can still be in the engine's list and are left out. With
    // none alive the result is [], not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Creation order: the order the engine keeps them in, and the same in every run.
    for (const auto& p : game.instances())
        if (p->alive()) list.push_back(dumpInstance(*p));
    out["instances"] = std::move(list);
    return out;
}

} // namespace app
