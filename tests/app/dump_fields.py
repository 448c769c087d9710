#!/usr/bin/python3
# Every data member of an object type reaches the state dump: the check reads the sources with
# clang (python3-clang), finds each class deriving from engine::Instance that overrides
# `describe`, and fails when one of the class's own data members is read neither in its
# `describe()` nor in a member function of the class that `describe()` calls (however deep), or
# when `describe()` leaves out its base's `describe()`. Members kept out on purpose are listed,
# each with its reason, in dump_fields_allowed.txt; an entry that no longer names an unlisted
# member fails too, so the list stays true. The golden replays compare state dumps, so a member
# missing from a dump is a change they cannot see.
#
# Run by CTest:
#   dump_fields.py --compile-commands <build>/compile_commands.json --src <repo>/src \
#                  --allowed <repo>/tests/app/dump_fields_allowed.txt --work <scratch folder>
import argparse
import json
import multiprocessing
import os
import re
import shlex
import shutil
import subprocess
import sys

try:
    import clang.cindex as ci
except ImportError:
    sys.exit("dump_fields: the python3 clang bindings are missing (Debian package python3-clang-14; "
             "scripts/setup.sh installs it)")

K = ci.CursorKind
CLASS_KINDS = (K.CLASS_DECL, K.STRUCT_DECL, K.CLASS_TEMPLATE)
INSTANCE = "engine::Instance"
# The translation unit's own flags worth keeping: include folders, macros, the language.
KEPT_FLAG = re.compile(r"^(-I|-D|-U|-isystem|-std=|-include$)")


def qualified(c):
    parts = []
    while c is not None and c.kind != K.TRANSLATION_UNIT:
        if c.spelling:
            parts.append(c.spelling)
        c = c.semantic_parent
    return "::".join(reversed(parts))


def resource_dir():
    for name in ("clang-14", "clang"):
        exe = shutil.which(name)
        if exe:
            out = subprocess.run([exe, "-print-resource-dir"], capture_output=True, text=True)
            if out.returncode == 0 and out.stdout.strip():
                return out.stdout.strip()
    return None


def flags_of(entry):
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    kept, take_next = [], False
    for w in words[1:]:
        if take_next:
            kept.append(w)
            take_next = False
        elif KEPT_FLAG.match(w):
            kept.append(w)
            take_next = w in ("-I", "-D", "-U", "-isystem", "-include")
    return kept


def ours(cursor, src):
    f = cursor.location.file
    return f is not None and os.path.realpath(f.name).startswith(src + os.sep)


