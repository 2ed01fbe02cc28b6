#!/usr/bin/env python3
"""tools/junit-results on the JUnit file ctest writes: one test of each outcome, as
ctest --output-junit wrote them (a pass, a failure, a DISABLED test, one that could not run).
Only the pass counts as passed; ./test's closing line is made of these counts."""
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "..", "..", "..", "tools", "junit-results")
FIXTURE = os.path.join(HERE, "ctest.junit.xml")


def junit_results(*arguments):
    result = subprocess.run([sys.executable, TOOL, FIXTURE, *arguments],
                            capture_output=True, text=True)
    return result.returncode, result.stdout


class JunitResults(unittest.TestCase):
    def test_only_a_test_that_ran_and_passed_counts_as_passed(self):
        code, out = junit_results()
        self.assertEqual(code, 0)
        self.assertEqual(out, "1 3\nbad\noff\nmissing\n")

    def test_the_output_of_the_first_failures(self):
        code, out = junit_results("--tail", "1", "--most", "2")
        self.assertEqual(code, 0)
        self.assertEqual(out, "--- 3 tests failed; the output of the first 2:\n"
                              "--- FAILED bad, its last 1 lines:\n"
                              "    second line\n"
                              "--- FAILED off:\n"
                              "    Disabled\n")

    def test_a_test_that_could_not_run_says_why(self):
        code, out = junit_results("--tail", "5", "--most", "5")
        self.assertIn("--- FAILED missing (not run: Unable to find executable):\n"
                      "    Unable to find executable: /nonexistent/program\n", out)

    def test_a_wrong_usage_prints_the_usage(self):
        result = subprocess.run([sys.executable, TOOL, FIXTURE, "--tail", "1"],
                                capture_output=True, text=True)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("junit-results FILE", result.stderr)


if __name__ == "__main__":
    unittest.main()
