// The one game record: everything the game knows about the table.
#pragma once

#include <array>
#include <cstdint>

using CardWord = std::uint16_t;  // low byte suit 1..4, high byte rank code

struct GameRecord {
  // State and flow
  char state;
  bool splitActive;
  bool pairDealt;
  bool reshufflePending;
  // Shoe, indexed 1..52 (entry 0 unused)
  std::array<CardWord, 53> shoe;
  std::int16_t shoeIndex;
  std::int16_t dealStartIndex;
  // Main hand and house hand
  std::int16_t playerTotal;
  std::int16_t playerSlot;
  std::int16_t houseTotal;
  std::int16_t houseSlot;
  std::int16_t holeIndex;
  bool playerHasAce;
  bool playerSoftAce;
  bool houseHasAce;
  bool houseSoftAce;
  bool handBust;
  // Split hands
  std::int16_t pairIndex1;
  std::int16_t pairIndex2;
  std::int16_t pairValue;
  std::int16_t hand1Total;
  std::int16_t hand2Total;
  std::int16_t hand1Slot;
  std::int16_t hand2Slot;
  std::array<std::int16_t, 9> hand1Cards;  // indexed by slot 1..8 (entry 0 unused)
  bool hand1Bust;
  bool hand2Bust;
  // Outcome
  std::int16_t mainResult;
  std::int16_t hand1Result;
  std::int16_t hand2Result;
  bool mainNatural;
  bool hand1Natural;
  bool hand2Natural;
  // Money
  std::int16_t wager;
  std::int16_t savedWager;
  std::int16_t hand1Wager;
  std::int16_t hand2Wager;
  double score;
  // Settings and input
  bool soundSwitch;
  bool debugMode;
  bool cheatMode;
  char keyLatch;
  bool mouseDispatchResult;
  std::int16_t graphDriver;
  std::int16_t graphMode;
};

// Zero at load; the start-up initialisation gives the fields their first values.
extern GameRecord game;

void NewDealReset(bool clearTable);
