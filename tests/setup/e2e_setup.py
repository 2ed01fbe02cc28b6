#!/usr/bin/env python3
"""End-to-end tests of setup.exe under Wine: the dialogs, whole installations, the disk
prompts, read errors and Cancel during the copy.

Usage: e2e_setup.py BUILD_WIN [TEST...]     (the harness: setup_harness.py)
"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import setup_harness  # noqa: E402
from setup_harness import (  # noqa: E402
    Case, ENDLESS, Failure, NO_SUCH_DIRECTORY, OK, ONE_FILE, T_MID, T_NEW, T_OLD,
    already_exists, box, check, click, confirm_exit, damaged, data, destination, disk_prompt,
    expect_shortcut, missing_file_case, not_installed, not_installed_after_rollback, notepads,
    progress, q, read_error, read_me_question, settled_shot, shot, shot_when_shown, start_menu,
    test, welcome, win)


@test
def no_setup_ini():
    """Without a script: product "Setup", directory "C:", nothing copied, an empty group."""
    c = Case("no_setup_ini")
    os.remove(os.path.join(c.disk, "SETUP.INI")) if os.path.exists(
        os.path.join(c.disk, "SETUP.INI")) else None
    c.run(["expect Setup Setup", "press 1",
           "expect Destination Directory", f"set 101 {win(c.dest)}", "press 1",
           "wait-exit"])
    c.expect_output(welcome("Setup") + destination("Setup", "C:") + ["exit 0"])
    check(os.path.isdir(c.dest), "the destination was not created")
    c.expect_files(c.dest, [])
    group = start_menu("Setup")
    check(group is not None, "no Start Menu group \"Setup\"")
    c.expect_files(group, [])


@test
def exit_confirmed_and_refused():
    """Exit refused and then confirmed in the welcome dialog, by button, Esc and Close."""
    c = Case("exit_welcome")
    c.ini("[Application]\nName=Cardovan\n" + ONE_FILE)
    c.run(["expect Cardovan Setup", "press 2",
           "expect Exit Cardovan Setup", "press 7",
           "expect Cardovan Setup", "key esc",
           "expect Exit Cardovan Setup", "press \"No\"",
           "expect Cardovan Setup", "close",
           "expect Exit Cardovan Setup", "press 6",
           "expect Setup", "press 1", "wait-exit"])
    c.expect_output(welcome("Cardovan") + confirm_exit("Cardovan") + welcome("Cardovan")
                    + confirm_exit("Cardovan") + welcome("Cardovan") + confirm_exit("Cardovan")
                    + not_installed("Cardovan") + ["exit 1"])


@test
def exit_in_destination_dialog():
    """Exit refused keeps the typed path; confirmed gives exit code 2 and writes nothing."""
    c = Case("exit_destination")
    c.ini("[Application]\nName=Cardovan\nDirectory=C:\\CARDOVAN\\\n" + ONE_FILE)
    typed = win(c.dest)
    c.run(["expect Cardovan Setup", "key enter",
           "expect Destination Directory", f"set 101 {typed}", "press 2",
           "expect Exit Cardovan Setup", "press 7",
           "expect Destination Directory", "key esc",
           "expect Exit Cardovan Setup", "press 6",
           "expect Setup", "press 1", "wait-exit"])
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:\\CARDOVAN")
                    + confirm_exit("Cardovan") + destination("Cardovan", typed)
                    + confirm_exit("Cardovan") + not_installed("Cardovan") + ["exit 2"])
    check(not os.path.exists(c.dest), "the destination was created")


@test
def szdd_writer_matches_msexpand():
    """Our SZDD files expand with Debian's msexpand to the original bytes."""
    c = Case("szdd_writer")
    for size in (0, 1, 17, 2048, 4096, 4113, 70000):
        original = data(size, size)
        name = c.compressed("GAME.EXE", original)
        with open(os.path.join(c.disk, name), "rb") as f:
            packed = f.read()
        check(packed[:10] == b"SZDD\x88\xf0\x27\x33AE", f"header of {size} bytes")
        expanded = subprocess.run(["msexpand"], input=packed, capture_output=True).stdout
        check(expanded == original, f"{size} bytes do not come back from msexpand")


