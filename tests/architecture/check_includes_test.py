#!/usr/bin/env python3
"""The include check over small source trees: what it lets through and what it names."""

import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import check_includes  # noqa: E402

TABLE = """<!-- include-rules -->
| folder | may include |
|---|---|
| `engine/core` | |
| `game/low` | `engine/*` |
| `game/high` | `engine/*` `game/low` |
{extra_rules}
| shared header | why |
|---|---|
| `game/high/Hub.h` | the hub |

| from | to | status |
|---|---|---|
{exceptions}
<!-- /include-rules -->
"""


def tree(files, extra_rules="", exceptions=""):
    root = tempfile.mkdtemp()
    docs = os.path.join(root, "docs")
    os.makedirs(docs)
    with open(os.path.join(docs, "ARCHITECTURE.md"), "w", encoding="utf-8") as doc:
        doc.write(TABLE.format(extra_rules=extra_rules, exceptions=exceptions))
    for path, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as source:
            source.write(text)
    return root, os.path.join(docs, "ARCHITECTURE.md")


class CheckIncludesTest(unittest.TestCase):
    def faults(self, files, **table):
        root, doc = tree(files, **table)
        return check_includes.check(root, doc)

    def test_allowed_includes_pass(self):
        files = {
            "game/high/A.cpp": '#include "game/low/B.h"\n#include "engine/core/C.h"\n#include <vector>\n',
            "game/low/B.h": '#include "game/high/Hub.h"\n',  # the shared hub header
        }
        self.assertEqual(self.faults(files), [])

    def test_faults_name_file_line_and_rule(self):
        cases = [
            ({"game/low/B.cpp": '#include "engine/core/C.h"\n\n#include "game/high/A.h"\n'}, {},
             "game/low/B.cpp:3: includes game/high/A.h, but `game/low` may not include `game/high`"),
            ({"engine/core/C.cpp": '#include "game/low/B.h"\n'}, {},
             "engine/core/C.cpp:1: includes game/low/B.h, but `engine/core` may not include `game/low`"),
            ({"game/other/D.cpp": "\n"}, {}, "game/other/D.cpp: its folder is not in the include table"),
            ({}, {"exceptions": "| `game/low` | `game/nowhere` | being removed |"},
             "names `game/nowhere`, which the table does not list"),
        ]
        for files, table, expected in cases:
            with self.subTest(expected=expected):
                found = self.faults(files, **table)
                self.assertTrue(any(expected in fault for fault in found), found)

    def test_an_exception_allows_one_edge_while_an_include_needs_it(self):
        exception = "| `game/low` | `game/high` | being removed: a reason |"
        files = {"game/low/B.cpp": '#include "game/high/A.h"\n'}
        self.assertEqual(self.faults(files, exceptions=exception), [])
        found = self.faults({"game/low/B.cpp": "\n"}, exceptions=exception)
        self.assertTrue(any("no include needs the exception game/low -> game/high any more (being removed)" in fault
                            for fault in found), found)

    def test_a_table_that_allows_a_cycle_is_refused(self):
        found = self.faults({}, extra_rules="| `game/a` | `game/b` |\n| `game/b` | `game/a` |")
        self.assertTrue(any("the table allows a cycle: game/a -> game/b -> game/a" in fault for fault in found), found)


if __name__ == "__main__":
    unittest.main()
