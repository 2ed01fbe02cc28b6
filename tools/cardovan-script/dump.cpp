#include <charconv>
#include <cmath>
#include <string>

#include "game/control/game_record.h"
#include "game/display/message_window.h"
#include "game/input/mouse.h"
#include "game/platform/console.h"
#include "game/platform/dos.h"
#include "game/platform/graphics.h"
#include "game/platform/mouse_driver.h"
#include "outputs.h"

namespace script {
namespace {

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
  std::string Finish() { return text_ + '}'; }

 private:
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
  j.Char("state", g.state);
  j.Bool("splitActive", g.splitActive);
  j.Bool("pairDealt", g.pairDealt);
  j.Bool("reshufflePending", g.reshufflePending);
  j.Numbers("shoe", g.shoe, 1, 52);
  j.Number("shoeIndex", g.shoeIndex);
  j.Number("dealStartIndex", g.dealStartIndex);
  j.Number("playerTotal", g.playerTotal);
  j.Number("playerSlot", g.playerSlot);
  j.Number("houseTotal", g.houseTotal);
  j.Number("houseSlot", g.houseSlot);
  j.Number("holeIndex", g.holeIndex);
  j.Bool("playerHasAce", g.playerHasAce);
  j.Bool("playerSoftAce", g.playerSoftAce);
  j.Bool("houseHasAce", g.houseHasAce);
  j.Bool("houseSoftAce", g.houseSoftAce);
  j.Bool("handBust", g.handBust);
  j.Number("pairIndex1", g.pairIndex1);
  j.Number("pairIndex2", g.pairIndex2);
  j.Number("pairValue", g.pairValue);
  j.Number("hand1Total", g.hand1Total);
  j.Number("hand2Total", g.hand2Total);
  j.Number("hand1Slot", g.hand1Slot);
  j.Number("hand2Slot", g.hand2Slot);
  j.Numbers("hand1Cards", g.hand1Cards, 1, 8);
  j.Bool("hand1Bust", g.hand1Bust);
  j.Bool("hand2Bust", g.hand2Bust);
  j.Number("mainResult", g.mainResult);
  j.Number("hand1Result", g.hand1Result);
  j.Number("hand2Result", g.hand2Result);
  j.Bool("mainNatural", g.mainNatural);
  j.Bool("hand1Natural", g.hand1Natural);
  j.Bool("hand2Natural", g.hand2Natural);
  j.Number("wager", g.wager);
  j.Number("savedWager", g.savedWager);
  j.Number("hand1Wager", g.hand1Wager);
  j.Number("hand2Wager", g.hand2Wager);
  j.Real("score", g.score);
  j.Bool("soundSwitch", g.soundSwitch);
  j.Bool("debugMode", g.debugMode);
  j.Bool("cheatMode", g.cheatMode);
  j.Number("keyLatch", static_cast<unsigned char>(g.keyLatch));
  j.Bool("mouseDispatchResult", g.mouseDispatchResult);
  j.Number("graphDriver", g.graphDriver);
  j.Number("graphMode", g.graphMode);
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
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace script
