#include "game/rules/shoe.h"

#include <random>
#include <utility>

#include "game/screens/developer_modes.h"

namespace {

constexpr int kDeckSize = 52;
constexpr int kExchanges = 250;
// A deal never starts with fewer than six undealt positions ahead of the index.
constexpr int kLastDealStart = 46;

std::mt19937 generator;

}  // namespace

void SeedRandom(std::uint32_t seed) { generator.seed(seed); }

// Derived from the generator's raw 32-bit output (rejecting the uneven top end), so the same
// seed gives the same game whatever standard library the game is built with.
int Random(int n) {
  if (n <= 1) return 0;
  const std::uint64_t range = std::uint64_t{1} << 32;
  const std::uint64_t limit = range - range % static_cast<std::uint64_t>(n);
  std::uint64_t draw;
  do {
    draw = generator();
  } while (draw >= limit);
  return static_cast<int>(draw % static_cast<std::uint64_t>(n));
}

void BuildShoe() {
  static constexpr int kRanks[13] = {2, 3, 4, 5, 6, 7, 8, 9, 10, kJack, kQueen, kKing, kAce};
  for (int k = 0; k < 4; ++k) {
    for (int j = 1; j <= 13; ++j) game.shoe[13 * k + j] = MakeCard(kRanks[j - 1], k + 1);
  }
}

void Shuffle(std::int16_t n) {
  // A shoe that runs out early in its first deal has no discards to mix.
  if (n < 1) return;
  if (n > kDeckSize) n = kDeckSize;
  for (int i = 0; i < kExchanges; ++i) {
    const int a = Random(n) + 1;
    const int b = Random(n) + 1;
    std::swap(game.shoe[a], game.shoe[b]);
  }
}

void ShuffleIfPending() {
  if (game.reshufflePending) {
    Shuffle(kDeckSize);
    game.reshufflePending = false;
    game.shoeIndex = 1;
  }
}

void ShuffleIfShoeLow() {
  if (game.shoeIndex > kLastDealStart) {
    Shuffle(kDeckSize);
    game.shoeIndex = 1;
  }
  game.dealStartIndex = game.shoeIndex;
}

CardWord DrawFromShoe() {
  ++game.shoeIndex;
  if (game.shoeIndex > kDeckSize) {
    // Mix the earlier deals' cards only; the current deal's cards stay where they lie.
    Shuffle(static_cast<std::int16_t>(game.dealStartIndex - 2));
    game.reshufflePending = true;
    game.shoeIndex = 1;
  }
  CheatModeHook();
  return game.shoe[game.shoeIndex];
}
