#!/usr/bin/python3
# Every data member of an object type reaches the state dump. The check reads the sources with
# clang (Debian's python3-clang-14) and finds each class deriving from engine::Instance. A member
# counts as dumped when the describe() the class has (its own or the nearest base's) reads it,
# itself or through the member functions it calls, however deep; a call of a virtual hook (a
# stage controller's stageDescribe) reaches the class's own version of it. It fails on any other
# member, on a describe() that leaves out its base's describe(), and on a type with members and no
# describe() at all. Members kept out on purpose are listed, each with its reason, in
# dump_fields_allowed.txt; a line there that no longer names such a member fails too, so the list
# stays true. The golden replays compare state dumps: a member missing from them is a change they
# cannot see.
#
# Run by CTest:
#   dump_fields.py --compile-commands <build>/compile_commands.json --src <repo>/src \
#                  --allowed <repo>/tests/app/dump_fields_allowed.txt --work <scratch folder>
import argparse
import hashlib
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
                # A specialisation of a class template reads as the template itself.
                template = [t.referenced for t in b.get_children() if t.kind == K.TEMPLATE_REF]
                if template and template[0] is not None:
                    out.append(template[0].get_definition() or template[0])
                    continue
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

    def read_class(self, cls):
        usr = cls.get_usr()
        if usr in self.classes or not cls.is_definition() or not self.derives_from_instance(cls):
            return
        d = self.own_describe(cls)
        hooks = {}  # the class's virtual member functions by name: a base's call may land in them
        for m in cls.get_children():
            if m.kind == K.CXX_METHOD and m.is_virtual_method():
                hooks.setdefault(m.spelling, []).append(m.get_usr())
        self.classes[usr] = {
            "name": qualified(cls),
            "where": self.where(cls),
            "bases": [b.get_usr() for b in self.bases(cls) if qualified(b) != INSTANCE],
            "fields": [(f.spelling, f.get_usr(), self.where(f)) for f in cls.get_children()
                       if f.kind == K.FIELD_DECL],
            "hooks": hooks,
            "describe": d.get_usr() if d is not None else None,
            "describe_where": self.where(d) if d is not None else None,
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
                calls.add((r.get_usr(), r.spelling if r.kind == K.CXX_METHOD and r.is_virtual_method() else ""))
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
    pch = os.path.splitext(header)[0] + ".pch"
    if os.path.exists(pch):
        return pch  # from an earlier run; rebuilt when it no longer fits (see main)
    with open(header, "w") as f:
        for h in ("nlohmann/json.hpp", "string", "vector", "array", "map", "memory", "functional",
                  "optional", "algorithm", "cstdint", "cmath"):
            f.write("#include <%s>\n" % h)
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
        return word.lower() in f.read().lower()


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
    # live in them, that is the .cpp files that mention describe themselves or in their own header,
    # and any that declares an object type of its own.
    units = {}
    for e in entries:
        path = os.path.realpath(os.path.join(e.get("directory", ""), e["file"]))
        if not path.startswith(src + os.sep) or not path.endswith(".cpp") or path in units:
            continue
        if mentions(path, "OVRA_OBJECT(") or any(mentions(os.path.splitext(path)[0] + ext, "describe")
                                                  for ext in (".cpp", ".hpp", ".h")):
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
    # Precompiled headers are named by their flags and kept for the next run; when a unit does not
    # parse with them (a library header changed since), they are made again and every unit read again.
    pch_jobs = [(os.path.join(opt.work, "common-%s.hpp" % hashlib.sha1(repr((fl, res)).encode()).hexdigest()[:12]),
                 list(fl), res) for fl in flag_sets]
    with multiprocessing.Pool(max(1, opt.jobs)) as pool:
        for attempt in range(2):
            pchs = pool.map(make_pch, pch_jobs)
            pch_of = {fl: pch for fl, pch in zip(flag_sets, pchs)}
            jobs = [(p, fl, pch_of[tuple(fl)], src, res) for p, fl in sorted(units.items())]
            results = pool.map(parse_one, jobs, chunksize=1)
            if attempt == 1 or not any(errs for errs, _, _ in results) or not any(pchs):
                break
            for pch in pchs:
                if pch:
                    os.remove(pch)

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

    def line_of(usr):
        """The class and its bases up to engine::Instance, nearest first."""
        out, todo = [], [usr]
        while todo:
            u = todo.pop(0)
            if u in classes and u not in out:
                out.append(u)
                todo += classes[u]["bases"]
        return out

    def reached(start, line):
        """The fields read by a member function and by everything it calls, a call of a virtual
        hook (stageDescribe) reaching the class's own version of it too."""
        seen, todo, fields = set(), [start], set()
        while todo:
            m = todo.pop()
            if m in seen or m not in methods:
                continue
            seen.add(m)
            fields.update(methods[m]["fields"])
            for called, name in methods[m]["calls"]:
                todo.append(called)
                for u in line if name else []:
                    todo += classes[u]["hooks"].get(name, [])
        return fields

    failures, used_allowed, checked, declared = [], set(), 0, set()
    for usr, c in sorted(classes.items(), key=lambda kv: kv[1]["name"]):
        line = line_of(usr)
        describing = [u for u in line if classes[u]["describe"] is not None]
        if c["describe"] is not None:
            declared.add(c["describe_where"].split(":")[0])
            if c["describe"] not in methods:
                failures.append("%s: %s::describe() is declared but its body was not found" % (c["where"], c["name"]))
                continue
            checked += 1
            base = describing[1] if len(describing) > 1 else None
            if base is not None and classes[base]["describe"] not in [u for u, _ in methods[c["describe"]]["calls"]]:
                failures.append("%s: %s::describe() does not call %s::describe()" %
                                (c["describe_where"], c["name"], classes[base]["name"]))
        dumped = reached(classes[describing[0]]["describe"], line) if describing else set()
        for name, fusr, where in c["fields"]:
            key = "%s::%s" % (c["name"], name)
            if fusr in dumped:
                continue
            if key in allowed:
                used_allowed.add(key)
            elif not describing:
                failures.append("%s: %s is in no dump: %s has no describe()" % (where, key, c["name"]))
            elif describing[0] == usr:
                failures.append("%s: %s is not in %s::describe()" % (where, key, c["name"]))
            else:
                failures.append("%s: %s is not in the describe() %s inherits from %s" %
                                (where, key, c["name"], classes[describing[0]]["name"]))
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
    print("dump_fields: every member of the %d object types is dumped or allowed out (%d describe() read, "
          "%d members allowed out)" % (len(classes), checked, len(used_allowed)))


if __name__ == "__main__":
    main()
