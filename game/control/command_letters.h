// Command letters that are not the letter of their key.
#pragma once

// The Escape key, which is also the letter of Quit; from the keyboard, OK and CANCEL of
// the exit confirmation turn their letter into it.
constexpr char kEscape = 27;
// The letter of no command: an extended key, a click that hits no button, a key that
// only ended a pop-up's wait.
constexpr char kNoCommand = 'X';