@test
def full_installation():
    """Plain, our-SZDD and mscompress files, a [System] entry, the four overwrite modes over
    existing files, an icon list with command characters, and the read-me answered Yes."""
    c = Case("full_installation")
    c.dest = os.path.join(c.root, "my games")  # a blank in the path Notepad is given
    game = data(9000, 1)
    readme = b"Cardovan\r\nA blackjack game.\r\n"
    cards = data(4096, 2)        # a multiple of 2,048: the last read is empty
    sysfile = data(3000, 3)
    game_name = c.compressed("CARDOVAN.EXE", game, T_MID)
    readme_name = c.compressed("README.TXT", readme, T_MID, tool="mscompress")
    c.put(c.disk, "CARDS.DAT", cards, T_MID)
    c.put(c.disk, "CARDSYS.DLL", sysfile, T_MID)
    modes = {  # name: (mode, existing file's date, copied?)
        "KEEP.TXT": ("N", T_OLD, False),
        "ASKYES.TXT": ("P", T_MID, True),
        "ASKNO.TXT": ("p", T_MID, False),
        "OLDER.TXT": ("D", T_NEW, False),
        "SAME.TXT": ("D", T_MID, True),
        "NEWER.TXT": ("d", T_OLD, True),
        "ALWAYS.TXT": ("Y", T_NEW, True),
    }
    files_section = (f"{game_name}=Cardovan game,1,Y\n{readme_name}=Read me & notes,1,Y\n"
                     "CARDS.DAT=Card data,,1,,y\n")
    for name, (mode, existing_date, _) in modes.items():
        c.put(c.disk, name, b"new " + name.encode(), T_MID)
        c.put(c.dest, name, b"old " + name.encode(), existing_date)
        files_section += f"{name}={name} file,1,{mode}\n"
    total = len(game) + len(readme) + len(cards) + len(sysfile) + 100
    c.ini(f"[Application]\nName=Cardovan\nSpaceRequired={total}\nDirectory=C:\\CARDOVAN\\\n"
          "Group Description=Cardovan, (E2E)\nReadMe=README.TXT\n"
          f"[Files]\n{files_section}[System]\nCARDSYS.DLL=System file,2,Y\n"
          "[Icons]\nCARDOVAN.EXE=Cardovan\nREADME.TXT=Notes, (the long way)\n")
    dest = win(c.dest)
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {dest}\\", "press 1",
           "expect File Already Exists", "press 6",
           "expect File Already Exists", "press 7",
           "expect README.TXT", "press 6", "wait-exit"])
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:\\CARDOVAN")
                    + already_exists(dest + "\\ASKYES.TXT")
                    + already_exists(dest + "\\ASKNO.TXT")
                    + read_me_question("Cardovan", "README.TXT") + ["exit 0"])
    c.expect_file(os.path.join(c.dest, "CARDOVAN.EXE"), game, T_MID)
    c.expect_file(os.path.join(c.dest, "README.TXT"), readme, T_MID)
    c.expect_file(os.path.join(c.dest, "CARDS.DAT"), cards, T_MID)
    for name, (mode, existing_date, copied) in modes.items():
        if copied:
            c.expect_file(os.path.join(c.dest, name), b"new " + name.encode(), T_MID)
        else:
            c.expect_file(os.path.join(c.dest, name), b"old " + name.encode(), existing_date)
    c.expect_files(c.dest, ["CARDOVAN.EXE", "README.TXT", "CARDS.DAT"] + list(modes))
    c.expect_file(os.path.join(setup_harness.DRIVE_C, "windows", "system32", "CARDSYS.DLL"),
                  sysfile, T_MID)
    group = start_menu("Cardovan, (E2E)")
    check(group is not None, "no Start Menu group \"Cardovan, (E2E)\"")
    c.expect_files(group, ["Cardovan.lnk", "Notes, (the long way).lnk"])
    expect_shortcut(group, "Cardovan", dest + "\\CARDOVAN.EXE")
    expect_shortcut(group, "Notes, (the long way)", dest + "\\README.TXT")
    # Notepad was started with the read-me file as one argument, blank and all.
    wanted = [dest + "\\README.TXT"]
    # Setup does not wait for Notepad; on a busy machine Wine takes a while to start it.
    deadline = time.monotonic() + 60
    while True:
        found = [pid for pid, args in notepads() if args[1:] == wanted]
        if found or time.monotonic() >= deadline:
            break
        time.sleep(0.1)
    check(found, f"no Notepad given {wanted}: {notepads()}")
    for pid in found:
        os.kill(pid, 9)


