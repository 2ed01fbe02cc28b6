#!/usr/bin/env python3
"""The copy benchmark (bench/setup-copy-speed) installs from a real SETUP.INI through setup's
own script reader: a script the reader takes installs every file it lists, and one whose
[Files] list is longer than a key list holds (320 names of 12 characters) is refused rather
than timed.

Usage: copy_speed_script.py BUILD_WIN    (under tests/support/with-wine-prefix)
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checks import Failure, check  # noqa: E402


def win(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def disk(root, count):
    folder = os.path.join(root, f"disk{count}")
    os.makedirs(folder)
    names = [f"F{i:07d}.DAT" for i in range(count)]
    for name in names:
        with open(os.path.join(folder, name), "wb") as f:
            f.write(name.encode() * 100)
    with open(os.path.join(folder, "SETUP.INI"), "w", newline="\r\n") as f:
        f.write("[Application]\nName=Benchmark\n[Files]\n"
                + "".join(f"{name}=Data,1,Y\n" for name in names))
    return folder, names


def main():
    exe = os.path.join(os.path.abspath(sys.argv[1]), "setup-copy-speed.exe")
    root = tempfile.mkdtemp(prefix="copy-speed-script.")
    try:
        for count, taken in ((30, True), (320, False)):
            folder, names = disk(root, count)
            dest = os.path.join(root, f"dest{count}")
            os.makedirs(dest)
            out = subprocess.run(["wine", exe, "all", win(folder), win(dest)],
                                 capture_output=True, text=True, timeout=300)
            if taken:
                check(out.returncode == 0, f"{count} files: exit {out.returncode}: {out.stderr}")
                files, written = out.stdout.split()[:2]
                check(int(files) == count and int(written) == count * 1200,
                      f"{count} files: printed {out.stdout!r}")
                check(sorted(os.listdir(dest)) == names, f"{count} files: {os.listdir(dest)}")
            else:
                check(out.returncode == 1 and "320 files listed, 5 left out" in out.stderr,
                      f"{count} files: exit {out.returncode}: {out.stderr}")
                check(os.listdir(dest) == [], f"{count} files: copied {os.listdir(dest)}")
    except Failure as failure:
        print(f"FAIL {failure}")
        return 1
    finally:
        shutil.rmtree(root, ignore_errors=True)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
