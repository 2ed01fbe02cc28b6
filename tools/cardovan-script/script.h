// The scripted-run tool's command lines: parsing and writing them back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace script {

enum class Kind {
  // Input lines: delivered when the game next looks for input (or, when timed, at
  // their time).
  Key,
  Click,
  RightClick,
  Close,
  // Lets time pass while the game runs on.
  Wait,
  // Output lines.
  Dump,
  Tones,
  Pixel,
  Shot,
  Text,
};

struct Command {
  Kind kind = Kind::Dump;
  int line = 0;                        // line number in its script; 0 for generated commands
  std::optional<std::uint64_t> after;  // `after MS`: delivered MS ms after the input before
  std::uint8_t keyByte = 0;            // Key: the byte, or the scan code when extended
  bool extended = false;               // Key: delivered as 0 followed by the scan code
  int x = 0, y = 0;                    // Click, RightClick, Pixel
  std::uint64_t ms = 0;                // Wait
  std::string file;                    // Shot
};

bool IsInput(Kind kind);

struct ParseError {
  int line;
  std::string message;
};

// One line of a script: nullopt for a blank or comment line; throws ParseError.
std::optional<Command> ParseLine(std::string_view text, int lineNumber);
// A whole script; throws ParseError naming the first bad line.
std::vector<Command> ParseScript(std::string_view text);
// The line that ParseLine reads back as this command.
std::string ToLine(const Command& command);

// Key names and their bytes: {byte, extended}. nullopt for an unknown name.
struct KeyCode {
  std::uint8_t byte;
  bool extended;
};
std::optional<KeyCode> KeyByName(std::string_view name);

}  // namespace script