@test
def nonexistent_parent_then_new_directory():
    """A missing parent and an empty path are refused; a new directory is created; no ReadMe
    ends silently; a SpaceRequired without digits divides nothing by zero."""
    c = Case("new_directory")
    c.put(c.disk, "GAME.DAT", data(5000, 4), T_OLD)
    c.ini("[Application]\nName=Cardovan\nSpaceRequired=abc\nGroup Description=Cardovan New\n"
          "[Files]\nGAME.DAT=Game data,1,Y\n")
    missing = win(os.path.join(c.root, "no", "such"))
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {missing}", "press 1",
           "expect No such directory", "press 1",
           "expect Destination Directory", "set 101 ", "press 1",
           "expect No such directory", "key enter",
           "expect Destination Directory", f"set 101 {win(c.dest)}", "press \"Continue\"",
           "wait-exit"])
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + NO_SUCH_DIRECTORY
                    + destination("Cardovan", missing) + NO_SUCH_DIRECTORY
                    + destination("Cardovan", "") + ["exit 0"])
    c.expect_file(os.path.join(c.dest, "GAME.DAT"), data(5000, 4), T_OLD)
    c.expect_files(c.dest, ["GAME.DAT"])
    check(not os.path.exists(os.path.join(c.root, "no")), "the missing parent was created")
    check(start_menu("Cardovan New") is not None, "no Start Menu group")


@test
def destination_that_is_a_file():
    """A destination that exists but is no directory can neither be created nor entered."""
    c = Case("destination_file")
    c.ini("[Application]\nName=Cardovan\n" + ONE_FILE)
    taken = c.put(c.root, "TAKEN", b"a file", T_OLD)
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {win(taken)}", "press 1",
           "expect Access Denied", "press 1",
           "expect Destination Directory", "press 2",
           "expect Exit Cardovan Setup", "press 6",
           "expect Setup", "press 1", "wait-exit"])
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:")
                    + box("Access Denied", "You may not create the specified directory. \nIf "
                          "you are installing to a floppy, make sure that it is not write "
                          "protected. If you are installing to a network, make sure you have "
                          "full rights in the specified directory", OK)
                    + destination("Cardovan", win(taken)) + confirm_exit("Cardovan")
                    + not_installed("Cardovan") + ["exit 2"])
    c.expect_file(taken, b"a file", T_OLD)


@test
def too_long_destination():
    """A destination longer than its room is refused before anything is written."""
    c = Case("long_destination")
    c.put(c.disk, "GAME.DAT", b"x", T_OLD)
    c.ini("[Application]\nName=Cardovan\n[Files]\nGAME.DAT=Game data,1,Y\n")
    long_path = win(os.path.join(c.root, "d" * 120))
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {long_path}", "press 1",
           "expect Path Too Long", "press 1",
           "expect Destination Directory", "press 2",
           "expect Exit Cardovan Setup", "press 6",
           "expect Setup", "press 1", "wait-exit"])
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:")
                    + box("Path Too Long", "The path you have specified is too long. Please "
                          "enter a shorter path, so that no file name in it is longer than 127 "
                          "characters.", OK)
                    + destination("Cardovan", long_path) + confirm_exit("Cardovan")
                    + not_installed("Cardovan") + ["exit 2"])
    check(not os.path.exists(os.path.join(c.root, "d" * 120)), "the directory was created")


