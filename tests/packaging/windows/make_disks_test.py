#!/usr/bin/env python3
"""The disk maker's rules, on stand-in programs: what goes on which disk, the script's
numbers, the release time, and the builds it refuses.

Usage: make_disks_test.py SZDD WORK

Runs packaging/windows/make-disks.cmake with a native szdd, and stand-ins for the programs,
strip (does nothing) and objdump (prints the imports a case gives).
"""

import os
import random
import shutil
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
from checks import Failure, check  # noqa: E402
SCRIPT = os.path.join(ROOT, "packaging", "windows", "make-disks.cmake")
RELEASE = 1766400001  # odd: the disks must carry it rounded down to an even second




def make(work, szdd, game, imports=("KERNEL32.dll", "USER32.dll", "msvcrt.dll")):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    setup = os.path.join(work, "setup.exe")
    with open(setup, "wb") as f:
        f.write(b"MZ setup" * 1000)
    game_path = os.path.join(work, "cardovan.exe")
    with open(game_path, "wb") as f:
        f.write(game)
    objdump = os.path.join(work, "objdump")
    with open(objdump, "w") as f:
        f.write("#!/bin/sh\n" + "".join(f"echo '\tDLL Name: {name}'\n" for name in imports))
    os.chmod(objdump, 0o755)
    out = os.path.join(work, "dist")
    done = subprocess.run(
        ["cmake", f"-DSETUP_EXE={setup}", f"-DGAME_EXE={game_path}", f"-DSZDD={szdd}",
         "-DSTRIP=true", f"-DOBJDUMP={objdump}", f"-DSOURCE_DIR={ROOT}", f"-DOUTPUT_DIR={out}",
         f"-DWORK_DIR={os.path.join(work, 'stage')}", f"-DRELEASE_TIME={RELEASE}",
         "-P", SCRIPT], capture_output=True, text=True)
    return done, out


def listing(folder):
    return sorted(os.listdir(folder))


def test_layout(szdd, work):
    game = bytes(random.Random(1).choice(b"ABCD") for _ in range(300000))
    done, out = make(work, szdd, game)
    check(done.returncode == 0, f"make-disks failed: {done.stderr}")
    disk1, disk2 = os.path.join(out, "DISK1"), os.path.join(out, "DISK2")
    extra = ["LICENSE.TXT"] if os.path.exists(os.path.join(ROOT, "LICENSE")) else []
    check(listing(disk1) == sorted(["SETUP.EXE", "SETUP.INI", "README.TXT"] + extra),
          f"DISK1 holds {listing(disk1)}")
    check(listing(disk2) == ["CARDOVAN.EX_"], f"DISK2 holds {listing(disk2)}")
    with open(os.path.join(disk2, "CARDOVAN.EX_"), "rb") as f:
        packed = f.read()
    check(packed[:10] == b"SZDD\x88\xf0\x27\x33AE", "the game's header names no 'E'")
    check(len(packed) < len(game), "the game is not compressed")
    with open(os.path.join(disk1, "SETUP.INI"), "rb") as f:
        ini = f.read().decode("ascii")
    installed = len(game) + sum(os.path.getsize(os.path.join(disk1, n))
                                for n in ["README.TXT"] + extra)
    check(f"\r\nSpaceRequired={installed}\r\n" in ini, f"SpaceRequired is not {installed}:\n{ini}")
    files = ini.split("[Files]\r\n")[1].split("\r\n\r\n")[0].split("\r\n")
    check(files[-1] == "CARDOVAN.EX_=Cardovan game,2,Y",
          f"the game is not the last file, from disk 2: {files}")
    check(all(line.endswith(",1,Y") for line in files[:-1]), f"[Files] {files}")
    check("[Icons]\r\nCARDOVAN.EXE=Cardovan\r\nREADME.TXT=" in ini, f"[Icons] in:\n{ini}")
    with open(os.path.join(disk1, "README.TXT"), "rb") as f:
        readme = f.read()
    check(readme.count(b"\n") == readme.count(b"\r\n") > 50, "README.TXT is no CRLF text")
    for folder in (disk1, disk2):
        for name in listing(folder):
            got = int(os.stat(os.path.join(folder, name)).st_mtime)
            check(got == RELEASE - 1, f"{name} is dated {got}, not {RELEASE - 1}")
    report = open(os.path.join(out, "disk-sizes.txt")).read()
    check(f"CARDOVAN.EX_ {len(packed)}" in report and "DISK2:" in report, f"report:\n{report}")


def test_game_too_big(szdd, work):
    """An incompressible game larger than a floppy: a clear error, not a disk that lies."""
    game = random.Random(2).randbytes(1500000)
    done, _ = make(work, szdd, game)
    check(done.returncode != 0, "a 1.5 MB incompressible game was put on a floppy")
    check("DISK2 needs" in done.stderr and "1457664" in done.stderr,
          f"the error does not say which disk is too full: {done.stderr}")


def test_import_of_a_dll_not_on_the_disks(szdd, work):
    done, _ = make(work, szdd, b"MZ game", imports=("KERNEL32.dll", "SDL2.dll"))
    check(done.returncode != 0, "a game that needs SDL2.dll was put on the disks without it")
    check("SDL2.dll" in done.stderr, f"the error does not name the DLL: {done.stderr}")


def main():
    if len(sys.argv) != 3:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    szdd, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    failed = 0
    for test in (test_layout, test_game_too_big, test_import_of_a_dll_not_on_the_disks):
        try:
            test(szdd, os.path.join(work, test.__name__))
            print(f"PASS {test.__name__}", flush=True)
        except Failure as failure:
            failed += 1
            print(f"FAIL {test.__name__}: {failure}", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
