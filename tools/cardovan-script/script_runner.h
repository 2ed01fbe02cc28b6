// Runs the game on the headless machine under a script: input lines delivered when the
// game looks for input (or at their time), output lines carried out as they are reached.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game/platform/headless/headless_machine.h"
#include "script.h"

namespace script {

// Supplies further commands whenever the runner has carried out all it was given and
// the game looks for input. A generator can inspect the game at that moment.
class CommandSource {
 public:
  virtual ~CommandSource() = default;
  // Appends the next commands; false when there are no more. Appending nothing and
  // returning true lets the game take one more turn before the next call.
  virtual bool Next(std::vector<Command>& out) = 0;
  // The game has ended; Next is still called for the output lines that are left.
  virtual void GameEnded() {}
};

// The tool's outcome: its exit status.
enum class RunStatus { Finished = 0, BadLine = 2, Stuck = 3 };

class ScriptRunner {
 public:
  // Without a source the runner ends with the commands it was given.
  ScriptRunner(headless::HeadlessMachine& machine, std::FILE* out, std::vector<Command> commands,
               CommandSource* source = nullptr);

  // Runs the program (ProgramStart for the tool) until the script ends and the game next
  // looks for input ("waiting"), the game ends ("exit N", then the output lines that are
  // left), or it is stuck for 24 hours of virtual time ("stuck").
  RunStatus Run(const std::function<void()>& program);

  // Set when the game ended; its exit code.
  bool Ended() const { return ended_; }
  int ExitCode() const { return exitCode_; }
  std::uint64_t Looks() const { return looks_; }
  std::uint64_t InputsDelivered() const { return inputs_; }
  // The line that could not be carried out (status BadLine), and why.
  int ErrorLine() const { return errorLine_; }
  const std::string& Error() const { return error_; }

  static constexpr std::uint64_t kStuckMs = 24ull * 3600 * 1000;

 private:
  void OnIdle();
  void Advance();
  bool Refill();
  void Deliver(const Command& command);
  void ScheduleTimed();
  void Carry(const Command& command);
  void FinishAfterEnd();

  headless::HeadlessMachine& machine_;
  std::FILE* out_;
  std::deque<Command> queue_;
  CommandSource* source_;
  bool sourceDone_ = false;
  bool timedPending_ = false;
  std::uint64_t waitUntil_ = 0;
  std::uint64_t lastInput_ = 0;
  std::uint64_t looks_ = 0;
  std::uint64_t inputs_ = 0;
  bool ended_ = false;
  int exitCode_ = 0;
  int errorLine_ = 0;
  std::string error_;
};

}  // namespace script
