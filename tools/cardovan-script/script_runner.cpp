#include "script_runner.h"

#include "game/input/mouse.h"
#include "game/platform/console.h"
#include "game/platform/graphics.h"
#include "game/platform/machine.h"
#include "game/platform/mouse_driver.h"
#include "outputs.h"

namespace script {
namespace {

// Unwinds the game when the script has ended and the game looks for input.
struct ScriptEnded {};
// Unwinds the game when an output line cannot be carried out.
struct LineFailed {};

}  // namespace

ScriptRunner::ScriptRunner(headless::HeadlessMachine& machine, std::FILE* out,
                           std::vector<Command> commands, CommandSource* source)
    : machine_(machine),
      out_(out),
      queue_(std::make_move_iterator(commands.begin()), std::make_move_iterator(commands.end())),
      source_(source),
      sourceDone_(source == nullptr) {}

RunStatus ScriptRunner::Run(const std::function<void()>& program) {
  machine_.onIdle = [this] { OnIdle(); };
  machine_.SetStuckLimit(kStuckMs);
  machine_.MarkProgress();
  RunStatus status = RunStatus::Finished;
  try {
    // Timed input at the top of the script counts from the start of the program.
    ScheduleTimed();
    program();
    // A program that returns (only test programs do) ends like an exit with code 0.
    throw headless::ProgramExit{0};
  } catch (const headless::ProgramExit& exit) {
    ended_ = true;
    exitCode_ = exit.code;
    std::fprintf(out_, "exit %d\n", exit.code);
    if (source_ != nullptr) source_->GameEnded();
    try {
      FinishAfterEnd();
    } catch (const LineFailed&) {
      status = RunStatus::BadLine;
    }
  } catch (const ScriptEnded&) {
    std::fputs("waiting\n", out_);
  } catch (const headless::Stuck&) {
    std::fputs("stuck\n", out_);
    status = RunStatus::Stuck;
  } catch (const LineFailed&) {
    status = RunStatus::BadLine;
  }
  machine_.onIdle = nullptr;
  machine_.SetStuckLimit(0);
  std::fflush(out_);
  return status;
}

void ScriptRunner::OnIdle() {
  // The game looks for input when no key waits (the machine is only called then) and
  // no left-button press is still to be taken from the latch.
  if ((mouseLatch.conditionMask & mousedrv::kLeftPressed) != 0) return;
  ++looks_;
  machine_.MarkProgress();
  if (timedPending_ || machine_.NowMs() < waitUntil_) return;
  Advance();
}

bool ScriptRunner::Refill() {
  if (!queue_.empty()) return true;
  if (sourceDone_) return false;
  std::vector<Command> more;
  if (!source_->Next(more)) sourceDone_ = true;
  for (Command& command : more) queue_.push_back(std::move(command));
  return !queue_.empty();
}

// At a look: output lines up to the next input, which is delivered; or a wait begins.
void ScriptRunner::Advance() {
  while (true) {
    if (!Refill()) {
      if (sourceDone_) throw ScriptEnded{};
      return;  // the source has nothing yet: give the game another turn
    }
    Command command = std::move(queue_.front());
    queue_.pop_front();
    if (command.kind == Kind::Wait) {
      waitUntil_ = machine_.NowMs() + command.ms;
      if (command.ms == 0) continue;
      return;
    }
    if (!IsInput(command.kind)) {
      Carry(command);
      continue;
    }
    if (command.after && lastInput_ + *command.after > machine_.NowMs()) {
      queue_.push_front(std::move(command));
      ScheduleTimed();
      return;
    }
    // Due already (or untimed): the game is looking, so it goes in now.
    Deliver(command);
    return;
  }
}

// Timed input right after a delivered one is set on the clock at once, so that it
// arrives whether or not the game looks for input then.
void ScriptRunner::ScheduleTimed() {
  if (queue_.empty() || !queue_.front().after || !IsInput(queue_.front().kind)) return;
  Command command = std::move(queue_.front());
  queue_.pop_front();
  timedPending_ = true;
  std::uint64_t when = lastInput_ + *command.after;
  machine_.At(when, [this, command] {
    timedPending_ = false;
    Deliver(command);
  });
}

void ScriptRunner::Deliver(const Command& command) {
  switch (command.kind) {
    case Kind::Key:
      if (command.extended) {
        crt::PushExtendedKey(command.keyByte);
      } else {
        crt::PushKey(command.keyByte);
      }
      break;
    case Kind::Click:
      mousedrv::DeliverEvent(mousedrv::kLeftPressed, 1, command.x, command.y);
      break;
    case Kind::RightClick:
      mousedrv::DeliverEvent(mousedrv::kRightReleased, 0, command.x, command.y);
      break;
    case Kind::Close:
      platform::RequestClose();
      break;
    default:
      break;
  }
  ++inputs_;
  lastInput_ = machine_.NowMs();
  ScheduleTimed();
}

void ScriptRunner::Carry(const Command& command) {
  switch (command.kind) {
    case Kind::Dump:
      std::fprintf(out_, "%s\n", DumpRecord(machine_.NowMs()).c_str());
      break;
    case Kind::Tones:
      std::fprintf(out_, "%s\n", machine_.TakeTones().c_str());
      break;
    case Kind::Pixel:
      std::fprintf(out_, "%d\n", bgi::GetPixel(command.x, command.y));
      break;
    case Kind::Text:
      std::fputs(TextScreen().c_str(), out_);
      break;
    case Kind::Shot: {
      std::string reason;
      if (!WriteScreenshot(command.file, reason)) {
        errorLine_ = command.line;
        error_ = "shot " + command.file + ": " + reason;
        throw LineFailed{};
      }
      break;
    }
    default:
      break;
  }
}

// After the game has ended: the output lines left are carried out, input and waits skipped.
void ScriptRunner::FinishAfterEnd() {
  while (Refill()) {
    Command command = std::move(queue_.front());
    queue_.pop_front();
    if (!IsInput(command.kind) && command.kind != Kind::Wait) Carry(command);
  }
}

}  // namespace script
