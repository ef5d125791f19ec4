#!/usr/bin/env python3
"""The link check of the layers (brannock_link_check and
brannock_test_link_check, cmake/Brannock.cmake) on the built tree: every
folder of cmake/layers.txt has its check program, and so has every test
program but the top one's; the members' check and their test program's, run
again as the build runs them, link as they are and with a call of a folder
below added, and fail on a call of fleet, a folder above, naming the symbol
and its caller: in the test program's case a call through a declaration of
its own, which no #include shows.

  linkcheck_test.py BUILD_DIR NINJA CALL_UP_OBJECT CALL_DOWN_OBJECT TEST_CALL_UP_OBJECT
"""
import os
import re
import shlex
import subprocess
import sys
import tempfile
import unittest

BUILD, NINJA, CALL_UP, CALL_DOWN, TEST_CALL_UP = (os.path.abspath(a) for a in sys.argv[1:6])
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def link_command(check):
    """The build's own link of layercheck_<check>, read from the build file (not run by ninja)."""
    done = subprocess.run([NINJA, "-C", BUILD, "-t", "commands", f"layercheck/layercheck_{check}"],
                          capture_output=True, text=True, check=True)
    return done.stdout.strip().splitlines()[-1]


def layer_folders():
    with open(os.path.join(ROOT, "cmake", "layers.txt"), encoding="utf-8") as f:
        return [w for w in (line.split("#", 1)[0].strip() for line in f) if re.fullmatch(r"[a-z]+", w)]


class LinkCheck(unittest.TestCase):
    def setUp(self):
        self.out = tempfile.mkdtemp(prefix="linkcheck-")

    def tearDown(self):
        for name in os.listdir(self.out):
            os.remove(os.path.join(self.out, name))
        os.rmdir(self.out)

    def link(self, check, *objects):
        """A check linked into a folder of the test's own, with objects added as its files."""
        command = link_command(check)
        target = f"-o layercheck/layercheck_{check} "
        self.assertIn(target, command)
        added = " ".join(shlex.quote(o) for o in objects)
        command = command.replace(target, f"-o {shlex.quote(os.path.join(self.out, 'check'))} {added} ", 1)
        done = subprocess.run(command, shell=True, cwd=BUILD, capture_output=True, text=True)
        return command, done.returncode, done.stdout + done.stderr

    def link_members(self, *objects):
        command, code, output = self.link("members", *objects)
        self.assertIn("--whole-archive", command)
        return code, output

    def link_members_tests(self, *objects):
        """The members' test program's check: its objects, the members' library and those below, the support."""
        command, code, output = self.link("test_members", *objects)
        self.assertIn("libbrannock_members.a", command)
        self.assertNotIn("libbrannock_fleet.a", command)
        self.assertNotIn("libbrannock_program.a", command)
        return code, output

    def test_every_layer_has_its_check_built(self):
        folders = layer_folders()
        self.assertIn("members", folders)
        missing = [f for f in folders if not os.path.isfile(os.path.join(BUILD, "layercheck", f"layercheck_{f}"))]
        self.assertEqual(missing, [])

    def test_every_test_program_below_the_top_has_its_check_built(self):
        folders = layer_folders()
        tests = os.path.join(ROOT, "tests")
        with_tests = [f for f in folders[:-1] if os.path.isdir(os.path.join(tests, f))]
        self.assertIn("members", with_tests)
        self.assertGreater(len(with_tests), 20)
        missing = [f for f in with_tests + ["cluster", "stalledserver"]
                   if not os.path.isfile(os.path.join(BUILD, "layercheck", f"layercheck_test_{f}"))]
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

    def test_the_members_test_program_check_links_as_the_tree_is(self):
        code, output = self.link_members_tests()
        self.assertEqual(code, 0, output)

    def test_a_test_calling_a_folder_below_links(self):
        code, output = self.link_members_tests(CALL_DOWN)
        self.assertEqual(code, 0, output)

    def test_a_test_calling_a_folder_above_does_not_link_and_is_named(self):
        code, output = self.link_members_tests(TEST_CALL_UP)
        self.assertNotEqual(code, 0, output)
        self.assertRegex(output, r"undefined (symbol|reference)")
        self.assertIn("fleet::NextCheckDate", output)
        self.assertIn("membersTestCallingFleet", output)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
