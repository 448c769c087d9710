#!/usr/bin/python3
# A test of the dump-field check itself (dump_fields.py): it passes on a small tree whose object
# types dump every member, and fails, naming the member or the type, once an omission is planted.
# Run by CTest:
#   dump_fields_planted.py --check <repo>/tests/app/dump_fields.py --work <scratch folder>
import argparse
import json
import os
import shutil
import subprocess
import sys

INSTANCE = """#pragma once
#include <nlohmann/json.hpp>
#define OVRA_OBJECT(Self, Parent)
namespace engine {
class Instance {
public:
    virtual ~Instance() = default;
    virtual void describe(nlohmann::ordered_json&) const {}
    double x = 0; // the engine's own members are dumped by the dump itself
};
} // namespace engine
"""

KITE_HPP = """#pragma once
#include "engine/instance.hpp"
namespace game {
class o_kite : public engine::Instance {
    OVRA_OBJECT(o_kite, engine::Instance)
public:
    void describe(nlohmann::ordered_json& out) const override;
    int height = 0;
    int tail = 3;
    int colour = 0;
protected:
    int pull() const { return gust * 2; }
    virtual void kiteDescribe(nlohmann::ordered_json&) const {}
private:
    int gust = 0; // dumped through pull()
};
class o_boxKite : public o_kite {
    OVRA_OBJECT(o_boxKite, o_kite)
    int cells = 4; // dumped through the hook o_kite::describe calls
    void kiteDescribe(nlohmann::ordered_json& out) const override { out["cells"] = cells; }
};
} // namespace game
"""

KITE_CPP = """#include "game/o_kite.hpp"
namespace game {
void o_kite::describe(nlohmann::ordered_json& out) const {
    out["height"] = height;
    out["tail"] = tail;
    out["pull"] = pull();
    kiteDescribe(out);
}
} // namespace game
"""

GULL_HPP = """#pragma once
#include "game/o_kite.hpp"
namespace game {
class o_gull : public o_kite {
    OVRA_OBJECT(o_gull, o_kite)
public:
    void describe(nlohmann::ordered_json& out) const override;
    int cries = 0;
};
} // namespace game
"""

GULL_CPP = """#include "game/o_gull.hpp"
namespace game {
void o_gull::describe(nlohmann::ordered_json& out) const {
    o_kite::describe(out);
    out["cries"] = cries;
}
} // namespace game
"""

ALLOWED = "game::o_kite::colour  # the look\n"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", required=True)
    ap.add_argument("--work", required=True)
    opt = ap.parse_args()
    shutil.rmtree(opt.work, ignore_errors=True)
    src = os.path.join(opt.work, "src")
    files = {
        "engine/instance.hpp": INSTANCE,
        "game/o_kite.hpp": KITE_HPP,
        "game/o_kite.cpp": KITE_CPP,
        "game/o_gull.hpp": GULL_HPP,
        "game/o_gull.cpp": GULL_CPP,
    }

    def write(tree, allowed=ALLOWED):
        for rel, text in tree.items():
            path = os.path.join(src, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        with open(os.path.join(opt.work, "allowed.txt"), "w") as f:
            f.write(allowed)

    units = [{"directory": opt.work, "file": os.path.join(src, rel),
              "command": "c++ -I%s -std=c++20 -c %s" % (src, os.path.join(src, rel))}
             for rel in files if rel.endswith(".cpp")]
    os.makedirs(opt.work, exist_ok=True)
    with open(os.path.join(opt.work, "compile_commands.json"), "w") as f:
        json.dump(units, f)

    def run():
        done = subprocess.run([sys.executable, opt.check, "--compile-commands",
                               os.path.join(opt.work, "compile_commands.json"), "--src", src, "--allowed",
                               os.path.join(opt.work, "allowed.txt"), "--work", os.path.join(opt.work, "scratch"),
                               "--jobs", "2"], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr

    write(files)
    rc, out = run()
    if rc != 0:
        sys.exit("the check failed on a tree that dumps every member:\n" + out)

    # Each planted omission, and what the check must say about it.
    planted = [
        ("a member left out of describe()", {"game/o_kite.cpp": KITE_CPP.replace('    out["tail"] = tail;\n', "")},
         ALLOWED, "game::o_kite::tail is not in game::o_kite::describe()"),
        ("a member read by no function describe() calls",
         {"game/o_kite.cpp": KITE_CPP.replace('    out["pull"] = pull();\n', "")},
         ALLOWED, "game::o_kite::gust is not in game::o_kite::describe()"),
        ("a hook's override that leaves its member out",
         {"game/o_kite.hpp": KITE_HPP.replace('out["cells"] = cells;', "")},
         ALLOWED, "game::o_boxKite::cells is not in the describe() game::o_boxKite inherits from game::o_kite"),
        ("a describe() that leaves out its base's",
         {"game/o_gull.cpp": GULL_CPP.replace("    o_kite::describe(out);\n", "")},
         ALLOWED, "game::o_gull::describe() does not call game::o_kite::describe()"),
        ("a type with members and no describe()",
         {"game/o_gull.hpp": GULL_HPP.replace("class o_gull", "class o_tern : public engine::Instance {\n"
                                              "    OVRA_OBJECT(o_tern, engine::Instance)\n    int dives = 0;\n};\n"
                                              "class o_gull")},
         ALLOWED, "game::o_tern::dives is in no dump: game::o_tern has no describe()"),
        ("an allowed member that is dumped after all", {},
         ALLOWED + "game::o_gull::cries  # planted\n",
         "game::o_gull::cries is allowed out of the dump but is no member left out of one"),
    ]
    for what, change, allowed, said in planted:
        write(dict(files, **change), allowed)
        rc, out = run()
        if rc == 0:
            sys.exit("the check passed with %s:\n%s" % (what, out))
        if said not in out:
            sys.exit("the check did not say \"%s\" for %s:\n%s" % (said, what, out))
        write(files)

    shutil.rmtree(opt.work, ignore_errors=True)
    print("the dump-field check passes a tree that dumps everything and fails on each of %d planted omissions" %
          len(planted))


if __name__ == "__main__":
    main()
