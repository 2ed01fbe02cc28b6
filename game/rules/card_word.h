// The card word: one 16-bit word per card, as the shoe holds it and the table draws it.
#pragma once

#include <cstdint>

using CardWord = std::uint16_t;  // low byte suit code 1..4, high byte rank code

// Rank codes of the court cards and the ace (the pip cards use their number, 2..10).
constexpr int kJack = 'J';
constexpr int kQueen = 'Q';
constexpr int kKing = 'K';
constexpr int kAce = 'A';

constexpr int RankCode(CardWord card) { return card >> 8; }
constexpr int SuitCode(CardWord card) { return card & 0xFF; }  // 1 diamonds .. 4 spades
constexpr CardWord MakeCard(int rankCode, int suitCode) {
  return static_cast<CardWord>((rankCode << 8) | suitCode);
}
