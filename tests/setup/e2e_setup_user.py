#!/usr/bin/env python3
"""End-to-end tests of what a user meets in setup.exe under Wine: destinations typed in every
form, a script from which nothing can be read, a key list one entry too long, and the last
question while Program Manager opens the new group's window.

Usage: e2e_setup_user.py BUILD_WIN [TEST...]     (the harness: setup_harness.py)
"""
import contextlib
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import setup_harness as e2e  # noqa: E402
from setup_harness import (  # noqa: E402
    OK, T_MID, T_OLD, Case, box, check, confirm_exit, destination, not_installed,
    read_me_question, start_menu, test, welcome, win)

NOT_FULL = box("Invalid Path", "The path you have specified is not a full path. Please enter a "
               "path that begins with a drive letter, a colon and a backslash, such as C:\\GAMES.",
               OK)


def bad_character(c):
    return box("Invalid Path", f"The path you have specified contains the character {c}, which "
               "a directory name may not contain. Please enter a valid path.", OK)


def device(name):
    return box("Invalid Path", f"The path you have specified contains {name}, which is the name "
               "of a device, not of a directory. Please enter a valid path.", OK)


def blank_or_dot(name):
    return box("Invalid Path", f'The path you have specified contains the name "{name}", which '
               "ends in a blank or a period. Windows would leave it out of the name, so Setup "
               "would install elsewhere. Please enter a valid path.", OK)


@contextlib.contextmanager
def working_directory(path):
    """Setup inherits its current directory from uidrive, and uidrive from this process."""
    before = os.getcwd()
    os.chdir(path)
    try:
        yield
    finally:
        os.chdir(before)


def tree(folder):
    """Every folder and file below folder, as relative paths, but uidrive's script."""
    found = set()
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            found.add(os.path.relpath(os.path.join(root, name), folder))
    return found - {"script.txt"}


def refuses_each(c, typed, product="Cardovan"):
    """Types each (path, message) in turn into the destination dialog, acknowledges the message
    and finally exits; checks the transcript: each path refused with its message."""
    script = ["expect Cardovan Setup", "press 1", "expect Destination Directory"]
    expected = welcome(product) + destination(product, "C:")
    for path, message in typed:
        script += [f"set 101 {path}", "press 1", "expect Invalid Path", "press 1",
                   "expect Destination Directory"]
        expected += message + destination(product, path)
    script += ["press 2", "expect Exit Cardovan Setup", "press 6", "expect Setup", "press 1",
               "wait-exit"]
    expected += confirm_exit(product) + not_installed(product) + ["exit 2"]
    c.run(script)
    c.expect_output(expected)


RELATIVE = ["FOO", "C:FOO", "\\FOO", ".\\FOO", "..\\FOO"]


@test
def relative_destinations_are_refused():
    """A destination that is not a full path would be checked against one folder and copied
    into another, with shortcuts that Program Manager drops: each is refused with its message,
    whichever FOO folders exist, and nothing is created anywhere."""
    for layout in ("no FOO anywhere", "FOO beside the start folder, above it and on the disk"):
        c = Case("relative_" + layout.split()[0].lower())
        c.put(c.disk, "GAME.DAT", b"game", T_OLD)
        c.ini("[Application]\nName=Cardovan\n[Files]\nGAME.DAT=Game data,1,Y\n")
        start = os.path.join(c.root, "start", "here")
        os.makedirs(start)
        if layout.startswith("FOO"):
            for folder in (start, os.path.dirname(start), c.disk):
                os.makedirs(os.path.join(folder, "FOO"))
        drive_c = set(os.listdir(e2e.DRIVE_C))
        before = tree(c.root)
        with working_directory(start):
            refuses_each(c, [(path, NOT_FULL) for path in RELATIVE])
        try:
            check(tree(c.root) == before, f"created: {sorted(tree(c.root) - before)}")
            check(set(os.listdir(e2e.DRIVE_C)) == drive_c, "something was created in C:\\")
        except e2e.Failure as failure:
            raise e2e.Failure(f"{layout}: {failure}")


