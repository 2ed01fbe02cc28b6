/*
 * Turns script text into Commands and Commands back into text. ParseScript cuts the text at
 * newlines and hands each piece to ParseLine, which reads the command word and takes the arguments
 * through a LineParser that uses up the line from the front. Input commands go through ParseInput,
 * whether or not an `after` time stands before them. A malformed line throws ParseError, which
 * ends the whole parse. The key names serve both directions: KeyByName goes from name to code,
 * ToLine from code to name.
 */
#include "script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <limits>

#include "game/platform/scan_codes.h"

namespace script {
namespace {

struct NamedKey {
  const char* name;
  KeyCode code;
};

// The extended keys by their scan codes; the others are plain bytes.
constexpr std::array<NamedKey, 26> kKeyNames{{
    {"Esc", {27, false}},
    {"Enter", {13, false}},
    {"Backspace", {8, false}},
    {"Tab", {9, false}},
    {"Space", {32, false}},
    {"Up", {bios::kScanUp, true}},
    {"Down", {bios::kScanDown, true}},
    {"Left", {bios::kScanLeft, true}},
    {"Right", {bios::kScanRight, true}},
    {"Home", {bios::kScanHome, true}},
    {"End", {bios::kScanEnd, true}},
    {"PgUp", {bios::kScanPageUp, true}},
    {"PgDn", {bios::kScanPageDown, true}},
    {"Ins", {bios::kScanInsert, true}},
    {"Del", {bios::kScanDelete, true}},
    {"F1", {bios::FunctionKeyScanCode(1), true}},
    {"F2", {bios::FunctionKeyScanCode(2), true}},
    {"F3", {bios::FunctionKeyScanCode(3), true}},
    {"F4", {bios::FunctionKeyScanCode(4), true}},
    {"F5", {bios::FunctionKeyScanCode(5), true}},
    {"F6", {bios::FunctionKeyScanCode(6), true}},
    {"F7", {bios::FunctionKeyScanCode(7), true}},
    {"F8", {bios::FunctionKeyScanCode(8), true}},
    {"F9", {bios::FunctionKeyScanCode(9), true}},
    {"F10", {bios::FunctionKeyScanCode(10), true}},
    {"F11", {bios::FunctionKeyScanCode(11), true}},
}};
// F12 stands outside the table, so KeyByName and ToLine each test it separately; a change to key
// lookup has to cover both places.
constexpr NamedKey kF12{"F12", {bios::FunctionKeyScanCode(12), true}};

// Ignores case, so `esc` finds `Esc`. The casts matter because tolower is undefined for negative
// char values other than EOF.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Counting '\r' as blank lets lines that end in CR LF parse like those that end in LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Splits off the first word; the rest keeps its inner blanks (a file name may have some).
std::string_view FirstWord(std::string_view& text) {
  // Expects text without leading blanks; a blank in front would give an empty word. Trimming the
  // remainder below keeps that true for the next call.
  std::size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  std::string_view word = text.substr(0, end);
  text = Trim(text.substr(end));
  return word;
}

// A cursor over one trimmed line. It holds only a view, so the text must outlive it; error
// messages copy what they quote. Since the rest is trimmed after each word, an empty rest means
// that nothing but blanks was left.
class LineParser {
 public:
  LineParser(std::string_view text, int line) : rest_(text), line_(line) {}

  [[noreturn]] void Fail(const std::string& message) const { throw ParseError{line_, message}; }

  std::string_view Word() { return FirstWord(rest_); }
  std::string_view Rest() {
    std::string_view all = rest_;
    rest_ = {};
    return all;
  }
  bool AtEnd() const { return rest_.empty(); }

  // Accepts a whole word of decimal digits from 0 to `most`. from_chars takes no sign for an
  // unsigned value and stops at the first non-digit, so `-1` fails outright and `12x` fails
  // because the end is not reached. Values too large for 64 bits come back as an error, not
  // wrapped.
  std::uint64_t Number(const char* what, std::uint64_t most) {
    std::string_view word = Word();
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || end != word.data() + word.size() || value > most) {
      Fail(std::string("expected ") + what + ", found '" + std::string(word) + "'");
    }
    return value;
  }

  void ExpectEnd() {
    if (!AtEnd()) Fail("unexpected '" + std::string(rest_) + "' at the end of the line");
  }

