// The two switches a terminal user tries on any program, answered without opening a window.
#pragma once

#include <string>
#include <vector>

namespace sdl {

// The text to print on standard output, before ending with 0, when the first argument is
// "--help" or "--version"; empty for every other command line, which the game reads as it
// always does.
std::string TerminalAnswer(const std::vector<std::string>& arguments, const std::string& version);

// Takes every "--speak" out of the arguments, wherever it stands, so that the game's own
// switch comes first again ("--speak /CHEAT"); true when there was one.
bool TakeSpeakSwitch(std::vector<std::string>& arguments);

}  // namespace sdl
