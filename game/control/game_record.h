// The one game record: everything the game knows about the table.
#pragma once

#include <array>
#include <cstdint>

#include "game/rules/card_word.h"

// The state letters: which commands are accepted.
namespace state {
constexpr char kWaitingForDeal = 'D';
constexpr char kMainHand = 'A';  // also the state in which a split deal is settled
constexpr char kSplitHand1 = 'S';
constexpr char kSplitHand2 = '2';
constexpr char kExitConfirmation = 'X';
}  // namespace state

// A hand's slot counter is its cards held plus one.
constexpr std::int16_t kTwoCardsSlot = 3;  // the natural's test
constexpr std::int16_t kSixCardsSlot = 7;  // the six-card rule's test
constexpr int kHand1CardEntries = 8;       // hand1Cards, by slot 1..8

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
  std::array<std::int16_t, kHand1CardEntries + 1> hand1Cards;  // by slot (entry 0 unused)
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

// The hands and flags of the record made ready for a deal; the deal clears the table first.
void NewDealReset();
