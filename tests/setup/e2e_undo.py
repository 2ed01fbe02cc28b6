#!/usr/bin/env python3
"""End-to-end tests under Wine of a run of setup.exe that cannot finish: a full disk, a file in
use or read-only, too little room said before the copy, no room for the destination folder.
A run that does not finish puts the destination back as it was.

The small disks are file systems of their own (tmpfs, mounted as root), given to the prefix as
drive letters: a full disk that fills nothing of the machine's. Without the right to mount,
those tests are skipped.

Usage: e2e_undo.py BUILD_WIN [TEST...]     (the harness: setup_harness.py)
"""
import contextlib
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import setup_harness  # noqa: E402
from setup_harness import (  # noqa: E402
    OK, T_NEW, T_OLD, Case, Skip, box, check, data, destination, disk_prompt, not_installed,
    not_installed_after_rollback, test, welcome, win)

RETRY_CANCEL = ['  4 Button "&Retry"', '  2 Button "Cancel"']


@contextlib.contextmanager
def small_drive(letter, size, inodes=None):
    """The prefix's drive LETTER: on a file system of SIZE bytes (and at most INODES files and
    folders); yields its folder on this machine."""
    mount = tempfile.mkdtemp(prefix="cardovan-drive-")
    options = f"size={size}" + (f",nr_inodes={inodes}" if inodes else "")
    made = subprocess.run(["mount", "-t", "tmpfs", "-o", options, "tmpfs", mount],
                          capture_output=True, text=True)
    if made.returncode != 0:
        os.rmdir(mount)
        raise Skip(f"cannot mount a small file system here: {made.stderr.strip()}")
    link = os.path.join(setup_harness.PREFIX, "dosdevices", letter.lower() + ":")
    try:
        os.symlink(mount, link)
        yield mount
    finally:
        if os.path.islink(link):
            os.remove(link)
        subprocess.run(["umount", "-l", mount], check=False)
        os.rmdir(mount)


def listing(folder):
    """Every file and folder below folder, as relative paths."""
    return sorted(os.path.relpath(os.path.join(top, name), folder)
                  for top, dirs, files in os.walk(folder) for name in dirs + files)


def disk_full(path):
    return box("Disk Full", f"There is no more room on drive {path[:2]} for the file {path}.", OK)


@test
def a_full_disk_in_an_upgrade_puts_every_file_back():
    """A 1 MB drive holds version 1 of three files; the upgrade's third file, on disk 2, no
    longer fits: "Disk Full" names the drive, and the run puts back version 1 of every file,
    dates included, and leaves nothing of its own. Before: "Error writing file", and A.DAT
    stayed version 2 beside B.DAT and C.DAT of version 1."""
    with small_drive("R", 1024 * 1024) as drive:
        c = Case("full_disk")
        c.dest = os.path.join(drive, "GAME")
        version1 = {name: data(200 * 1024, i) for i, name in enumerate(["A.DAT", "B.DAT",
                                                                         "C.DAT"])}
        for name, content in version1.items():
            c.put(c.dest, name, content, T_OLD)
        c.put(c.disk, "A.DAT", data(200 * 1024, 10), T_NEW)
        c.put(c.disk, "B.DAT", data(200 * 1024, 11), T_NEW)
        c.ini("[Application]\nName=Cardovan\n[Files]\n"
              "A.DAT=A,1,Y\nB.DAT=B,1,Y\nC.DAT=C,2,Y\n")
        gate, open_gate = c.gate()

        def insert_disk_2():
            c.put(c.disk, "C.DAT", data(300 * 1024, 12), T_NEW)
            open_gate()

        c.run(["expect Cardovan Setup", "press 1",
               "expect Destination Directory", "set 101 R:\\GAME", "press 1",
               "expect New Disk Needed", f"wait-file {gate}", "press 1",
               "expect Disk Full", "press 1", "expect Setup", "press 1", "wait-exit"],
              triggers={disk_prompt(2)[-1]: insert_disk_2})
        c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + disk_prompt(2)
                        + disk_full("R:\\GAME\\C.DAT")
                        + not_installed_after_rollback("Cardovan") + ["exit 3"])
        check(listing(c.dest) == sorted(version1), f"the drive holds {listing(c.dest)}")
        for name, content in version1.items():
            c.expect_file(os.path.join(c.dest, name), content, T_OLD)


