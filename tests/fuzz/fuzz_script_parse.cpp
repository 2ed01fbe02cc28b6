// fuzz-script-parse: cardovan-script's parser on any text. A script either parses or is
// refused with a ParseError naming a line of it; every command it reads is written back
// as a line that reads back as the same command.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "script.h"

namespace {

[[noreturn]] void Broken(const char* what, const std::string& line) {
  std::fprintf(stderr, "fuzz-script-parse: %s: \"%s\"\n", what, line.c_str());
  std::abort();
}

bool Same(const script::Command& a, const script::Command& b) {
  return a.kind == b.kind && a.after == b.after && a.keyByte == b.keyByte &&
         a.extended == b.extended && a.x == b.x && a.y == b.y && a.ms == b.ms && a.file == b.file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  try {
    for (const script::Command& command : script::ParseScript(text)) {
      if (command.line < 1 || static_cast<std::size_t>(command.line) > lines) {
        Broken("a command from no line of the script", script::ToLine(command));
      }
      const std::string line = script::ToLine(command);
      std::optional<script::Command> again;
      try {
        again = script::ParseLine(line, 1);
      } catch (const script::ParseError& error) {
        Broken(("its own line is refused: " + error.message).c_str(), line);
      }
      if (!again || !Same(command, *again)) Broken("its own line reads back differently", line);
    }
  } catch (const script::ParseError& error) {
    if (error.line < 1 || static_cast<std::size_t>(error.line) > lines) {
      Broken("an error on no line of the script", error.message);
    }
    if (error.message.empty()) Broken("an error without a message", "");
  }
  return 0;
}