@test
def destinations_the_copy_cannot_use_are_refused():
    """Device names, a trailing blank or dot and characters no name may hold are refused in
    the dialog with what is wrong, before anything is created; a good path then installs."""
    c = Case("unusable_destinations")
    c.put(c.disk, "GAME.DAT", b"game", T_OLD)
    c.ini("[Application]\nName=Cardovan\n[Files]\nGAME.DAT=Game data,1,Y\n")
    typed = [("C:\\NUL", device("NUL")), ("C:\\COM1", device("COM1")),
             ("C:\\CON", device("CON")), ("C:\\GAMES\\aux.txt", device("aux.txt")),
             ("C:\\GAMES ", blank_or_dot("GAMES ")), ("C:\\GAMES.", blank_or_dot("GAMES.")),
             ("C:\\a<b", bad_character("<")), ("C:\\ab*", bad_character("*")),
             ("C:\\ab?", bad_character("?")), ("C:\\a|b", bad_character("|"))]
    drive_c = set(os.listdir(e2e.DRIVE_C))
    script = ["expect Cardovan Setup", "press 1", "expect Destination Directory"]
    expected = welcome("Cardovan") + destination("Cardovan", "C:")
    for path, message in typed:
        script += [f"set 101 {path}", "press 1", "expect Invalid Path", "press 1",
                   "expect Destination Directory"]
        expected += message + destination("Cardovan", path)
    script += [f"set 101 {win(c.dest)}", "press 1", "wait-exit"]
    c.run(script)
    c.expect_output(expected + ["exit 0"])
    check(set(os.listdir(e2e.DRIVE_C)) == drive_c,
          f"created in C:\\: {sorted(set(os.listdir(e2e.DRIVE_C)) - drive_c)}")
    c.expect_file(os.path.join(c.dest, "GAME.DAT"), b"game", T_OLD)


@test
def a_character_the_code_page_cannot_hold_is_said_as_that():
    """A destination typed with a character that the system's code page cannot hold (typed
    through the system's input, as an input method gives a character no key has) is refused as
    that; before, the character came through as "?" and the message said the path "contains
    the character ?"."""
    c = Case("code_page")
    c.put(c.disk, "GAME.DAT", b"game", T_OLD)
    c.ini("[Application]\nName=Cardovan\n[Files]\nGAME.DAT=Game data,1,Y\n")
    gate, open_gate = c.gate()
    typed = win(c.dest)

    def focus_dialog():
        # The dialog is made the foreground window below; the X keyboard focus goes with it,
        # so that Wine does not hand the foreground back to the window that had it.
        focus_x_window("Destination Directory")
        wait_until("the keyboard in the destination dialog",
                   lambda: keyboard_window() == "Destination Directory")
        open_gate()

    message = box("Invalid Path", "The path you have specified contains a character that this "
                  "system's code page cannot hold, so Setup and the programs it installs could "
                  "not name it. Please enter a path of other characters.", OK)
    c.run(["expect Cardovan Setup", "press 1",
           "expect Destination Directory", f"set 101 {typed}", "expect Destination Directory",
           f"wait-file {gate}", "activate", "expect Destination Directory",
           # From Continue, which has the focus, two tabs reach the path; End leaves its text.
           "keyboard {tab}{tab}{end}\u03a9", f"wait-text 101 {typed}\u03a9", "press 1",
           "expect Invalid Path", "press 1",
           "expect Destination Directory", f"set 101 {typed}", "press 1", "wait-exit"],
          triggers={destination("Cardovan", typed)[-1]: [None, focus_dialog]})
    check(c.output[-1] == "exit 0", f"ended with {c.output[-5:]}")
    start = c.output.index('window "Invalid Path"')
    check(c.output[start:start + len(message)] == message,
          f"the message was {c.output[start:start + len(message)]}")
    c.expect_file(os.path.join(c.dest, "GAME.DAT"), b"game", T_OLD)


DAMAGED_SCRIPTS = {
    "nul_before_files": "\0[Files]\nGAME.DAT=Game data,1,Y\n",
    "files_without_bracket": "[Files\nGAME.DAT=Game data,1,Y\n",
    "no_files_section": "[Icons]\nGAME.DAT=Game\n",
}


@test
def script_with_no_file_to_install():
    """SETUP.INI is there but no file can be read from it: setup says so before anything is
    done and ends with exit code 1; nothing is created and no group made."""
    for name, text in DAMAGED_SCRIPTS.items():
        c = Case("damaged_script_" + name)
        c.put(c.disk, "GAME.DAT", b"game", T_OLD)
        group = "Damaged " + name
        text = f"[Application]\nName=Cardovan\nGroup Description={group}\n" + text
        with open(os.path.join(c.disk, "SETUP.INI"), "wb") as f:
            f.write(text.replace("\n", "\r\n").encode())
        drive_c = set(os.listdir(e2e.DRIVE_C))
        c.run(["expect Setup", "press 1", "expect Setup", "press 1", "wait-exit"])
        message = box("Setup", "Setup cannot find any file to install in its installation "
                      f"script, {win(os.path.join(c.disk, 'SETUP.INI'))}. The script may be "
                      "damaged.\nSetup cannot install Cardovan from these disks.", OK)
        try:
            c.expect_output(message + not_installed("Cardovan") + ["exit 1"])
            check(set(os.listdir(e2e.DRIVE_C)) == drive_c, "something was created in C:\\")
            check(start_menu(group) is None, "a group was made")
        except e2e.Failure as failure:
            raise e2e.Failure(f"{name}: {failure}")