def in_use(path):
    return box("File In Use", f"The file {path} is in use by another program, so Setup cannot "
               "replace it.\nClose that program and choose Retry, or choose Cancel to stop the "
               "installation.", RETRY_CANCEL)


@test
def a_file_in_use_is_said_and_can_be_tried_again():
    """A destination file that another program holds open: "File In Use", with Retry. Cancel
    undoes the run (the new file goes, the held one stays as it was); Retry once the program
    has let go installs both. Before: "Error writing file" and a half upgrade."""
    for answer in ("Cancel", "Retry"):
        c = Case("in_use_" + answer.lower())
        c.put(c.disk, "NEW.DAT", b"a new file", T_NEW)
        c.put(c.disk, "HELD.DAT", b"version 2", T_NEW)
        held = c.put(c.dest, "HELD.DAT", b"version 1", T_OLD)
        c.ini("[Application]\nName=Cardovan\n[Files]\nNEW.DAT=New,1,Y\nHELD.DAT=Held,1,Y\n")
        holder = subprocess.Popen(["wine", os.path.join(setup_harness.BUILD, "holdfile.exe"),
                                   win(held), "100"],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        gate, open_gate = c.gate()

        def let_go():
            holder.kill()
            holder.wait()
            open_gate()

        message = in_use(win(held))
        try:
            check(holder.stdout.readline().strip() == "held", "holdfile could not hold the file")
            if answer == "Cancel":
                c.run(["expect Cardovan Setup", "press 1",
                       "expect Destination Directory", f"set 101 {win(c.dest)}", "press 1",
                       "expect File In Use", "press 2", "expect Setup", "press 1",
                       "wait-exit"])
                c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + message
                                + not_installed_after_rollback("Cardovan") + ["exit 3"])
                c.expect_files(c.dest, ["HELD.DAT"])
                c.expect_file(held, b"version 1", T_OLD)
            else:
                c.run(["expect Cardovan Setup", "press 1",
                       "expect Destination Directory", f"set 101 {win(c.dest)}", "press 1",
                       "expect File In Use", f"wait-file {gate}", "press 4", "wait-exit"],
                      triggers={message[-1]: let_go})
                c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + message
                                + ["exit 0"])
                c.expect_files(c.dest, ["HELD.DAT", "NEW.DAT"])
                c.expect_file(held, b"version 2", T_NEW)
        finally:
            holder.kill()
            holder.wait()


@test
def a_read_only_file_is_access_denied():
    """A read-only destination file: "Access Denied", and the run undone. Before: "Error
    writing file"."""
    c = Case("read_only")
    c.put(c.disk, "NEW.DAT", b"a new file", T_NEW)
    c.put(c.disk, "RO.DAT", b"version 2", T_NEW)
    kept = c.put(c.dest, "RO.DAT", b"version 1", T_OLD)
    os.chmod(kept, 0o444)
    c.ini("[Application]\nName=Cardovan\n[Files]\nNEW.DAT=New,1,Y\nRO.DAT=Read only,1,Y\n")
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {win(c.dest)}", "press 1",
           "expect Access Denied", "press 1", "expect Setup", "press 1", "wait-exit"])
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:")
                    + box("Access Denied", f"Setup may not write the file {win(kept)}: access "
                          "is denied. The file may be read-only, or you may not have the rights "
                          "to change it.", OK)
                    + not_installed_after_rollback("Cardovan") + ["exit 3"])
    c.expect_files(c.dest, ["RO.DAT"])
    c.expect_file(kept, b"version 1", T_OLD)


