// Command letters that are not the letter of their key, and how a command is handed on.
#pragma once

// The Escape key, which is also the letter of Quit; from the keyboard, OK and CANCEL of
// the exit confirmation turn their letter into it.
constexpr char kEscape = 27;
// The letter of no command: an extended key, a click that hits no button, a key that
// only ended a pop-up's wait.
constexpr char kNoCommand = 'X';

// The dispatcher's two entries (KeyboardMapping and DispatchCommand), handed to the input
// loops below it that run commands, so that they need not know the dispatcher.
using KeyCommandRunner = bool (*)(char& keyLatch);
using CommandRunner = bool (*)(char& letter, bool fromMouse);