@test
def typed_destination_longer_than_the_box():
    """A destination typed key by key that is longer than the edit box scrolls in the box and
    is taken whole (not cut at the box's width). Screenshot of the scrolled box."""
    c = Case("typed_destination")
    c.put(c.disk, "GAME.DAT", b"game", T_OLD)
    c.ini("[Application]\nName=Cardovan\n[Files]\nGAME.DAT=Game data,1,Y\n")
    c.dest = os.path.join(c.root, "a destination typed by hand, longer than the box")
    typed = win(c.dest)
    gate, open_gate = c.gate()
    # window-at speaks once the typing is done.
    typed_in = 'at 320 240 "Destination Directory"'
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", "set 101 ", f"type 101 {typed}", "window-at 320 240",
           f"wait-file {gate}", "press 1", "wait-exit"],
          triggers={typed_in: lambda: (settled_shot("destination-scrolled"), open_gate())})
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + [typed_in, "exit 0"])
    c.expect_files(c.dest, ["GAME.DAT"])


@test
def destination_with_room_for_the_temporary_file():
    """Each file is first written under a temporary name of up to 11 characters beside its
    destination: a destination that leaves room for the short names but not for that one is
    refused in the dialog, and the longest one accepted installs."""
    c = Case("long_temporary")
    c.put(c.disk, "A.TXT", b"short name", T_OLD)
    c.ini("[Application]\nName=Cardovan\n[Files]\nA.TXT=A file,1,Y\n")
    prefix = win(c.root) + "\\"

    def dir_of(length):
        return prefix + "t" * (length - len(prefix))

    too_long = dir_of(127 - 11)
    longest = dir_of(127 - 12)
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {too_long}", "press 1",
           "expect Path Too Long", "press 1",
           "expect Destination Directory", f"set 101 {longest}", "press 1",
           "wait-exit"])
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:")
                    + box("Path Too Long", "The path you have specified is too long. Please "
                          "enter a shorter path, so that no file name in it is longer than 127 "
                          "characters.", OK)
                    + destination("Cardovan", too_long) + ["exit 0"])
    installed = os.path.join(c.root, "t" * (len(longest) - len(prefix)))
    c.expect_files(installed, ["A.TXT"])
    c.expect_file(os.path.join(installed, "A.TXT"), b"short name", T_OLD)
    check(not os.path.exists(os.path.join(c.root, "t" * (len(too_long) - len(prefix)))),
          "the refused directory was created")


@test
def disk_prompt_ok_after_the_file_arrives():
    """A file missing from the disk: the prompt repeats until the file is there."""
    c = missing_file_case("disk_prompt_ok")
    gate, open_gate = c.gate()
    dest = win(c.dest)

    def insert_disk():
        c.put(c.disk, "SECOND.DAT", b"second", T_NEW)
        open_gate()

    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {dest}", "press 1",
           "expect New Disk Needed", "press 1",
           "expect New Disk Needed", f"wait-file {gate}", "press 1", "wait-exit"],
          triggers={"  -1 Static \"Please insert disk #2\"": [None, insert_disk]})
    # The first prompt is answered before the file is there, so it comes again.
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + disk_prompt(2)
                    + disk_prompt(2) + ["exit 0"])
    c.expect_files(c.dest, ["FIRST.DAT", "SECOND.DAT"])
    c.expect_file(os.path.join(c.dest, "SECOND.DAT"), b"second", T_NEW)


