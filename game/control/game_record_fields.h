// Every field of the game record under its name, in the record's order: one table for the
// tools that show the record (the scripted run's dump) and the checks that watch it (the
// random session's invariants), so that they name the fields alike and miss none.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <variant>

#include "game/control/game_record.h"

namespace record_fields {

using Letter = char GameRecord::*;  // shown as a one-character string
struct Byte {                       // a char shown as its number (the key latch)
  char GameRecord::*member;
};
using Flag = bool GameRecord::*;
using Number = std::int16_t GameRecord::*;
using Real = double GameRecord::*;
// Arrays indexed from 1, entry 0 unused: shown from entry 1 on.
using Shoe = std::array<CardWord, 53> GameRecord::*;
using Hand1Cards = std::array<std::int16_t, kHand1CardEntries + 1> GameRecord::*;

using Member = std::variant<Letter, Byte, Flag, Number, Real, Shoe, Hand1Cards>;

// The values a number keeps at every look for input, whatever the state.
struct Range {
  std::int16_t least, most;
};

struct Field {
  const char* name;
  Member member;
  std::optional<Range> always = std::nullopt;
};

inline constexpr Field kFields[] = {
    {"state", &GameRecord::state},
    {"splitActive", &GameRecord::splitActive},
    {"pairDealt", &GameRecord::pairDealt},
    {"reshufflePending", &GameRecord::reshufflePending},
    {"shoe", &GameRecord::shoe},
    {"shoeIndex", &GameRecord::shoeIndex, Range{1, 52}},
    {"dealStartIndex", &GameRecord::dealStartIndex},
    {"playerTotal", &GameRecord::playerTotal},
    // Take is refused at six cards; a Double may add a seventh.
    {"playerSlot", &GameRecord::playerSlot, Range{1, 8}},
    {"houseTotal", &GameRecord::houseTotal},
    // Ten cards at most: the house draws to 17 from one deck.
    {"houseSlot", &GameRecord::houseSlot, Range{1, 11}},
    {"holeIndex", &GameRecord::holeIndex},
    {"playerHasAce", &GameRecord::playerHasAce},
    {"playerSoftAce", &GameRecord::playerSoftAce},
    {"houseHasAce", &GameRecord::houseHasAce},
    {"houseSoftAce", &GameRecord::houseSoftAce},
    {"handBust", &GameRecord::handBust},
    {"pairIndex1", &GameRecord::pairIndex1},
    {"pairIndex2", &GameRecord::pairIndex2},
    {"pairValue", &GameRecord::pairValue},
    {"hand1Total", &GameRecord::hand1Total},
    {"hand2Total", &GameRecord::hand2Total},
    {"hand1Slot", &GameRecord::hand1Slot, Range{1, 8}},
    {"hand2Slot", &GameRecord::hand2Slot, Range{1, 8}},
    {"hand1Cards", &GameRecord::hand1Cards},
    {"hand1Bust", &GameRecord::hand1Bust},
    {"hand2Bust", &GameRecord::hand2Bust},
    {"mainResult", &GameRecord::mainResult},
    {"hand1Result", &GameRecord::hand1Result},
    {"hand2Result", &GameRecord::hand2Result},
    {"mainNatural", &GameRecord::mainNatural},
    {"hand1Natural", &GameRecord::hand1Natural},
    {"hand2Natural", &GameRecord::hand2Natural},
    {"wager", &GameRecord::wager},
    {"savedWager", &GameRecord::savedWager},
    {"hand1Wager", &GameRecord::hand1Wager},
    {"hand2Wager", &GameRecord::hand2Wager},
    {"score", &GameRecord::score},
    {"soundSwitch", &GameRecord::soundSwitch},
    {"debugMode", &GameRecord::debugMode},
    {"cheatMode", &GameRecord::cheatMode},
    {"keyLatch", Byte{&GameRecord::keyLatch}},
    {"mouseDispatchResult", &GameRecord::mouseDispatchResult},
    {"graphDriver", &GameRecord::graphDriver},
    {"graphMode", &GameRecord::graphMode},
};

// A range is a number's: the checks read it as one.
constexpr bool RangesAreOnNumbersOnly() {
  for (const Field& field : kFields) {
    if (field.always && !std::holds_alternative<Number>(field.member)) return false;
  }
  return true;
}
static_assert(RangesAreOnNumbersOnly());

}  // namespace record_fields
