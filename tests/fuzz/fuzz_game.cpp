// fuzz-game: the headless game played with input the fuzzer chooses, the random session's
// invariants checked at every look for input. The bytes are the random session's choices:
// the first picks the command-line switch and the mouse, the next two the time of day
// that seeds the shoe, the rest every key, click, wait and close request in turn.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/control/fresh_load.h"
#include "game/control/program.h"
#include "game/platform/dos.h"
#include "game/platform/headless/headless_machine.h"
#include "random_input.h"
#include "script_runner.h"

namespace {

class ByteChoices : public session::Choices {
 public:
  ByteChoices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Chance(double p) override { return Byte() < p * 256; }
  int Below(int n) override {
    unsigned value = Byte();
    if (n > 256) value = value << 8 | Byte();
    return static_cast<int>(value % static_cast<unsigned>(n));
  }
  bool Exhausted() const override { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

[[noreturn]] void Violation(const std::string& what) {
  std::fprintf(stderr, "fuzz-game: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteChoices choices(data, size);
  const std::uint8_t setup = choices.Byte();
  const std::uint32_t timeOfDay = static_cast<std::uint32_t>(choices.Byte()) << 8 | choices.Byte();

  headless::HeadlessMachine machine;
  platform::SetMachine(&machine);
  ResetToLoad();  // what an earlier input left in the game's globals is gone
  machine.SetMousePresent((setup & 0x80) == 0);
  machine.SetRecordTones(false);
  dos::SetTimeOfDay(timeOfDay);
  switch (setup % 4) {
    case 1:
      dos::SetCommandLine({"/CHEAT"});
      break;
    case 2:
      dos::SetCommandLine({"/DEBUG"});
      break;
    default:
      dos::SetCommandLine({});
      break;
  }

  session::RandomInput input(machine, choices, ~std::uint64_t{0});
  std::FILE* sink = std::fopen("/dev/null", "w");
  script::ScriptRunner runner(machine, sink, {}, &input);
  const script::RunStatus status = runner.Run([] { ProgramStart(); });
  std::fclose(sink);
  // The heap a run cut off inside a window still holds goes back, as when a program ends.
  ResetToLoad();
  platform::SetMachine(nullptr);

  if (!input.Violation().empty()) Violation(input.Violation());
  if (status == script::RunStatus::Stuck) Violation("the game is stuck");
  if (runner.Ended() && runner.ExitCode() != 0) {
    Violation("the game ended with exit code " + std::to_string(runner.ExitCode()));
  }
  return 0;
}