@test
def one_entry_beyond_the_key_list():
    """316 [Files] or [Icons] keys of 12 characters: the 316th does not fit the key list, and
    the user is asked about that one before anything is copied; Cancel ends with exit code 3."""
    for section in ("Files", "Icons"):
        c = Case("one_left_out_" + section.lower())
        c.put(c.disk, "GAME.EXE", b"MZ the game", T_OLD)
        names = [f"F{i:07d}.DAT" for i in range(316)]
        if section == "Files":
            c.ini("[Application]\nName=Cardovan\n[Files]\n"
                  + "".join(f"{name}=File,1,Y\n" for name in names))
            question = e2e.entries_left_out(316, 315)
        else:
            c.ini("[Application]\nName=Cardovan\n[Files]\nGAME.EXE=Game,1,Y\n[Icons]\n"
                  + "".join(f"{name}=Item\n" for name in names))
            question = e2e.icons_left_out(316, 315)
        e2e.answers_left_out(c, question, f"message-one-{section.lower()}-left-out", "2", 3)
        c.expect_files(c.dest, [])


def wait_until(what, condition, seconds=30):
    """Polls condition until it holds; a Failure naming what after seconds."""
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            raise e2e.Failure(f"timed out waiting for {what}")
        time.sleep(0.05)


def x_window(name, visible=False):
    """The first X window of that exact title, or None."""
    out = subprocess.run(["xdotool", "search"] + (["--onlyvisible"] if visible else [])
                         + ["--name", f"^{name}$"], capture_output=True, text=True).stdout.split()
    return int(out[0]) if out else None


def geometry(window):
    """x, y, width, height of an X window on the screen."""
    out = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True,
                         check=True).stdout
    values = dict(line.strip().split(": ", 1) for line in out.splitlines() if ": " in line)
    return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                          "Width", "Height"))


def pixel(x, y):
    """The colour the screen shows at x, y."""
    out = subprocess.run(["import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8",
                          "txt:-"], capture_output=True, text=True, check=True).stdout
    # "0,0: (0,0,128)  #000080  navy"
    rgb = out.splitlines()[-1].split("(", 1)[1].split(")", 1)[0]
    return tuple(int(float(v)) for v in rgb.split(",")[:3])


def stacking():
    """The titled windows on the screen, from the top down (Wine's desktop first): what a
    failure shows."""
    out = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    shown = []
    for line in out.splitlines():
        # '     0x1000001 "Cardovan In Front": ("explorer.exe" "explorer.exe")  640x480+0+0 ...'
        title = re.match(r'\s*0x[0-9a-f]+ "(.*)": \(', line)
        if title and title[1] != "Default IME":
            shown.append(title[1])
    return ", ".join(shown)


CAPTIONS = {(0, 0, 128), (128, 128, 128)}  # a message box's caption bar, active or not


