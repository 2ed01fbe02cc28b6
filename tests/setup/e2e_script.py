#!/usr/bin/env python3
"""End-to-end tests of what setup.exe makes of its script under Wine: names it cannot use,
lists longer than a key list holds, and the Program Manager group's names and items.

Usage: e2e_script.py BUILD_WIN [TEST...]     (the harness: setup_harness.py)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import setup_harness  # noqa: E402
from setup_harness import (  # noqa: E402
    Case, Failure, OK, T_OLD, answers_left_out, box, check, destination,
    entries_left_out, icons_left_out, not_installed_after_rollback, start_menu,
    stops_with_message, test, welcome, win)


@test
def file_name_that_cannot_be_a_file():
    """A [Files] key longer than a file name may be is named in a message before anything is
    copied (not cut, and then asked for again and again); exit code 3."""
    c = Case("bad_file_name")
    c.put(c.disk, "FIRST.DAT", b"first", T_OLD)
    c.put(c.disk, "TOOLONGNAME.DATA", b"long", T_OLD)
    c.ini("[Application]\nName=Cardovan\n"
          "[Files]\nFIRST.DAT=First file,1,Y\nTOOLONGNAME.DATA=Long name,1,Y\n")
    message = box("Setup", "SETUP.INI lists the file TOOLONGNAME.DATA in its [Files] section, "
                  "but that is not a valid file name.\nSetup cannot install Cardovan from these "
                  "disks.", OK)
    stops_with_message(c, message, "message-bad-file-name", 3)
    c.expect_files(c.dest, [])


@test
def more_files_than_the_key_list_holds():
    """320 [Files] entries of 12 characters: the first 315 fit the key list; the user is told
    once, before copying, that 5 are left out; OK installs the others, Cancel nothing."""
    names = [f"F{i:07d}.DAT" for i in range(320)]
    for answer, code in (("1", 0), ("2", 3)):
        c = Case("left_out_" + answer)
        for name in names:
            c.put(c.disk, name, name.encode(), T_OLD)
        c.ini("[Application]\nName=Cardovan\nSpaceRequired=3840\n[Files]\n"
              + "".join(f"{name}=File {name},1,Y\n" for name in names))
        answers_left_out(c, entries_left_out(320, 315), "message-left-out", answer, code)
        c.expect_files(c.dest, names[:315] if code == 0 else [])


@test
def more_icons_than_the_key_list_holds():
    """320 [Icons] entries of 12 characters: the user is told before copying that 5 are left
    out; OK installs the file and the first 315 items, Cancel nothing."""
    names = [f"I{i:07d}.EXE" for i in range(320)]
    for answer, code in (("1", 0), ("2", 3)):
        c = Case("icons_left_out_" + answer)
        c.put(c.disk, "GAME.EXE", b"MZ the game", T_OLD)
        # A shortcut is made only to a program that is there.
        for name in names:
            c.put(c.dest, name, b"MZ", T_OLD)
        group_name = "Cardovan Many Items " + answer
        c.ini(f"[Application]\nName=Cardovan\nGroup Description={group_name}\n"
              "[Files]\nGAME.EXE=Game,1,Y\n[Icons]\n"
              + "".join(f"{name}=Item {i}\n" for i, name in enumerate(names)))
        answers_left_out(c, icons_left_out(320, 315), "message-icons-left-out", answer, code)
        c.expect_files(c.dest, names + ([] if code else ["GAME.EXE"]))
        group = start_menu(group_name)
        if code:
            check(group is None, "a group was created after Cancel")
        else:
            check(group is not None, f"no Start Menu group \"{group_name}\"")
            # Wine's Program Manager goes on making the shortcuts of a long command after
            # setup has stopped waiting for it and ended; on a busy machine that takes a while.
            c.expect_files(group, [f"Item {i}.lnk" for i in range(315)], seconds=120)


@test
def icon_key_too_long_for_its_room():
    """An [Icons] key longer than a program path may be is named in a message before anything
    is copied, not cut into the name of another program; exit code 3."""
    c = Case("icon_key_too_long")
    c.put(c.disk, "GAME.EXE", b"MZ the game", T_OLD)
    c.ini("[Application]\nName=Cardovan\n[Files]\nGAME.EXE=Game,1,Y\n"
          f"[Icons]\nGAME.EXE=Cardovan\n{'L' * 126}.EXE.BAK=Too long\n")
    message = box("Setup", f"SETUP.INI lists the program {'L' * 61}... in its [Icons] section, "
                  "but that name is longer than 130 characters.\nSetup cannot install Cardovan "
                  "from these disks.", OK)
    stops_with_message(c, message, "message-icon-key-too-long", 3)
    c.expect_files(c.dest, [])


def users_tree():
    """Every folder and file below the prefix's users folder, where Wine's shell makes the
    groups and their shortcuts."""
    users = os.path.join(setup_harness.DRIVE_C, "users")
    return {os.path.relpath(os.path.join(top, name), users)
            for top, dirs, files in os.walk(users) for name in dirs + files}


GROUP_FAILED = box("Group Creation Error", "Program Manager group could not be created. Make "
                   "sure that the Windows Program Manager is open and no other applications are "
                   "active.", OK)


@test
def group_names_that_are_no_folder_name_are_refused():
    """A group name that is not one plain folder name (one that climbs out of the Programs
    folder, an empty one, one with a double quote or ending in a period) is named in a message
    before anything is copied; exit code 3, nothing copied, nothing made for any group. Before,
    "..\\..\\EVILG" made a folder beside the Programs folder, and an empty name reported
    success with no group."""
    for group, reason in (("..\\..\\..\\..\\..\\..\\..\\EVILG", "holds the character \\"),
                          ("", "is empty"), ('Cardovan "Best"', 'holds the character "'),
                          ("Cardovan.", "ends in a blank or a period")):
        c = Case(f"bad_group_{len(group)}")
        c.put(c.disk, "GAME.EXE", b"MZ game", T_OLD)
        c.ini(f"[Application]\nName=Cardovan\nGroup Description={group}\n"
              "[Files]\nGAME.EXE=Game,1,Y\n[Icons]\nGAME.EXE=Cardovan\n")
        message = box("Setup", f'SETUP.INI names the Program Manager group "{group}", but that '
                      f"name {reason}, so it cannot be the name of a group.\nSetup cannot "
                      "install Cardovan from these disks.", OK)
        before = users_tree()
        try:
            stops_with_message(c, message, "message-group-name", 3)
            check(not os.path.exists(c.dest), "the destination was left behind")
            check(users_tree() == before, f"made: {sorted(users_tree() - before)}")
        except Failure as failure:
            raise Failure(f"group {group!r}: {failure}")


@test
def items_whose_titles_are_no_file_name_are_left_out():
    """An item whose title climbs out of the group's folder is left out before anything is
    copied, the user told of each; the other items are made, and nothing outside the group's
    folder. Before, both made shortcuts outside it."""
    c = Case("bad_titles")
    for name in ("GAME.EXE", "NOTES.TXT", "HELP.TXT"):
        c.put(c.disk, name, b"MZ " + name.encode(), T_OLD)
    c.ini("[Application]\nName=Cardovan\nGroup Description=Cardovan Titles\n"
          "[Files]\nGAME.EXE=Game,1,Y\nNOTES.TXT=Notes,1,Y\nHELP.TXT=Help,1,Y\n"
          "[Icons]\nGAME.EXE=Cardovan\nNOTES.TXT=..\\..\\..\\..\\..\\..\\..\\..\\EVILT\n"
          "HELP.TXT=..\\Main\\Keep me\n")
    before = users_tree()
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {win(c.dest)}", "press 1",
           "expect Setup", "press 1", "expect Setup", "press 1", "wait-exit"])
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:")
                    + box("Setup", 'The Program Manager item "..\\..\\..\\..\\..\\..\\..\\..\\EVILT" '
                          "for NOTES.TXT is left out: its title holds the character \\, so it "
                          "cannot be the name of an item.", OK)
                    + box("Setup", 'The Program Manager item "..\\Main\\Keep me" for HELP.TXT is '
                          "left out: its title holds the character \\, so it cannot be the name "
                          "of an item.", OK)
                    + ["exit 0"])
    group = start_menu("Cardovan Titles")
    check(group is not None, "no Start Menu group")
    c.expect_files(group, ["Cardovan.lnk"])
    inside = os.path.relpath(group, os.path.join(setup_harness.DRIVE_C, "users"))
    made = users_tree() - before
    check(all(n.startswith(inside) for n in made), f"made outside the group: {sorted(made)}")


@test
def an_icon_key_outside_the_destination_is_refused():
    """An [Icons] key that names a program outside the destination is named in a message before
    anything is copied; exit code 3. Before, it made a shortcut to Notepad."""
    c = Case("icon_outside")
    c.put(c.disk, "GAME.EXE", b"MZ game", T_OLD)
    c.ini("[Application]\nName=Cardovan\nGroup Description=Cardovan Outside\n"
          "[Files]\nGAME.EXE=Game,1,Y\n"
          "[Icons]\nGAME.EXE=Cardovan\n..\\..\\..\\windows\\notepad.exe=Notepad\n")
    message = box("Setup", "SETUP.INI lists the program ..\\..\\..\\windows\\notepad.exe in its "
                  "[Icons] section, but that is not the name of a file in the destination "
                  "directory.\nSetup cannot install Cardovan from these disks.", OK)
    stops_with_message(c, message, "message-icon-outside", 3)
    check(not os.path.exists(c.dest), "the destination was left behind")
    check(start_menu("Cardovan Outside") is None, "a group was made")


@test
def an_item_that_program_manager_refuses_fails_the_group():
    """Program Manager's answer to each command is examined: an item it refuses (its program
    is not there) is the group's failure, with its message and exit code 4; the files this run
    copied go again. Before, setup said nothing and ended with 0."""
    c = Case("item_refused")
    c.put(c.disk, "GAME.EXE", b"MZ game", T_OLD)
    c.ini("[Application]\nName=Cardovan\nGroup Description=Cardovan Refused\nReadMe=GAME.EXE\n"
          "[Files]\nGAME.EXE=Game,1,Y\n[Icons]\nGAME.EXE=Cardovan\nMISSING.EXE=Not there\n")
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {win(c.dest)}", "press 1",
           "expect Group Creation Error", "press 1", "expect Setup", "press 1", "wait-exit"])
    c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + GROUP_FAILED
                    + not_installed_after_rollback("Cardovan") + ["exit 4"])
    check(not os.path.exists(c.dest), "the destination was left behind")

if __name__ == "__main__":
    sys.exit(setup_harness.main())