 private:
  std::string_view rest_;
  int line_;
};

// Virtual time spans up to a year keep every sum far inside 64 bits.
constexpr std::uint64_t kMostMs = 365ull * 24 * 3600 * 1000;

// Fills in the kind and arguments of an input command whose word has already been taken. It leaves
// c.after alone, so a time set by ParseLine survives.
void ParseInput(LineParser& p, std::string_view word, Command& c) {
  if (word == "key") {
    c.kind = Kind::Key;
    // Takes the whole remainder, so `key a b` is looked up as one name and refused, rather than
    // read as `a` with something extra.
    std::string_view key = p.Rest();
    if (key.empty()) p.Fail("key: expected a character or a key name");
    // A single character stands for itself and keeps its case: `a` gives 97 and `A` gives 65.
    // Longer text is a key name, where case does not count. A space is trimmed away before it gets
    // here, so it has to be written as `Space`.
    if (key.size() == 1) {
      unsigned char ch = static_cast<unsigned char>(key[0]);
      if (ch < 33 || ch > 126) p.Fail("key: not a printable character");
      c.keyByte = ch;
      return;
    }
    auto code = KeyByName(key);
    if (!code) p.Fail("key: unknown key name '" + std::string(key) + "'");
    c.keyByte = code->byte;
    c.extended = code->extended;
    return;
  }
  if (word == "click" || word == "rclick") {
    c.kind = word == "click" ? Kind::Click : Kind::RightClick;
    c.x = static_cast<int>(p.Number("x from 0 to 639", 639));
    c.y = static_cast<int>(p.Number("y from 0 to 479", 479));
    p.ExpectEnd();
    return;
  }
  if (word == "close") {
    c.kind = Kind::Close;
    p.ExpectEnd();
    return;
  }
  p.Fail("unknown input '" + std::string(word) + "'");
}

}  // namespace

bool IsInput(Kind kind) {
  return kind == Kind::Key || kind == Kind::Click || kind == Kind::RightClick ||
         kind == Kind::Close;
}

std::optional<KeyCode> KeyByName(std::string_view name) {
  for (const NamedKey& key : kKeyNames) {
    if (SameName(name, key.name)) return key.code;
  }
  if (SameName(name, kF12.name)) return kF12.code;
  return std::nullopt;
}

std::optional<Command> ParseLine(std::string_view text, int lineNumber) {
  text = Trim(text);
  // Only a '#' at the start makes a comment, so `key #` still types that character.
  if (text.empty() || text.front() == '#') return std::nullopt;
  LineParser p(text, lineNumber);
  Command c;
  c.line = lineNumber;
  std::string_view word = p.Word();
  if (word == "after") {
    c.after = p.Number("a time in ms", kMostMs);
    // Only input commands may be timed: `after 500 click 10 20` parses, while `after 500 wait 10`
    // is refused by ParseInput as an unknown input.
    std::string_view inner = p.Word();
    if (inner.empty()) p.Fail("after: expected an input (key, click, rclick or close)");
    ParseInput(p, inner, c);
  } else if (word == "key" || word == "click" || word == "rclick" || word == "close") {
    ParseInput(p, word, c);
  } else if (word == "wait") {
    c.kind = Kind::Wait;
    c.ms = p.Number("a time in ms", kMostMs);
    p.ExpectEnd();
  } else if (word == "dump" || word == "tones" || word == "text") {
    c.kind = word == "dump" ? Kind::Dump : word == "tones" ? Kind::Tones : Kind::Text;
    p.ExpectEnd();
  } else if (word == "pixel") {
    c.kind = Kind::Pixel;
    c.x = static_cast<int>(p.Number("x from 0 to 639", 639));
    c.y = static_cast<int>(p.Number("y from 0 to 479", 479));
    p.ExpectEnd();
  } else if (word == "shot") {
    c.kind = Kind::Shot;
    c.file = std::string(p.Rest());
    if (c.file.empty()) p.Fail("shot: expected a file name");
  } else {
    p.Fail("unknown command '" + std::string(word) + "'");
  }
  return c;
}

std::vector<Command> ParseScript(std::string_view text) {
  std::vector<Command> commands;
  int line = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view one = text.substr(0, end);
    // Without a final newline, find gives npos: the piece above is then the whole remainder, and
    // emptying the text ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (auto command = ParseLine(one, ++line)) commands.push_back(std::move(*command));
  }
  return commands;
}

std::string ToLine(const Command& c) {
  std::string line;
  if (c.after) line = "after " + std::to_string(*c.after) + ' ';
  switch (c.kind) {
    case Kind::Key: {
      line += "key ";
      // Plain printable bytes are written as themselves. The range matches the one in ParseInput,
      // so a space (32) falls through to its name.
      if (!c.extended && c.keyByte >= 33 && c.keyByte <= 126) {
        line += static_cast<char>(c.keyByte);
        break;
      }
      const char* name = c.extended && c.keyByte == kF12.code.byte ? kF12.name : nullptr;
      for (const NamedKey& key : kKeyNames) {
        // Both parts must match, because a scan code can have the same number as a plain byte and
        // mean another key.
        if (key.code.byte == c.keyByte && key.code.extended == c.extended) name = key.name;
      }
      line += name != nullptr ? name : "?";
      break;
    }
    case Kind::Click:
      line += "click " + std::to_string(c.x) + ' ' + std::to_string(c.y);
      break;
    case Kind::RightClick:
      line += "rclick " + std::to_string(c.x) + ' ' + std::to_string(c.y);
      break;
    case Kind::Close:
      line += "close";
      break;
    case Kind::Wait:
      line += "wait " + std::to_string(c.ms);
      break;
    case Kind::Dump:
      line += "dump";
      break;
    case Kind::Tones:
      line += "tones";
      break;
    case Kind::Pixel:
      line += "pixel " + std::to_string(c.x) + ' ' + std::to_string(c.y);
      break;
    case Kind::Shot:
      line += "shot " + c.file;
      break;
    case Kind::Text:
      line += "text";
      break;
  }
  return line;
}

}  // namespace script