class Reader:
    """What one translation unit shows: the classes, and per member function what it reads."""

    def __init__(self, src):
        self.src = src
        self.classes = {}  # usr -> facts
        self.methods = {}  # usr -> {"fields": [...], "calls": [...]}

    def where(self, c):
        return "%s:%d" % (os.path.relpath(os.path.realpath(c.location.file.name), os.path.dirname(self.src)),
                          c.location.line)

    def bases(self, cls):
        out = []
        for b in cls.get_children():
            if b.kind == K.CXX_BASE_SPECIFIER:
                decl = b.type.get_declaration()
                if decl.kind == K.NO_DECL_FOUND:
                    decl = b.referenced
                if decl is not None and decl.kind != K.NO_DECL_FOUND:
                    out.append(decl.get_definition() or decl)
        return out

    def derives_from_instance(self, cls, seen=None):
        seen = seen or set()
        for b in self.bases(cls):
            if b.get_usr() in seen:
                continue
            seen.add(b.get_usr())
            if qualified(b) == INSTANCE or self.derives_from_instance(b, seen):
                return True
        return False

    def own_describe(self, cls):
        for m in cls.get_children():
            if m.kind == K.CXX_METHOD and m.spelling == "describe":
                return m
        return None

    def describing_base(self, cls):
        """The nearest base (below engine::Instance) that has a describe() of its own."""
        for b in self.bases(cls):
            if qualified(b) == INSTANCE:
                continue
            if self.own_describe(b) is not None:
                return b
            deeper = self.describing_base(b)
            if deeper is not None:
                return deeper
        return None

    def read_class(self, cls):
        usr = cls.get_usr()
        if usr in self.classes or not cls.is_definition() or not self.derives_from_instance(cls):
            return
        d = self.own_describe(cls)
        base = self.describing_base(cls)
        self.classes[usr] = {
            "name": qualified(cls),
            "where": self.where(cls),
            "fields": [(f.spelling, f.get_usr(), self.where(f)) for f in cls.get_children()
                       if f.kind == K.FIELD_DECL],
            "describe": d.get_usr() if d is not None else None,
            "describe_where": self.where(d) if d is not None else None,
            "base_describe": self.own_describe(base).get_usr() if base is not None else None,
            "base_name": qualified(base) if base is not None else None,
        }

    def read_method(self, m):
        usr = m.get_usr()
        if usr in self.methods:
            return
        fields, calls = set(), set()
        for c in m.walk_preorder():
            r = c.referenced
            if r is None or c == m:
                continue
            if r.kind == K.FIELD_DECL:
                fields.add(r.get_usr())
            elif r.kind in (K.CXX_METHOD, K.FUNCTION_TEMPLATE) and c.kind in (K.CALL_EXPR, K.MEMBER_REF_EXPR,
                                                                             K.DECL_REF_EXPR, K.OVERLOADED_DECL_REF):
                calls.add(r.get_usr())
        self.methods[usr] = {"fields": sorted(fields), "calls": sorted(calls)}

    def visit(self, c):
        for child in c.get_children():
            if not ours(child, self.src):
                continue
            if child.kind in CLASS_KINDS:
                self.read_class(child)
            if child.kind in (K.CXX_METHOD, K.FUNCTION_TEMPLATE, K.CONSTRUCTOR) and child.is_definition():
                self.read_method(child)
            if child.kind in (K.NAMESPACE, K.CLASS_DECL, K.STRUCT_DECL, K.CLASS_TEMPLATE, K.UNEXPOSED_DECL,
                              K.LINKAGE_SPEC):
                self.visit(child)


def parse_one(job):
    path, flags, pch, src, res = job
    idx = ci.Index.create()
    args = ["-x", "c++"] + flags + (["-resource-dir", res] if res else [])
    if pch:
        args += ["-include-pch", pch]
    tu = idx.parse(path, args=args)
    errors = ["%s: %s" % (path, d.spelling) for d in tu.diagnostics if d.severity >= ci.Diagnostic.Error]
    r = Reader(src)
    if not errors:
        r.visit(tu.cursor)
    return errors, r.classes, r.methods


def make_pch(job):
    """Precompiles the library headers every unit includes (the JSON library above all), so each
    unit parses in a fraction of the time. One for each set of flags; None when clang++ cannot."""
    header, flags, res = job
    with open(header, "w") as f:
        for h in ("nlohmann/json.hpp", "string", "vector", "array", "map", "memory", "functional",
                  "optional", "algorithm", "cstdint", "cmath"):
            f.write("#include <%s>\n" % h)
    pch = os.path.splitext(header)[0] + ".pch"
    exe = shutil.which("clang++-14") or shutil.which("clang++")
    if exe is None:
        return None
    done = subprocess.run([exe, "-x", "c++-header"] + flags + (["-resource-dir", res] if res else []) +
                          [header, "-o", pch], capture_output=True)
    return pch if done.returncode == 0 else None


DESCRIBE_DECL = re.compile(r"\bvoid\s+describe\s*\(\s*nlohmann::ordered_json\s*&")