@test
def two_disks_with_the_script_on_the_first_only():
    """The drive's contents are swapped for disk 2, which has no SETUP.INI: the group still
    gets every item of the script; an item whose path is too long is left out and the user
    told, after the copy, as before."""
    c = Case("two_disks")
    c.put(c.disk, "GAME.EXE", b"MZ the game", T_MID)
    disk2 = os.path.join(c.root, "disk2")
    c.put(disk2, "README.TXT", b"read me", T_NEW)
    # One character more than an item's program path may hold.
    long_key = "L" * (130 - len(win(c.dest)) - len("\\") - len(".EXE") + 1) + ".EXE"
    c.ini("[Application]\nName=Cardovan\nGroup Description=Cardovan Two Disks\n"
          "[Files]\nGAME.EXE=Game,1,Y\nREADME.TXT=Read me,2,Y\n"
          f"[Icons]\nGAME.EXE=Cardovan\n{long_key}=Too long\nREADME.TXT=Read me\n")
    gate, open_gate = c.gate()
    dest = win(c.dest)

    def swap_disks():
        for name in os.listdir(c.disk):
            os.remove(os.path.join(c.disk, name))
        for name in os.listdir(disk2):
            shutil.copy2(os.path.join(disk2, name), c.disk)
        open_gate()

    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {dest}", "press 1",
           "expect New Disk Needed", f"wait-file {gate}", "press 1",
           "expect Setup", "press 1", "wait-exit"],
          triggers={"  -1 Static \"Please insert disk #2\"": swap_disks})
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + disk_prompt(2)
                    + box("Setup", f"The Program Manager item for {long_key} is left out: its "
                          "path is longer than 130 characters.", OK)
                    + ["exit 0"])
    check(not os.path.exists(os.path.join(c.disk, "SETUP.INI")), "the script was not swapped out")
    c.expect_file(os.path.join(c.dest, "GAME.EXE"), b"MZ the game", T_MID)
    c.expect_file(os.path.join(c.dest, "README.TXT"), b"read me", T_NEW)
    group = start_menu("Cardovan Two Disks")
    check(group is not None, "no Start Menu group \"Cardovan Two Disks\"")
    c.expect_files(group, ["Cardovan.lnk", "Read me.lnk"])
    expect_shortcut(group, "Cardovan", dest + "\\GAME.EXE")
    expect_shortcut(group, "Read me", dest + "\\README.TXT")


@test
def disk_prompt_cancel():
    """Cancel at the disk prompt ends the installation with exit code 3; the file of the first
    disk goes again, and the destination folder that the run made. Before, both stayed."""
    c = missing_file_case("disk_prompt_cancel")
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {win(c.dest)}", "press 1",
           "expect New Disk Needed", "press 2",
           "expect Setup", "press 1", "wait-exit"])
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + disk_prompt(2)
                    + not_installed_after_rollback("Cardovan") + ["exit 3"])
    check(not os.path.exists(c.dest), "the destination was left behind")


