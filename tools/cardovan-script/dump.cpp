/*
 * Turns the state of the running game into text: the record and some platform state as one line of
 * JSON, or the text screen as plain lines. DumpRecord goes through the table of record fields,
 * lets the type of each member pointer choose the JSON form, and then adds values kept outside the
 * record. Both functions read shared state, so their result holds for the moment of the call.
 */
#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>
#include <variant>

#include "game/control/game_record.h"
#include "game/control/game_record_fields.h"
#include "game/display/message_window.h"
#include "game/input/mouse.h"
#include "game/platform/console.h"
#include "game/platform/dos.h"
#include "game/platform/graphics.h"
#include "game/platform/mouse_driver.h"
#include "outputs.h"

namespace script {
namespace {

// Builds a flat object in the order of the calls. Names are written as they are, so they must need
// no escaping.
class JsonObject {
 public:
  void Number(const char* name, long long value) { Key(name) += std::to_string(value); }
  void Bool(const char* name, bool value) { Key(name) += value ? "true" : "false"; }
  void Real(const char* name, double value) {
    std::string& out = Key(name);
    if (!std::isfinite(value)) {
      out += "null";  // JSON has no NaN or infinity; null fails every comparison
      return;
    }
    // to_chars writes the shortest digits that read back as the same double, whatever the locale;
    // 32 characters are enough for that.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
  }
  void Char(const char* name, char value) {
    std::string& out = Key(name);
    unsigned char c = static_cast<unsigned char>(value);
    out += '"';
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 32 || c > 126) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
      out += buffer;
    } else {
      out += static_cast<char>(c);
    }
    out += '"';
  }
  // Both ends are included; a first above last gives an empty array.
  template <typename Array>
  void Numbers(const char* name, const Array& values, std::size_t first, std::size_t last) {
    std::string& out = Key(name);
    out += '[';
    for (std::size_t i = first; i <= last; ++i) {
      if (i != first) out += ',';
      out += std::to_string(values[i]);
    }
    out += ']';
  }
  // Needs at least one member before it, because the first Key writes the opening brace.
  std::string Finish() { return text_ + '}'; }

 private:
  // Returns the text itself for the caller to append the value, which must be done before the next
  // Key.
  std::string& Key(const char* name) {
    text_ += text_.empty() ? "{" : ",";
    text_ += '"';
    text_ += name;
    text_ += "\":";
    return text_;
  }
  std::string text_;
};

}  // namespace

std::string DumpRecord(std::uint64_t timeMs) {
  const GameRecord& g = game;
  JsonObject j;
  for (const record_fields::Field& field : record_fields::kFields) {
    std::visit(
        [&](auto member) {
          using namespace record_fields;
          using M = decltype(member);
          if constexpr (std::is_same_v<M, Letter>) {
            j.Char(field.name, g.*member);
          } else if constexpr (std::is_same_v<M, Byte>) {
            // Through unsigned char the number is 0 to 255, so a stored -1 shows as 255.
            j.Number(field.name, static_cast<unsigned char>(g.*member.member));
          } else if constexpr (std::is_same_v<M, Flag>) {
            j.Bool(field.name, g.*member);
          } else if constexpr (std::is_same_v<M, Number>) {
            j.Number(field.name, g.*member);
          } else if constexpr (std::is_same_v<M, Real>) {
            j.Real(field.name, g.*member);
          } else {
            // Any other member is taken for an array counted from 1; element 0 is left out.
            j.Numbers(field.name, g.*member, 1, (g.*member).size() - 1);
          }
        },
        field.member);
  }
  j.Number("time_ms", static_cast<long long>(timeMs));
  j.Number("message", lastMessage);
  j.Number("mouseMask", mouseLatch.conditionMask);
  j.Number("mouseX", mouseLatch.x);
  j.Number("mouseY", mouseLatch.y);
  j.Bool("mousePresent", mousePresent);
  j.Bool("pointerVisible", mousedrv::PointerVisible());
  j.Bool("cursorVisible", dos::CursorVisible());
  j.Number("heapBlocks", static_cast<long long>(dos::HeapBlocksInUse()));
  bgi::TextSettings style;
  bgi::GetTextSettings(style);
  j.Number("textFont", style.font);
  j.Number("textSize", style.charSize);
  j.Number("speakerHz", crt::SpeakerFrequency());
  return j.Finish();
}

std::string TextScreen() {
  std::string out;
  for (int row = 1; row <= crt::kTextRows; ++row) {
    std::string line;
    for (int column = 1; column <= crt::kTextColumns; ++column) {
      char c = crt::TextAt(column, row).ch;
      line += c == '\0' ? ' ' : c;
    }
    // On a blank row nothing is found and npos + 1 wraps to 0, so the whole line is erased and the
    // row remains as an empty line.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace script