def not_enough_room(drive, folder, needed, free):
    def kb(n):
        return (n + 1023) // 1024
    return box("Not Enough Room", f"There is not enough room on drive {drive} for Cardovan: "
               f"the files need {kb(needed)} KB there, and {free // 1024} KB are free, so "
               f"{kb(needed - free)} KB are missing.\nChoose Retry to choose another "
               "destination, or Cancel to exit Setup.", RETRY_CANCEL)


@test
def too_little_room_is_said_before_copying():
    """Three files of 400,000 bytes for a 1 MB drive: before anything is copied, setup names
    the drive and how much is missing. Retry goes back to the destination dialog (the folder
    it made for R: gone), where another destination installs; Cancel leaves with exit code 2
    and nothing made. Before, the copy ran until the disk was full."""
    for answer in ("Retry", "Cancel"):
        with small_drive("R", 1024 * 1024) as drive:
            c = Case("no_room_" + answer.lower())
            names = ["A.DAT", "B.DAT", "C.DAT"]
            for i, name in enumerate(names):
                c.put(c.disk, name, data(400000, i), T_NEW)
            c.ini("[Application]\nName=Cardovan\n[Files]\n"
                  + "".join(f"{name}={name},1,Y\n" for name in names))
            fs = os.statvfs(drive)
            cluster = fs.f_bsize
            needed = 3 * ((400000 + cluster - 1) // cluster * cluster)
            message = not_enough_room("R:", "R:\\GAME", needed, fs.f_bavail * fs.f_frsize)
            script = ["expect Cardovan Setup", "press 1",
                      "expect Destination Directory", "set 101 R:\\GAME", "press 1",
                      "expect Not Enough Room"]
            expected = welcome("Cardovan") + destination("Cardovan", "C:") + message
            if answer == "Retry":
                script += ["press 4", "expect Destination Directory",
                           f"set 101 {win(c.dest)}", "press 1", "wait-exit"]
                expected += destination("Cardovan", "R:\\GAME") + ["exit 0"]
            else:
                script += ["press 2", "expect Setup", "press 1", "wait-exit"]
                expected += not_installed("Cardovan") + ["exit 2"]
            c.run(script)
            c.expect_output(expected)
            check(os.listdir(drive) == [], f"left on R: {os.listdir(drive)}")
            if answer == "Retry":
                c.expect_files(c.dest, names)


@test
def no_room_for_the_destination_folder_is_said():
    """A drive with no room for one more folder (as a full floppy's root): Continue says so,
    and another destination installs. Before, Continue did nothing and said nothing."""
    with small_drive("S", 1024 * 1024, inodes=8) as drive:
        c = Case("no_folder_room")
        c.put(c.disk, "A.DAT", b"a", T_NEW)
        c.ini("[Application]\nName=Cardovan\n[Files]\nA.DAT=A,1,Y\n")
        # Every file the file system can hold, so that not even an empty folder fits.
        filled = []
        for i in range(100):
            try:
                open(os.path.join(drive, f"F{i}"), "w").close()
                filled.append(f"F{i}")
            except OSError:
                break
        message = box("Cannot Create Directory", "Setup cannot create the directory S:\\GAME: "
                      "there is no room left on drive S:. Please make room there, or enter "
                      "another path.", OK)
        c.run(["expect Cardovan Setup", "press 1",
               "expect Destination Directory", "set 101 S:\\GAME", "press 1",
               "expect Cannot Create Directory", "press 1",
               "expect Destination Directory", f"set 101 {win(c.dest)}", "press 1",
               "wait-exit"])
        c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + message
                        + destination("Cardovan", "S:\\GAME") + ["exit 0"])
        check(sorted(os.listdir(drive)) == sorted(filled), "S: changed")
        c.expect_files(c.dest, ["A.DAT"])


if __name__ == "__main__":
    sys.exit(setup_harness.main())