@test
def unreadable_source():
    """A distribution file that cannot be opened: "Setup Error", exit 3, the file already at
    the destination untouched and no temporary file left."""
    c = Case("unreadable_source")
    c.put(c.disk, "GAME.DAT", data(10000, 5), T_NEW)
    c.put(c.dest, "GAME.DAT", b"the good old file", T_OLD)
    c.ini("[Application]\nName=Cardovan\n[Files]\nGAME.DAT=Game data,1,Y\n")
    holder = subprocess.Popen(["wine", os.path.join(setup_harness.BUILD, "holdfile.exe"),
                               win(os.path.join(c.disk, "GAME.DAT")), "100"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        check(holder.stdout.readline().strip() == "held", "holdfile could not hold the file")
        c.run(["expect Cardovan Setup", "press 1",
               "expect Destination Directory", f"set 101 {win(c.dest)}", "press 1",
               "expect Setup Error -1", "press 1",
               "expect Setup", "press 1", "wait-exit"])
    finally:
        holder.kill()
        holder.wait()
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:")
                    + read_error(-1, win(os.path.join(c.disk, "GAME.DAT")))
                    + not_installed("Cardovan") + ["exit 3"])
    c.expect_files(c.dest, ["GAME.DAT"])
    c.expect_file(os.path.join(c.dest, "GAME.DAT"), b"the good old file", T_OLD)


@test
def damaged_compressed_files():
    """A compressed file that expands to another length than its header gives is a read error:
    "Setup Error -3", exit 3, the installed file untouched and no temporary file left."""
    original = data(270177, 7)
    for how in ("cut in half", "header only", "damaged bytes"):
        c = Case("damaged_" + how.replace(" ", "_"))
        packed_name = c.compressed("GAME.DAT", original, T_NEW)
        packed_path = os.path.join(c.disk, packed_name)
        with open(packed_path, "rb") as f:
            spoilt = damaged(f.read(), how)
        c.put(c.disk, packed_name, spoilt, T_NEW)
        c.put(c.dest, "GAME.DAT", b"the good old file", T_OLD)
        c.ini("[Application]\nName=Cardovan\nSpaceRequired=270177\n"
              f"[Files]\n{packed_name}=Game data,1,Y\n")
        error = read_error(-3, win(packed_path))
        gate, triggers = shot_when_shown(c, error, "message-damaged-file")
        c.run(["expect Cardovan Setup", "press 1",
               "expect Destination Directory", f"set 101 {win(c.dest)}", "press 1",
               "expect Setup Error -3", f"wait-file {gate}", "press 1",
               "expect Setup", "press 1", "wait-exit"], triggers=triggers)
        try:
            c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + error
                            + not_installed("Cardovan") + ["exit 3"])
            c.expect_files(c.dest, ["GAME.DAT"])
            c.expect_file(os.path.join(c.dest, "GAME.DAT"), b"the good old file", T_OLD)
        except Failure as e:
            raise Failure(f"{how}: {e}")


@test
def cancel_during_copy():
    """Cancel refused lets the copy go on; confirmed stops it: exit 3, the existing file
    untouched, no temporary file left, and the files copied before it undone: the new one
    removed, the replaced one back as it was (before, both stayed). Screenshots of the progress
    dialog and a message box."""
    c = Case("cancel_copy")
    c.put(c.disk, "FIRST.DAT", b"a new file", T_NEW)
    c.put(c.disk, "KEEP.DAT", b"version 2", T_NEW)
    c.put(c.dest, "KEEP.DAT", b"version 1", T_OLD)
    c.put_zeros(c.disk, "BIG.DAT", ENDLESS, T_NEW)
    c.put(c.dest, "BIG.DAT", b"the good old file", T_OLD)
    c.ini(f"[Application]\nName=Cardovan\nSpaceRequired={ENDLESS}\n"
          "[Files]\nFIRST.DAT=First,1,Y\nKEEP.DAT=Keep,1,Y\nBIG.DAT=Big data & more,1,Y\n")
    dest = win(c.dest)
    gate1, open1 = c.gate()
    gate2, open2 = c.gate()
    # The progress bar moves while the copy runs: its picture never settles.
    shots = {"  1002 Static " + q(dest + "\\BIG.DAT"): lambda: (shot("progress"), open1()),
             "  -1 Static " + q("Setup has not completed the installation of Cardovan.\n"
                                " Do you wish to exit Setup now?"): lambda: (shot("message-box"),
                                                                             open2())}
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {dest}", "press 1",
           "expect Installing Files", f"wait-file {gate1}", "press 2",
           "expect Exit Cardovan Setup", f"wait-file {gate2}", "press 7",
           "expect Installing Files", "close",
           "expect Exit Cardovan Setup", "press 6",
           "expect Setup", "press 1", "wait-exit"], triggers=shots)
    source = win(os.path.join(c.disk, "BIG.DAT"))
    running = progress("Big data & more", source, dest + "\\BIG.DAT")
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + running
                    + confirm_exit("Cardovan") + running + confirm_exit("Cardovan")
                    + not_installed_after_rollback("Cardovan") + ["exit 3"])
    c.expect_files(c.dest, ["BIG.DAT", "KEEP.DAT"])
    c.expect_file(os.path.join(c.dest, "BIG.DAT"), b"the good old file", T_OLD)
    c.expect_file(os.path.join(c.dest, "KEEP.DAT"), b"version 1", T_OLD)


