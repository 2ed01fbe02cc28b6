#!/usr/bin/env python3
"""End-to-end tests of setup.exe's file copy under Wine: files that change while they are
copied, runs that are killed, and the prompts for each disk.

Usage: e2e_copy.py BUILD_WIN [TEST...]     (the harness: setup_harness.py)
"""
import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import setup_harness  # noqa: E402
from setup_harness import (  # noqa: E402
    ENDLESS, T_NEW, T_OLD, Case, check, destination, disk_prompt, not_installed,
    not_installed_after_rollback, progress, q,
    read_error, test, welcome, win)


def setup_processes(case):
    """Linux process ids of the setup.exe started from case's disk in this prefix."""
    wanted = win(os.path.join(case.disk, "setup.exe")).lower()
    return [pid for pid, args in setup_harness.prefix_processes()
            if args and args[0].lower() == wanted]


def temporary_names(folder):
    return sorted(n for n in os.listdir(folder) if n.upper().startswith("~SETUP")
                  and n.upper().endswith(".TMP") and len(n) == 11)


def progress_shown(c, name):
    """The last line uidrive prints of the progress dialog while it copies name."""
    return "  1002 Static " + q(win(c.dest) + "\\" + name)


@test
def plain_file_cut_short_during_its_copy():
    """A plain file that becomes shorter while it is copied (a folder or a network share used as
    the disk) is a read error: "Setup Error -3", exit 3, the installed file untouched and no
    temporary file left; before, the cut file was installed and the installation succeeded."""
    c = Case("cut_short")
    c.put_zeros(c.disk, "BIG.DAT", ENDLESS, T_NEW)
    c.put(c.dest, "BIG.DAT", b"the good old file", T_OLD)
    c.ini(f"[Application]\nName=Cardovan\nSpaceRequired={ENDLESS}\n"
          "[Files]\nBIG.DAT=Big data,1,Y\n")

    def cut():
        os.truncate(os.path.join(c.disk, "BIG.DAT"), 3 * 1024 * 1024)

    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {win(c.dest)}", "press 1",
           "expect Installing Files",
           "expect Setup Error -3", "press 1",
           "expect Setup", "press 1", "wait-exit"],
          triggers={progress_shown(c, "BIG.DAT"): cut})
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:")
                    + progress("Big data", win(os.path.join(c.disk, "BIG.DAT")),
                               win(c.dest) + "\\BIG.DAT")
                    + read_error(-3, win(os.path.join(c.disk, "BIG.DAT")))
                    + not_installed("Cardovan") + ["exit 3"])
    c.expect_files(c.dest, ["BIG.DAT"])
    c.expect_file(os.path.join(c.dest, "BIG.DAT"), b"the good old file", T_OLD)


def files_below(folder):
    """The files below folder, as paths relative to it."""
    return sorted(os.path.relpath(os.path.join(top, name), folder)
                  for top, _, names in os.walk(folder) for name in names)


