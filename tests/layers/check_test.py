#!/usr/bin/env python3
"""scripts/layers on a copy of the tree: it passes there, and fails on an
include that runs up the order, in a source or in a test, however it is
written (quoted, in angle brackets, relative to the including file), on a
cycle, and on a layer table that no longer matches the list."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))


class LayerCheck(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp(prefix="layers-")
        keep = lambda d, names: [n for n in names if not os.path.isdir(os.path.join(d, n))
                                 and not n.endswith((".h", ".cpp", ".txt", ".md"))]
        for part in ("src", "tests", "docs"):
            shutil.copytree(os.path.join(ROOT, part), os.path.join(self.tree, part), ignore=keep)
        os.makedirs(os.path.join(self.tree, "cmake"))
        shutil.copy(os.path.join(ROOT, "cmake", "layers.txt"), os.path.join(self.tree, "cmake"))

    def tearDown(self):
        shutil.rmtree(self.tree)

    def run_check(self):
        done = subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "layers"), "--root", self.tree],
                              capture_output=True, text=True)
        return done.returncode, done.stdout, done.stderr

    def add_line(self, path, line):
        full = os.path.join(self.tree, path)
        with open(full, encoding="utf-8") as f:
            text = f.read()
        with open(full, "w", encoding="utf-8") as f:
            f.write(line + "\n" + text)

    def test_the_tree_passes_without_a_cycle(self):
        code, out, err = self.run_check()
        self.assertEqual(code, 0, err)
        self.assertIn("0 upward, no cycle", out)

    def test_an_upward_include_in_a_source_fails_and_is_named(self):
        self.add_line("src/members/memberscreen.h", '#include "funerals/arrangementsscreen.h"')
        code, out, err = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn("src/members/memberscreen.h:1: members includes funerals, which lies above it", err)
        self.assertIn("1 upward", out)

    def test_an_upward_include_fails_in_every_form_and_a_downward_one_passes(self):
        source, test = "src/members/memberscreen.cpp", "tests/members/memberscreen_test.cpp"
        up_in_source = source + ":1: members includes fleet, which lies above it"
        up_in_test = test + ":1: a test of members includes fleet, which lies above it"
        cases = [
            (source, "#include <fleet/fleetdates.h>", up_in_source),
            (source, "#  include   <fleet/fleetdates.h>", up_in_source),
            (source, '#include "../fleet/fleetdates.h"', up_in_source),
            (source, '#include "../../src/fleet/fleetdates.h"', up_in_source),
            (source, '#include "../fleet/notwrittenyet.h"', up_in_source),
            (source, "#include <fleet/notwrittenyet.h>", up_in_source),
            (test, "#include <fleet/vehiclescreen.h>", up_in_test),
            (test, '#include "../fleet/fleetscreentest.h"', up_in_test),
            (test, '#include "../../src/fleet/vehiclescreen.h"', up_in_test),
            # Down the list, in its own folder, or outside the tree: no fault.
            ("src/fleet/vehiclescreen.h", '#include "../members/memberscreen.h"', None),
            ("src/fleet/vehiclescreen.h", "#include <members/memberscreen.h>", None),
            (source, '#include "memberscreen.h"', None),
            (source, "#include <QDate>", None),
            (source, "#include <sys/types.h>", None),
            ("tests/signing/declaration_test.cpp", '#include "../receipts/receiptfixture.h"', None),
        ]
        for path, line, fault in cases:
            with self.subTest(path=path, line=line):
                full = os.path.join(self.tree, path)
                with open(full, encoding="utf-8") as f:
                    text = f.read()
                self.add_line(path, line)
                try:
                    code, out, err = self.run_check()
                finally:
                    with open(full, "w", encoding="utf-8") as f:
                        f.write(text)
                if fault is None:
                    self.assertEqual(code, 0, err)
                    self.assertIn("0 upward", out)
                else:
                    self.assertEqual(code, 1)
                    self.assertIn(fault, err)

    def test_the_context_including_a_subsystem_fails(self):
        self.add_line("src/shell/tform1.h", '#include "members/memberscreen.h"')
        code, _, err = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn("shell includes members", err)

    def test_an_upward_include_in_a_test_fails(self):
        self.add_line("tests/members/memberscreen_test.cpp", '#include "fleet/vehiclescreen.h"')
        code, _, err = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn("tests/members/memberscreen_test.cpp:1: a test of members includes fleet", err)

    def test_a_cycle_is_found_even_when_its_upward_include_is_allowed(self):
        self.add_line("src/members/memberscreen.h", '#include "receipts/receiptscreen.h"')
        with open(os.path.join(self.tree, "cmake", "layers.txt"), "a", encoding="utf-8") as f:
            f.write("allow members receipts the member screen shows the receipts tab\n")
        code, out, err = self.run_check()
        self.assertEqual(code, 1)
        self.assertNotIn("members includes receipts", err)
        self.assertIn("a cycle of folders: members -> receipts", err)

    def test_an_allow_line_without_its_reason_is_refused(self):
        with open(os.path.join(self.tree, "cmake", "layers.txt"), "a", encoding="utf-8") as f:
            f.write("allow members receipts\n")
        code, _, err = self.run_check()
        self.assertNotEqual(code, 0)
        self.assertIn("needs a from folder, a to folder and a reason", err)

    def test_a_layer_table_out_of_order_fails(self):
        path = os.path.join(self.tree, "docs", "architecture.md")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        text = text.replace("| `members` |", "| `membersx` |", 1)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        code, _, err = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn("layer table", err)

    def test_a_folder_missing_from_the_list_fails(self):
        os.makedirs(os.path.join(self.tree, "src", "newfolder"))
        code, _, err = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn("src/newfolder/ is not in cmake/layers.txt", err)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