@test
def a_click_on_the_backdrop_changes_nothing():
    """Clicks on the backdrop while the progress dialog and then a message box are open leave
    both above it (before, one click hid the dialog and its Cancel for the rest of the copy).
    Screenshot after the clicks."""
    c = Case("backdrop_click")
    c.put_zeros(c.disk, "BIG.DAT", ENDLESS, T_NEW)
    c.ini(f"[Application]\nName=Cardovan\nSpaceRequired={ENDLESS}\n"
          "[Files]\nBIG.DAT=Big data,1,Y\n")
    dest = win(c.dest)
    gate1, open1 = c.gate()
    gate2, open2 = c.gate()

    # Far from where folder windows of earlier groups open, and never twice at one point: a
    # double click on a shortcut there would start its program.
    def click_backdrop(x, gate_opener, name):
        click(x, 470)
        settled_shot(name)
        gate_opener()

    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {dest}", "press 1",
           "expect Installing Files", f"wait-file {gate1}", "window-at 320 240", "press 2",
           "expect Exit Cardovan Setup", f"wait-file {gate2}", "window-at 320 240", "press 6",
           "expect Setup", "press 1", "wait-exit"],
          triggers={"  1002 Static " + q(dest + "\\BIG.DAT"):
                    lambda: click_backdrop(630, open1, "backdrop-clicked-progress"),
                    confirm_exit("Cardovan")[-1]:
                    lambda: click_backdrop(570, open2, "backdrop-clicked-message")})
    running = progress("Big data", win(os.path.join(c.disk, "BIG.DAT")), dest + "\\BIG.DAT")
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + running
                    + ['at 320 240 "Installing Files"'] + confirm_exit("Cardovan")
                    + ['at 320 240 "Exit Cardovan Setup"'] + not_installed("Cardovan")
                    + ["exit 3"])


@test
def read_me_no_and_left_out_item():
    """An item whose title holds a double quote is left out and the user told; the others are
    made; the read-me answered No starts no Notepad."""
    c = Case("read_me_no")
    c.put(c.disk, "GAME.EXE", b"MZ game", T_MID)
    c.put(c.disk, "NOTES.TXT", b"notes", T_MID)
    c.ini("[Application]\nName=Cardovan\nGroup Description=Cardovan Quotes\nReadMe=NOTES.TXT\n"
          "[Files]\nGAME.EXE=Game,1,Y\nNOTES.TXT=Notes,1,Y\n"
          "[Icons]\nGAME.EXE=Cardovan\nNOTES.TXT=The \"best\" notes\n")
    dest = win(c.dest)
    before = {pid for pid, _ in notepads()}
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {dest}", "press 1",
           "expect Setup", "press 1",
           "expect NOTES.TXT", "press 7", "wait-exit"])
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:")
                    + box("Setup", 'The Program Manager item "The "best" notes" for NOTES.TXT '
                          'is left out: its title holds the character ", so it cannot be the '
                          "name of an item.", OK)
                    + read_me_question("Cardovan", "NOTES.TXT") + ["exit 0"])
    group = start_menu("Cardovan Quotes")
    check(group is not None, "no Start Menu group")
    c.expect_files(group, ["Cardovan.lnk"])
    # Setup has ended, so a Notepad it started exists already: Wine's CreateProcess returns
    # once the new program runs.
    check({pid for pid, _ in notepads()} <= before, "Notepad was started")


