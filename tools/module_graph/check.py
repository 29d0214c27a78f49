#!/usr/bin/env python3
"""Checks that the modules of engine/ and game/ depend on each other one way only.

Each folder whose CMakeLists.txt calls bonebox_module() is a module; its files are those below it
that are not in a nested module. A module may include the headers of itself and of the modules it
names in DEPS (and, through them, theirs). Our libraries are linked whole, so a wrong arrow would
still link: this check is what keeps the layers honest.

    check.py [--dot]     exit 1 with one line per fault; --dot prints the graph for the docs
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
MODULE_CALL = re.compile(r"bonebox_module\((\w+)([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:engine|game)/[^"]+)"', re.M)
# Header-only vocabulary every layer may use, the platform below the core included; each must
# include nothing of ours, which is checked too.
VOCABULARY = {"engine/core/Result.h"}


def read_modules():
    modules = {}
    for lists in sorted(ROOT.glob("engine/**/CMakeLists.txt")) + sorted(ROOT.glob("game/**/CMakeLists.txt")):
        match = MODULE_CALL.search(lists.read_text())
        if not match:
            continue
        name, rest = match.group(1), match.group(2)
        deps = rest.split("DEPS", 1)[1].split() if "DEPS" in rest else []
        modules[name] = {
            "folder": lists.parent.relative_to(ROOT).as_posix(),
            "deps": [d for d in deps if re.match(r"^(engine|game)_", d)],
        }
    return modules


def owner_of(path, folders):
    """The module whose folder is the deepest one holding `path`."""
    best = None
    for folder, name in folders.items():
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best[0]):
                best = (folder, name)
    return best[1] if best else None


def find_cycle(modules):
    state, stack = {}, []

    def visit(name):
        state[name] = "open"
        stack.append(name)
        for dep in modules.get(name, {}).get("deps", []):
            if state.get(dep) == "open":
                return stack[stack.index(dep):] + [dep]
            if dep not in state:
                found = visit(dep)
                if found:
                    return found
        stack.pop()
        state[name] = "done"
        return None

    for name in modules:
        if name not in state:
            found = visit(name)
            if found:
                return found
    return None


def closure(name, modules, memo):
    if name not in memo:
        memo[name] = set()
        for dep in modules.get(name, {}).get("deps", []):
            memo[name] |= {dep} | closure(dep, modules, memo)
    return memo[name]


def main():
    modules = read_modules()
    if "--dot" in sys.argv:
        print("digraph modules {")
        for name, info in sorted(modules.items()):
            if name.startswith("game_"):
                for dep in sorted(info["deps"]):
                    if dep.startswith("game_"):
                        print(f"  {name} -> {dep};")
        print("}")
        return 0
    faults = []
    cycle = find_cycle(modules)
    if cycle:
        faults.append("module cycle: " + " -> ".join(cycle))
    for name, info in modules.items():
        for dep in info["deps"]:
            if dep not in modules:
                faults.append(f"{name}: DEPS names {dep}, which is not a module")
    for header in sorted(VOCABULARY):
        for included in INCLUDE.findall((ROOT / header).read_text()):
            faults.append(f"{header}: a vocabulary header must include nothing of ours, but includes {included}")
    folders = {info["folder"]: name for name, info in modules.items()}
    memo = {}
    for source in sorted(ROOT.glob("engine/**/*")) + sorted(ROOT.glob("game/**/*")):
        if source.suffix not in (".h", ".cpp"):
            continue
        relative = source.relative_to(ROOT).as_posix()
        module = owner_of(relative, folders)
        if module is None:
            continue
        allowed = {module} | closure(module, modules, memo)
        for included in INCLUDE.findall(source.read_text(errors="replace")):
            target = owner_of(included, folders)
            if target is not None and target not in allowed and included not in VOCABULARY:
                faults.append(f"{relative}: includes {included} of {target}, which {module} does not depend on")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