def killed_run_then_another(name, others, left_in):
    """Setup killed in the middle of a copy leaves its temporary file in left_in (a path
    relative to the destination), named so that a person knows it for Setup's, and the file it
    replaced before, kept aside in ~SETUP0.OLD; the next run into the same folder removes the
    temporary file and its folder, puts the kept file back before it copies anything, and
    touches no other file, not even ones of similar names. Before, the replaced file was lost:
    the killed run's version stayed."""
    c = Case(name)
    c.put(c.disk, "EARLY.DAT", b"version 2", T_NEW)
    c.put(c.dest, "EARLY.DAT", b"version 1", T_OLD)
    c.put_zeros(c.disk, "BIG.DAT", ENDLESS, T_NEW)
    c.put(c.dest, "BIG.DAT", b"the good old file", T_OLD)
    for other in others:
        c.put(c.dest, other, b"not setup's " + other.encode(), T_OLD)
    c.ini(f"[Application]\nName=Cardovan\nSpaceRequired={ENDLESS}\n"
          "[Files]\nEARLY.DAT=Early,1,Y\nBIG.DAT=Big data,1,Y\n")
    kept = os.path.join("~SETUP0.OLD", "EARLY.DAT")

    def setups_own():
        return [n for n in files_below(c.dest)
                if n not in others + ["BIG.DAT", "EARLY.DAT", kept]
                and os.path.basename(n).upper() != "~SETUP.LCK"]

    def written_so_far():
        sizes = []
        for n in setups_own():
            try:
                sizes.append(os.path.getsize(os.path.join(c.dest, n)))
            except OSError:
                pass
        return sum(sizes)

    def kill():
        # Once some of the file is written, whatever its name.
        for _ in range(600):
            if written_so_far() > 0:
                break
            time.sleep(0.1)
        for pid in setup_processes(c):
            os.kill(pid, signal.SIGKILL)

    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {win(c.dest)}", "press 1",
           "expect Installing Files", "wait-exit"],
          triggers={progress_shown(c, "BIG.DAT"): kill})
    check(c.output[-1].startswith("exit "), f"uidrive ended with {c.output[-1]!r}")
    left = setups_own()
    folder = os.path.join(c.dest, left_in)
    check(len(left) == 1 and os.path.dirname(left[0]) == left_in
          and temporary_names(folder) == [os.path.basename(left[0])],
          f"the killed run left {left}, not one ~SETUPn.TMP in {left_in or 'the destination'}")
    check(os.path.getsize(os.path.join(c.dest, left[0])) > 0, "the temporary file is empty")
    c.expect_file(os.path.join(c.dest, "BIG.DAT"), b"the good old file", T_OLD)
    c.expect_file(os.path.join(c.dest, "EARLY.DAT"), b"version 2", T_NEW)
    c.expect_file(os.path.join(c.dest, kept), b"version 1", T_OLD)

    # The next run of the same installation, with a small file this time.
    c.put(c.disk, "BIG.DAT", b"the new file", T_NEW)
    c.ini("[Application]\nName=Cardovan\n[Files]\nBIG.DAT=Big data,1,Y\n")
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {win(c.dest)}", "press 1", "wait-exit"])
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + ["exit 0"])
    c.expect_files(c.dest, others + ["BIG.DAT", "EARLY.DAT"])
    c.expect_file(os.path.join(c.dest, "BIG.DAT"), b"the new file", T_NEW)
    c.expect_file(os.path.join(c.dest, "EARLY.DAT"), b"version 1", T_OLD)
    for other in others:
        c.expect_file(os.path.join(c.dest, other), b"not setup's " + other.encode(), T_OLD)


@test
def a_later_run_removes_what_a_killed_run_left():
    """The temporary file is written in a folder of its own, ~SETUP.TMP."""
    killed_run_then_another("killed_run",
                            ["~SETUP10.TMP", "~SETUP1.TXT", "SETUP1.TMP", "stp20f5.tmp"],
                            "~SETUP.TMP")


@test
def a_later_run_removes_what_a_killed_run_left_beside_a_file_named_like_the_folder():
    """Someone's file named like that folder keeps it from being made: the temporary file is
    written beside the installed files, and someone's file stays."""
    killed_run_then_another("killed_run_beside",
                            ["~SETUP.TMP", "~SETUP10.TMP", "~SETUP1.TXT", "SETUP1.TMP",
                             "stp20f5.tmp"],
                            "")


@test
def each_disk_asked_for_by_its_number():
    """A missing file of disk 1 asks for disk #1, one of disk 3 for disk #3."""
    c = Case("disk_numbers")
    c.ini("[Application]\nName=Cardovan\n"
          "[Files]\nFIRST.DAT=First file,1,Y\nTHIRD.DAT=Third file,3,Y\n")
    gate, open_gate = c.gate()

    def insert_disk_1():
        c.put(c.disk, "FIRST.DAT", b"first", T_OLD)
        open_gate()

    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {win(c.dest)}", "press 1",
           "expect New Disk Needed", f"wait-file {gate}", "press 1",
           "expect New Disk Needed", "press 2",
           "expect Setup", "press 1", "wait-exit"],
          triggers={disk_prompt(1)[-1]: insert_disk_1})
    # The first disk's file, copied before the Cancel, goes again with the folder made for it.
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + disk_prompt(1)
                    + disk_prompt(3) + not_installed_after_rollback("Cardovan") + ["exit 3"])
    check(not os.path.exists(c.dest), "the destination was left behind")


if __name__ == "__main__":
    sys.exit(setup_harness.main())
