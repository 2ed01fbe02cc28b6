// A stream of random input for the game, produced look by look: keys of the whole
// keyboard, clicks anywhere and on every button and its edges, right clicks, input typed
// ahead during commands, the window's close button. At each look it checks the game's
// invariants first.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game/platform/headless/headless_machine.h"
#include "invariants.h"
#include "script.h"
#include "script_runner.h"

namespace session {

struct Counts {
  std::uint64_t inputs = 0;
  std::uint64_t commands = 0;  // keys and clicks that name a command
  std::uint64_t deals = 0;
  std::uint64_t checks = 0;  // looks between commands at which everything was checked
  std::uint64_t virtualMs = 0;
};

// Where the stream's choices come from: a seeded generator here, the fuzzer's bytes there.
class Choices {
 public:
  virtual ~Choices() = default;
  virtual bool Chance(double p) = 0;  // true with probability p
  virtual int Below(int n) = 0;       // 0 to n - 1
  // No more choices: the stream ends at the next look.
  virtual bool Exhausted() const { return false; }
};

class SeededChoices : public Choices {
 public:
  explicit SeededChoices(std::uint64_t seed) : random_(seed) {}
  bool Chance(double p) override {
    return std::uniform_real_distribution<double>(0, 1)(random_) < p;
  }
  int Below(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

 private:
  std::mt19937_64 random_;
};

class RandomInput : public script::CommandSource {
 public:
  // choices must outlive the stream.
  RandomInput(headless::HeadlessMachine& machine, Choices& choices, std::uint64_t budget);
  ~RandomInput() override;
  RandomInput(const RandomInput&) = delete;
  RandomInput& operator=(const RandomInput&) = delete;

  bool Next(std::vector<script::Command>& out) override;
  void GameEnded() override { ended_ = true; }

  const Counts& counts() const { return counts_; }
  // The first broken invariant, with the time it was seen; empty while all hold.
  const std::string& Violation() const { return violation_; }
  // Called with each batch of lines as it is produced (for a replay script).
  std::function<void(const std::vector<script::Command>&)> onBatch;

 private:
  bool Chance(double p) { return choices_.Chance(p); }
  int Below(int n) { return choices_.Below(n); }
  script::Command AnyInput(bool typedAhead);
  script::Command KeyInput();
  script::Command ButtonClick();
  void Observe();
  // The invariants of this look (in full at a settled look of the main loop); false, with
  // the violation set, when one is broken.
  bool Checked(bool settledLook);
  // The game is at its main loop's look for input, between commands.
  bool InMainLoop() const;

  headless::HeadlessMachine& machine_;
  Choices& choices_;
  std::uint64_t budget_;
  Counts counts_;
  History history_;
  std::string violation_;
  bool ended_ = false;
  bool settled_ = false;  // the game took one more turn since the last input
  std::int16_t lastDealStart_ = 0;
  std::uint64_t mainLoopTurn_ = ~std::uint64_t{0};  // idle turns counted at its last look
};

}  // namespace session
