#!/usr/bin/env python3
"""Checks every #include of engine/, game/ and app/ against the folder table of
docs/ARCHITECTURE.md, and the table itself for cycles.

The table is read from the document, between the markers `<!-- include-rules -->` and
`<!-- /include-rules -->`, so the rules and their description are one text:

- in a table headed `| folder | may include |`, a row lists, as code spans, the folders
  that a folder's files may include besides their own; `engine/*` stands for every engine
  folder;
- in a table headed `| shared header |`, a row names a header that every game folder may
  include;
- in a table headed `| from | to | status |`, a row allows one more edge, with its status;
  an exception that no include needs any more is a fault too, so the table stays true.

A file belongs to the longest folder of the table that holds it. Usage:
    check_includes.py [SOURCE_ROOT]
Exit code 0 when every include keeps the table, 1 with one line per fault otherwise.
"""

import os
import re
import sys

CODE = re.compile(r"`([^`]+)`")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
TOPS = ("engine", "game", "app")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp")


def read_tables(doc_path):
    """Returns (rules, shared, exceptions) from the marked part of the document."""
    rules, shared, exceptions = {}, set(), {}
    inside = False
    kind = None  # the table the rows belong to, from its header row
    with open(doc_path, encoding="utf-8") as doc:
        for number, line in enumerate(doc, 1):
            if "<!-- include-rules -->" in line:
                inside = True
                continue
            if "<!-- /include-rules -->" in line:
                inside = False
                continue
            if not inside or not line.startswith("|") or set(line.strip()) <= set("|-: "):
                continue
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            first = CODE.findall(cells[0])
            if len(first) != 1:
                kind = {"folder": "rules", "shared header": "shared", "from": "exceptions"}.get(cells[0])
                if kind is None:
                    sys.exit(f"{doc_path}:{number}: a table of the include rules starts with folder, shared header or from")
                continue
            name = first[0]
            if kind == "shared":
                shared.add(name)
            elif kind == "exceptions":
                targets = CODE.findall(cells[1]) if len(cells) > 1 else []
                if len(targets) != 1 or len(cells) < 3 or not cells[2]:
                    sys.exit(f"{doc_path}:{number}: an exception names one folder it may include and its status")
                exceptions[(name, targets[0])] = cells[2]
            else:
                rules[name] = CODE.findall(cells[1]) if len(cells) > 1 else []
    if not rules:
        sys.exit(f"{doc_path}: no include table between the include-rules markers")
    return rules, shared, exceptions


def folder_of(path, folders):
    """The longest folder of the table that holds `path`, or None."""
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def allowed_targets(folder, rules):
    targets = set()
    for target in rules[folder]:
        if target == "engine/*":
            targets.update(f for f in rules if f.startswith("engine/"))
        else:
            targets.add(target)
    return targets


def table_cycle(rules):
    """A cycle of folders that the rules alone allow, or None."""
    graph = {folder: allowed_targets(folder, rules) - {folder} for folder in rules}
    state = {}

    def visit(folder, trail):
        state[folder] = "open"
        for target in sorted(graph.get(folder, ())):
            if state.get(target) == "open":
                return trail[trail.index(target):] + [target]
            if target not in state:
                found = visit(target, trail + [target])
                if found:
                    return found
        state[folder] = "done"
        return None

    for folder in sorted(graph):
        if folder not in state:
            found = visit(folder, [folder])
            if found:
                return found
    return None


def check(root, doc_path):
    rules, shared, exceptions = read_tables(doc_path)
    faults = []
    for folder, targets in rules.items():
        for target in targets:
            if target != "engine/*" and target not in rules:
                faults.append(f"{doc_path}: `{folder}` may include `{target}`, which the table does not list")
    for (source, target) in exceptions:
        for folder in (source, target):
            if folder not in rules:
                faults.append(f"{doc_path}: the exception {source} -> {target} names `{folder}`, which the table does not list")
    cycle = table_cycle(rules)
    if cycle:
        faults.append(f"{doc_path}: the table allows a cycle: {' -> '.join(cycle)}")

    used = set()
    for top in TOPS:
        for directory, subdirectories, files in os.walk(os.path.join(root, top)):
            subdirectories.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(directory, name), root)
                source = folder_of(path, rules)
                if source is None:
                    faults.append(f"{path}: its folder is not in the include table of {doc_path}")
                    continue
                faults.extend(check_file(root, path, source, rules, shared, exceptions, used))
    for (source, target), status in exceptions.items():
        if (source, target) not in used:
            faults.append(f"{doc_path}: no include needs the exception {source} -> {target} any more "
                          f"({status.split(':')[0]}): remove its row")
    return faults


def check_file(root, path, source, rules, shared, exceptions, used):
    """The faults of one file; records in `used` the exceptions its includes need."""
    faults = []
    allowed = allowed_targets(source, rules) | {source}
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(1)
            if header.split("/")[0] not in TOPS:
                continue  # the standard library or a system package
            target = folder_of(header, rules)
            if target is None:
                faults.append(f"{path}:{number}: includes {header}, whose folder is not in the include table")
            elif target in allowed or (header in shared and source.startswith("game")):
                continue
            elif (source, target) in exceptions:
                used.add((source, target))
            else:
                faults.append(f"{path}:{number}: includes {header}, but `{source}` may not include `{target}` "
                              f"(its row allows: {' '.join(rules[source]) or 'only its own folder'})")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    doc_path = os.path.join(root, "docs", "ARCHITECTURE.md")
    faults = check(root, doc_path)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s): the includes and the table in docs/ARCHITECTURE.md disagree")
        return 1
    print("every include keeps the table in docs/ARCHITECTURE.md")
    return 0


if __name__ == "__main__":
    sys.exit(main())
