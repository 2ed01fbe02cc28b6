#!/usr/bin/env python3
"""Runs one end-to-end test through cardovan-script and checks its output.

A test file is a script for cardovan-script with a few extra lines:
  options: ARGS...        options and game arguments for the tool (e.g. --seed 4 -- /CHEAT)
  expect TEXT             a later output line is exactly TEXT
  expect-re REGEX         a later output line matches REGEX (whole line)
  expect-dump K=V ...     a later `dump` line has these fields (V read as JSON, else a string)
  expect-status N         the tool's own exit status (default 0)
  expect-stderr-re REGEX  some line of the tool's standard error matches REGEX (whole line)
Expectations are matched in order: each one searches the output after the line that the
previous one matched. All other lines go to the tool as its script; the lines above are
sent as blank lines, so the line numbers in the tool's messages are those of the test file.
In script lines, {shots} stands for a folder for screenshots (CARDOVAN_E2E_SHOTS, or
e2e-shots beside the tool), so that tests can leave pictures to look at.
"""
import json
import os
import re
import shlex
import subprocess
import sys


def parse_value(text):
    try:
        return json.loads(text)
    except ValueError:
        return text


def matches(kind, arg, line):
    if kind == "expect":
        return line == arg
    if kind == "expect-re":
        return re.fullmatch(arg, line) is not None
    if kind == "expect-dump":
        try:
            record = json.loads(line)
        except ValueError:
            return False
        if not isinstance(record, dict):
            return False
        for pair in arg.split():
            key, _, value = pair.partition("=")
            if key not in record or record[key] != parse_value(value):
                return False
        return True
    raise ValueError(kind)


def main():
    tool, test_file = sys.argv[1], sys.argv[2]
    options, script, expectations, status = [], [], [], 0
    stderr_patterns = []
    shots = os.environ.get("CARDOVAN_E2E_SHOTS",
                           os.path.join(os.path.dirname(os.path.abspath(tool)), "e2e-shots"))
    os.makedirs(shots, exist_ok=True)
    with open(test_file, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            word = line.split(" ", 1)[0]
            rest = line[len(word) + 1:] if " " in line else ""
            if word == "options:":
                options = shlex.split(rest)
            elif word in ("expect", "expect-re", "expect-dump"):
                expectations.append((number, word, rest))
            elif word == "expect-status":
                status = int(rest)
            elif word == "expect-stderr-re":
                stderr_patterns.append((number, rest))
            else:
                script.append(line.replace("{shots}", shots))
                continue
            script.append("")
    game_args = []
    if "--" in options:
        cut = options.index("--")
        options, game_args = options[:cut], options[cut:]
    result = subprocess.run([tool, *options, "-", *game_args], input="\n".join(script) + "\n",
                            capture_output=True, text=True, timeout=600)
    output = result.stdout.split("\n")
    failures = []
    position = 0
    for number, kind, arg in expectations:
        for i in range(position, len(output)):
            if matches(kind, arg, output[i]):
                position = i + 1
                break
        else:
            failures.append(f"{test_file}:{number}: no output line after line {position} "
                            f"satisfies: {kind} {arg}")
            break
    stderr_lines = result.stderr.split("\n")
    for number, pattern in stderr_patterns:
        if not any(re.fullmatch(pattern, line) for line in stderr_lines):
            failures.append(f"{test_file}:{number}: no line of standard error matches: {pattern}")
    if result.returncode != status:
        failures.append(f"tool exit status {result.returncode}, expected {status}")
    if failures:
        print("\n".join(failures))
        print("--- output ---")
        print(result.stdout)
        print("--- stderr ---")
        print(result.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
