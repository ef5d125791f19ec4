#!/usr/bin/env python3
"""The link check of the layers (brannock_link_check, cmake/Brannock.cmake) on
the built tree: every folder of cmake/layers.txt has its check program, and
the members' check, run again as the build runs it, links as it is and with
a call of a folder below added, and fails on a call of fleet, a folder above,
naming the symbol and its caller.

  linkcheck_test.py BUILD_DIR NINJA CALL_UP_OBJECT CALL_DOWN_OBJECT
"""
import os
import re
import shlex
import subprocess
import sys
import tempfile
import unittest

BUILD, NINJA, CALL_UP, CALL_DOWN = (os.path.abspath(a) for a in sys.argv[1:5])
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def link_command(folder):
    """The build's own link of layercheck_<folder>, read from the build file (not run by ninja)."""
    done = subprocess.run([NINJA, "-C", BUILD, "-t", "commands", f"layercheck/layercheck_{folder}"],
                          capture_output=True, text=True, check=True)
    return done.stdout.strip().splitlines()[-1]


class LinkCheck(unittest.TestCase):
    def setUp(self):
        self.out = tempfile.mkdtemp(prefix="linkcheck-")

    def tearDown(self):
        for name in os.listdir(self.out):
            os.remove(os.path.join(self.out, name))
        os.rmdir(self.out)

    def link_members(self, *objects):
        """The members' check linked into a folder of the test's own, with objects added as its files."""
        command = link_command("members")
        target = "-o layercheck/layercheck_members "
        self.assertIn(target, command)
        added = " ".join(shlex.quote(o) for o in objects)
        command = command.replace(target, f"-o {shlex.quote(os.path.join(self.out, 'check'))} {added} ", 1)
        self.assertIn("--whole-archive", command)
        done = subprocess.run(command, shell=True, cwd=BUILD, capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr

    def test_every_layer_has_its_check_built(self):
        with open(os.path.join(ROOT, "cmake", "layers.txt"), encoding="utf-8") as f:
            folders = [w for w in (line.split("#", 1)[0].strip() for line in f) if re.fullmatch(r"[a-z]+", w)]
        self.assertIn("members", folders)
        missing = [f for f in folders if not os.path.isfile(os.path.join(BUILD, "layercheck", f"layercheck_{f}"))]
        self.assertEqual(missing, [])

    def test_the_members_check_links_as_the_tree_is(self):
        code, output = self.link_members()
        self.assertEqual(code, 0, output)

    def test_a_call_of_a_folder_below_links(self):
        code, output = self.link_members(CALL_DOWN)
        self.assertEqual(code, 0, output)

    def test_a_call_of_a_folder_above_does_not_link_and_is_named(self):
        code, output = self.link_members(CALL_UP)
        self.assertNotEqual(code, 0, output)
        self.assertRegex(output, r"undefined (symbol|reference)")
        self.assertIn("fleet::NextCheckDate", output)
        self.assertIn("membersCallingFleet", output)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