def backdrop_at(y):
    """The backdrop's blue at row y of the 640 x 480 screen: 63 bands of 8 rows, 4 apart."""
    return (0, 0, (y // 8) * 4)


def focus_x_window(name):
    """Puts the X keyboard focus in the visible window of that title, as a user's click on it
    does: on a bare X display, with no window manager, the focus is otherwise wherever the
    last test left it, and may be on no window at all."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"],
                           capture_output=True, text=True).stdout.split()
    # The dialog, not the backdrop of the same title: the smallest of them.
    windows = sorted((geometry(int(w))[2] * geometry(int(w))[3], int(w)) for w in found)
    if windows:
        subprocess.run(["xdotool", "windowfocus", "--sync", str(windows[0][1])], check=False,
                       capture_output=True, timeout=30)


def keyboard_window():
    """The title of the X window that has the keyboard focus."""
    return subprocess.run(["xdotool", "getwindowfocus", "getwindowname"], capture_output=True,
                          text=True).stdout.strip()


def in_front_with_the_keyboard(caption, group, failures, gate_opener, name=None, backdrop=True):
    """Waits for the group's window, then for the box CAPTION (and with backdrop, the backdrop)
    to be in front of it and the box to have the keyboard; then presses Enter on the X
    display, where it goes to whichever window has the keyboard focus, as a user's key does."""
    try:
        wait_until("the group's window", lambda: x_window(group, visible=True) is not None)
        x, y, width, _ = geometry(x_window(caption, visible=True))
        on_caption = (x + width - 40, y + 8)
        # Setup takes the front back once Program Manager is done showing the window, which
        # a loaded machine may delay: a limit for a hang only.
        wait_until(f"the box {caption} in front of the group's window",
                   lambda: pixel(*on_caption) in CAPTIONS)
        if backdrop:
            wait_until(f"the backdrop in front of the group's window under {caption}",
                       lambda: pixel(5, 470) == backdrop_at(470))
        # The property itself: the box has the keyboard (a limit for a hang only).
        wait_until(f"the keyboard in the box {caption} (it is in {keyboard_window()!r})",
                   lambda: keyboard_window() == caption)
        if name:
            e2e.shot(name)
    except (e2e.Failure, subprocess.CalledProcessError, TypeError) as failure:
        # What the prefix runs, and whether the group was made at all: a window that never
        # shows has either no program to show it or no group to show.
        running = "; ".join(" ".join(args) for _, args in e2e.prefix_processes())
        made = "made" if start_menu(group) else "not made"
        failures.append(f"{failure} (windows from the top: {stacking()}; the group's folder "
                        f"{made}; the prefix runs: {running})")
    subprocess.run(["xdotool", "key", "Return"], check=True)
    gate_opener()


GROUP_FAILED = box("Group Creation Error", "Program Manager group could not be created. Make "
                   "sure that the Windows Program Manager is open and no other applications are "
                   "active.", OK)


@test
def the_last_messages_stay_in_front_of_the_group_window_and_have_the_keyboard():
    """Program Manager opens the new group's window a moment after the group is made: the
    messages that follow (the read-me question; or, when an item is refused, the group error
    and the not-installed message), and the backdrop behind them, come back in front of it, so
    that setup does not seem to have ended; and each has the keyboard, so that Enter on the X
    display answers it (before, the group's window kept the keyboard after the first box and
    Enter did nothing). Screenshot of the question."""
    for refused in (False, True):
        c = Case("in_front_refused" if refused else "in_front")
        c.put(c.disk, "GAME.EXE", b"MZ game", T_MID)
        c.put(c.disk, "README.TXT", b"notes", T_MID)
        group = "Cardovan In Front" + (" Refused" if refused else "")
        other = "MISSING.EXE" if refused else "README.TXT"
        c.ini(f"[Application]\nName=Cardovan\nGroup Description={group}\n"
              "ReadMe=README.TXT\n[Files]\nGAME.EXE=Game,1,Y\nREADME.TXT=Notes,1,Y\n"
              f"[Icons]\nGAME.EXE=Cardovan\n{other}=The notes\n")
        dest = win(c.dest)
        failures = []
        before = {pid for pid, _ in e2e.notepads()}
        gate0, open0 = c.gate()
        gate1, open1 = c.gate()
        gate2, open2 = c.gate()

        def keyboard_in_setup():
            # Where a user who has been answering setup's dialogs has the keyboard.
            focus_x_window("Cardovan Setup")
            open0()

        if refused:
            boxes = GROUP_FAILED + e2e.not_installed_after_rollback("Cardovan")
            captions = ["Group Creation Error", "Setup"]
            # The group's window, made while the refused item's command was sent, may come up
            # over the backdrop once more when it is shown in full: only the boxes and the
            # keyboard are held to here.
            triggers = {GROUP_FAILED[-1]: lambda: in_front_with_the_keyboard(
                            "Group Creation Error", group, failures, open1, backdrop=False),
                        boxes[-1]: lambda: in_front_with_the_keyboard(
                            "Setup", group, failures, open2, backdrop=False)}
            code = 4
        else:
            boxes = read_me_question("Cardovan", "README.TXT")
            captions = ["README.TXT"]
            triggers = {boxes[-1]: lambda: in_front_with_the_keyboard(
                "README.TXT", group, failures, open1, "question-in-front")}
            code = 0
        triggers[welcome("Cardovan")[-1]] = keyboard_in_setup
        # No press: only the Enter keys on the display answer the boxes (the driver's time
        # limits end a run where they did not).
        script = ["expect Cardovan Setup", f"wait-file {gate0}", "press 1",
                  "expect Destination Directory", f"set 101 {dest}", "press 1"]
        for caption, gate in zip(captions, (gate1, gate2)):
            script += [f"expect {caption}", f"wait-file {gate}"]
        c.run(script + ["wait-exit"], triggers=triggers, timeout=120)
        for pid in [pid for pid, _ in e2e.notepads() if pid not in before]:
            os.kill(pid, 9)
        try:
            check(not failures, "; ".join(failures))
            c.expect_output(welcome("Cardovan") + destination("Cardovan", "C:") + boxes
                            + [f"exit {code}"])
        except e2e.Failure as failure:
            raise e2e.Failure(f"{'refused item' if refused else 'question'}: {failure}")

if __name__ == "__main__":
    sys.exit(e2e.main())