def mentions(path, word):
    if not os.path.exists(path):
        return False
    with open(path, errors="replace") as f:
        return word in f.read()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--compile-commands", required=True)
    ap.add_argument("--src", required=True)
    ap.add_argument("--allowed", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--jobs", type=int, default=4)
    opt = ap.parse_args()
    src = os.path.realpath(opt.src)
    os.makedirs(opt.work, exist_ok=True)

    with open(opt.compile_commands) as f:
        entries = json.load(f)
    # The units worth reading: those whose describe() bodies (and the member functions they call)
    # live in them, that is the .cpp files that mention describe themselves or in their own header.
    units = {}
    for e in entries:
        path = os.path.realpath(os.path.join(e.get("directory", ""), e["file"]))
        if not path.startswith(src + os.sep) or not path.endswith(".cpp") or path in units:
            continue
        if any(mentions(os.path.splitext(path)[0] + ext, "describe") for ext in (".cpp", ".hpp", ".h")):
            units[path] = flags_of(e)
    if not units:
        sys.exit("dump_fields: no source file under %s in %s" % (src, opt.compile_commands))
    # And one unit that includes every header declaring an object type, so the types that have no
    # describe() at all are read too.
    headers = sorted(os.path.join(root, n) for root, _, files in os.walk(src) for n in files
                     if n.endswith(".hpp") and mentions(os.path.join(root, n), "OVRA_OBJECT("))
    flag_sets = sorted({tuple(f) for f in units.values()}, key=lambda f: -list(units.values()).count(list(f)))
    every_type = os.path.join(opt.work, "every_object_type.cpp")
    with open(every_type, "w") as f:
        for h in headers:
            f.write('#include "%s"\n' % h)
    units[every_type] = list(flag_sets[0])

    res = resource_dir()
    with multiprocessing.Pool(max(1, opt.jobs)) as pool:
        pchs = pool.map(make_pch, [(os.path.join(opt.work, "common%d.hpp" % i), list(fl), res)
                                   for i, fl in enumerate(flag_sets)])
        pch_of = {fl: pch for fl, pch in zip(flag_sets, pchs)}
        jobs = [(p, fl, pch_of[tuple(fl)], src, res) for p, fl in sorted(units.items())]
        results = pool.map(parse_one, jobs, chunksize=1)

    errors, classes, methods = [], {}, {}
    for errs, cls, meth in results:
        errors += errs
        for k, v in cls.items():
            classes.setdefault(k, v)
        for k, v in meth.items():
            methods.setdefault(k, v)
    if errors:
        sys.exit("dump_fields: clang could not read the sources:\n  " + "\n  ".join(errors[:20]))

    allowed = {}
    with open(opt.allowed) as f:
        for n, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if line:
                allowed[line] = n

    def reached(start):
        """The fields read by a member function and by everything it calls."""
        seen, todo, fields = set(), [start], set()
        while todo:
            m = todo.pop()
            if m in seen or m not in methods:
                continue
            seen.add(m)
            fields.update(methods[m]["fields"])
            todo += methods[m]["calls"]
        return fields, seen

    failures, used_allowed, checked, declared = [], set(), 0, set()
    for usr, c in sorted(classes.items(), key=lambda kv: kv[1]["name"]):
        if c["describe"] is None:
            for name, _, where in c["fields"]:
                key = "%s::%s" % (c["name"], name)
                if key in allowed:
                    used_allowed.add(key)
                else:
                    failures.append("%s: %s is in no dump: %s has no describe()" % (where, key, c["name"]))
            continue
        declared.add(c["describe_where"].split(":")[0])
        if c["describe"] not in methods:
            failures.append("%s: %s::describe() is declared but its body was not found" % (c["where"], c["name"]))
            continue
        checked += 1
        fields, calls = reached(c["describe"])
        if c["base_describe"] and c["base_describe"] not in methods[c["describe"]]["calls"]:
            failures.append("%s: %s::describe() does not call %s::describe()" %
                            (c["describe_where"], c["name"], c["base_name"]))
        for name, fusr, where in c["fields"]:
            key = "%s::%s" % (c["name"], name)
            if fusr in fields:
                continue
            if key in allowed:
                used_allowed.add(key)
                continue
            failures.append("%s: %s is not in %s::describe()" % (where, key, c["name"]))
    for key, n in sorted(allowed.items(), key=lambda kv: kv[1]):
        if key not in used_allowed:
            failures.append("%s:%d: %s is allowed out of the dump but is no member left out of one" %
                            (os.path.basename(opt.allowed), n, key))

    # Every describe() written in the sources belongs to a class the check read.
    for root, _, files in os.walk(src):
        for name in files:
            if name.endswith(".hpp"):
                path = os.path.join(root, name)
                rel = os.path.relpath(path, os.path.dirname(src))
                with open(path, errors="replace") as f:
                    if DESCRIBE_DECL.search(f.read()) and rel not in declared and rel != "src/engine/instance.hpp":
                        failures.append("%s: declares describe() in a class the check did not read" % rel)

    if failures:
        print("members missing from the state dump:\n  " + "\n  ".join(failures))
        sys.exit(1)
    print("dump_fields: every member of the %d object types with a describe() is dumped or allowed out (%d)" %
          (checked, len(used_allowed)))


if __name__ == "__main__":
    main()