@test
def compressed_file_in_the_progress_dialog():
    """The progress dialog shows a compressed file's name on the disk and its expanded name at
    the destination; a ReadMe of "noreadme" is a file name, so the question comes."""
    c = Case("compressed_progress")
    big = os.urandom(16 * 1024 * 1024)
    packed = c.compressed("BIG.DAT", big, T_NEW)
    check(packed == "BIG.DA_", f"compressed name {packed}")
    c.ini("[Application]\nName=Cardovan\nReadMe=noreadme\n"
          f"[Files]\n{packed}=Big & compressed,1,Y\n[Icons]\nBIG.DAT=Big data\n")
    dest = win(c.dest)
    before = {pid for pid, _ in notepads()}
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {dest}", "press 1",
           "expect Installing Files",
           "expect noreadme", "press 7", "wait-exit"])
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:")
                    + progress("Big & compressed", win(os.path.join(c.disk, packed)),
                               dest + "\\BIG.DAT")
                    + read_me_question("Cardovan", "noreadme") + ["exit 0"])
    c.expect_files(c.dest, ["BIG.DAT"])
    c.expect_file(os.path.join(c.dest, "BIG.DAT"), big, T_NEW)
    group = start_menu("Cardovan")
    check(group is not None, "no Start Menu group \"Cardovan\"")
    c.expect_files(group, ["Big data.lnk"])
    expect_shortcut(group, "Big data", dest + "\\BIG.DAT")
    # Setup has ended, so a Notepad it started exists already: Wine's CreateProcess returns
    # once the new program runs.
    check({pid for pid, _ in notepads()} <= before, "Notepad was started")


@test
def uidrive_waits_for_the_window_it_acted_on():
    """The driver does not take a window that is still closing after a press for the next one
    of the same caption."""
    root = os.path.join(setup_harness.E2E, "uidrive_twins")
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root)
    script = os.path.join(root, "script.txt")
    with open(script, "w") as f:
        f.write("expect Twin\npress 1\nexpect Twin\npress 2\nwait-exit\n")
    out = subprocess.run(["wine", os.path.join(setup_harness.BUILD, "uidrive.exe"), win(script),
                          win(os.path.join(setup_harness.BUILD, "twindialogs.exe"))],
                         capture_output=True, text=True, timeout=60).stdout
    lines = [line.rstrip("\r") for line in out.splitlines()]
    check(lines == ['window "Twin"', '  1 Button "Next"', 'window "Twin"', '  2 Button "Done"',
                    "exit 7"], f"uidrive printed {lines}")


@test
def screenshots_of_the_dialogs():
    """The backdrop with the welcome and the destination dialog, for people to look at."""
    c = Case("screenshots")
    c.ini("[Application]\nName=Cardovan\nDirectory=C:\\CARDOVAN\n" + ONE_FILE)
    gate1, open1 = c.gate()
    gate2, open2 = c.gate()
    c.run(["expect Cardovan Setup", f"wait-file {gate1}", "press 1",
           "expect Destination Directory", f"wait-file {gate2}", "press 2",
           "expect Exit Cardovan Setup", "press 6",
           "expect Setup", "press 1", "wait-exit"],
          triggers={welcome("Cardovan")[-1]: lambda: (settled_shot("welcome"), open1()),
                    destination("Cardovan", "C:\\CARDOVAN")[-1]:
                        lambda: (settled_shot("destination"), open2())})
    check(c.output[-1] == "exit 2", f"exit code: {c.output[-1]}")
    for name in ("welcome", "destination"):
        check(os.path.getsize(os.path.join(setup_harness.SHOTS, name + ".png")) > 0,
              f"no {name}.png")


if __name__ == "__main__":
    sys.exit(setup_harness.main())
