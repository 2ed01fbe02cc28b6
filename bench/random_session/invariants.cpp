/*
 * Tests the live game record and the emulated machine against rules that must hold while the game
 * waits for input. Each failed rule adds a line of text to the caller's list and checking goes on,
 * so one look can report several faults and an empty list means all held. The looser check fits
 * any wait; the stricter one runs it first, then adds rules that hold only in the main loop. Some
 * of those depend on history flags, since wagers and deal positions mean nothing until set.
 */
#include "invariants.h"

#include <cmath>
#include <string>
#include <variant>

#include "game/control/game_record.h"
#include "game/control/game_record_fields.h"
#include "game/input/mouse.h"
#include "game/platform/console.h"
#include "game/platform/dos.h"
#include "game/platform/graphics.h"
#include "game/platform/mouse_driver.h"

namespace session {
namespace {

void Expect(bool holds, std::vector<std::string>& broken, const std::string& what) {
  if (!holds) broken.push_back(what);
}

std::string Field(const char* name, long long value) {
  return std::string(name) + " = " + std::to_string(value);
}

// The lower bound is needed because 0 and -10 also pass the remainder test.
bool Money(long long amount, long long most) {
  return amount % 10 == 0 && amount >= 10 && amount <= most;
}

constexpr long long kMostWager = 9990;     // between deals
constexpr long long kMostAtStake = 19980;  // a wager doubled once

}  // namespace

void CheckAnyLook(std::vector<std::string>& broken) {
  const GameRecord& g = game;
  Expect(g.state == 'D' || g.state == 'A' || g.state == 'S' || g.state == '2' || g.state == 'X',
         broken, Field("state (as a number)", static_cast<unsigned char>(g.state)));
  // The ranges the record's own table gives, under the names the dump uses.
  for (const record_fields::Field& field : record_fields::kFields) {
    // A field with a range must hold a Number member, or std::get throws.
    if (!field.always) continue;
    const std::int16_t value = g.*std::get<record_fields::Number>(field.member);
    Expect(value >= field.always->least && value <= field.always->most, broken,
           Field(field.name, value));
  }
  // An open window holds the one block of the screen beneath it; windows never nest.
  Expect(dos::HeapBlocksInUse() <= 1, broken,
         Field("heap blocks in use while waiting", static_cast<long long>(dos::HeapBlocksInUse())));
}

void CheckBetweenCommands(const History& history, std::vector<std::string>& broken) {
  const GameRecord& g = game;
  CheckAnyLook(broken);
  Expect(g.state != 'X', broken, "state X in the main loop");
  if (history.dealt) {
    Expect(g.dealStartIndex >= 1 && g.dealStartIndex <= 46, broken,
           Field("dealStartIndex", g.dealStartIndex));
    Expect(Money(g.savedWager, kMostWager), broken, Field("savedWager", g.savedWager));
  }
  // A wager of 10000 passes in state A but is broken in state D, where the cap is 9990.
  Expect(Money(g.wager, g.state == 'D' ? kMostWager : kMostAtStake), broken,
         Field("wager", g.wager));
  if (history.splitWagers) {
    Expect(Money(g.hand1Wager, kMostAtStake), broken, Field("hand1Wager", g.hand1Wager));
    Expect(Money(g.hand2Wager, kMostAtStake), broken, Field("hand2Wager", g.hand2Wager));
  } else {
    // Until both hands have had wagers, zero is allowed here and hand2Wager goes unchecked.
    Expect(g.hand1Wager == 0 || Money(g.hand1Wager, kMostAtStake), broken,
           Field("hand1Wager", g.hand1Wager));
  }
  // Negative scores are allowed: -15 passes, while 12, 12.5 and NaN fail.
  bool whole =
      std::isfinite(g.score) && g.score == std::floor(g.score) && std::fmod(g.score, 5.0) == 0.0;
  Expect(whole, broken, "score = " + std::to_string(g.score));
  // Stricter than the any-look rule, which tolerates one block for an open window.
  Expect(
      dos::HeapBlocksInUse() == 0, broken,
      Field("heap blocks in use between commands", static_cast<long long>(dos::HeapBlocksInUse())));
  bgi::TextSettings style;
  bgi::GetTextSettings(style);
  Expect(style.font == bgi::DefaultFont && style.charSize == 1 && style.direction == bgi::HorizDir,
         broken,
         "text style font " + std::to_string(style.font) + " size " +
             std::to_string(style.charSize) + " direction " + std::to_string(style.direction));
  // Every sound effect ends silent, and the loop shows the pointer while it waits.
  Expect(crt::SpeakerFrequency() == 0, broken,
         Field("speaker Hz between commands", crt::SpeakerFrequency()));
  Expect(!mousePresent || mousedrv::PointerVisible(), broken, "pointer hidden in the main loop");
}

// Both flags only ever turn on, so a wager that later falls back to zero is reported.
void Remember(History& history) {
  if (game.dealStartIndex != 0) history.dealt = true;
  if (game.hand1Wager != 0 && game.hand2Wager != 0) history.splitWagers = true;
}

}  // namespace session
