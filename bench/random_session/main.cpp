// cardovan-random-session: plays the game with a long stream of random input and checks
// its invariants after every command. Each game run is its own child process (the game's
// globals are fresh at load, as on a real machine); when a run ends (the exit confirmed,
// a violation, a crash) the next one starts, until the inputs are used up.
//   cardovan-random-session [--inputs N] [--seed S] [--replays DIR] [--keep] [--quiet]
// Prints the counts of inputs, commands, deals and violations; exit status 1 on any
// violation. With --replays, each failing run leaves a script for cardovan-script there
// (--keep: every run).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/control/program.h"
#include "game/platform/dos.h"
#include "game/platform/headless/headless_machine.h"
#include "outputs.h"
#include "random_input.h"
#include "script.h"
#include "script_runner.h"

namespace {

struct RunSetup {
  std::uint32_t gameSeed;  // the time of day the machine reports
  std::uint64_t inputSeed;
  std::vector<std::string> arguments;
  bool noMouse;
};

// What a child reports through its pipe.
struct RunReport {
  session::Counts counts;
  int ended;  // 1 when the game ended by itself
  int exitCode;
  int status;  // the runner's status
  char violation[1024];
};

RunSetup SetupFor(std::uint64_t sessionSeed, int run) {
  RunSetup setup;
  std::uint64_t mix = sessionSeed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(run);
  setup.gameSeed = static_cast<std::uint32_t>(mix ^ (mix >> 29));
  setup.inputSeed = mix * 31 + 7;
  // Every other run plays in cheat mode; now and then the debug mode, or no mouse.
  if (run % 2 == 1) setup.arguments = {"/CHEAT"};
  if (run % 6 == 4) setup.arguments = {"/DEBUG"};
  setup.noMouse = run % 8 == 6;
  return setup;
}

std::string ReplayCommand(const RunSetup& setup, const std::string& file) {
  std::string line = "cardovan-script --seed " + std::to_string(setup.gameSeed);
  if (setup.noMouse) line += " --no-mouse";
  line += " " + file;
  if (!setup.arguments.empty()) {
    line += " --";
    for (const std::string& a : setup.arguments) line += " " + a;
  }
  return line;
}

void WriteAll(int fd, const std::string& text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n <= 0) return;
    data += n;
    left -= static_cast<std::size_t>(n);
  }
}

// The child: one game run. Never returns.
[[noreturn]] void RunGame(const RunSetup& setup, std::uint64_t budget, int reportFd,
                          const std::string& replayFile) {
  headless::HeadlessMachine machine;
  machine.SetMousePresent(!setup.noMouse);
  machine.SetRecordTones(false);
  platform::SetMachine(&machine);
  dos::SetTimeOfDay(setup.gameSeed);
  dos::SetCommandLine(setup.arguments);

  session::SeededChoices choices(setup.inputSeed);
  session::RandomInput input(machine, choices, budget);
  int replayFd = -1;
  if (!replayFile.empty()) {
    replayFd = ::open(replayFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    WriteAll(replayFd, "# Replay: " + ReplayCommand(setup, replayFile) + "\n");
    // Written as it goes, so that a crash leaves the input that led to it.
    input.onBatch = [replayFd](const std::vector<script::Command>& batch) {
      std::string lines;
      for (const script::Command& c : batch) lines += script::ToLine(c) + "\n";
      WriteAll(replayFd, lines);
    };
  }
  std::FILE* sink = std::fopen("/dev/null", "w");
  script::ScriptRunner runner(machine, sink, {}, &input);
  script::RunStatus status = runner.Run([] { ProgramStart(); });

  RunReport report{};
  report.counts = input.counts();
  // Input typed ahead of the end was never delivered.
  report.counts.inputs = runner.InputsDelivered();
  report.counts.virtualMs = machine.NowMs();
  report.ended = runner.Ended() ? 1 : 0;
  report.exitCode = runner.ExitCode();
  report.status = static_cast<int>(status);
  std::string violation = input.Violation();
  if (violation.empty() && status == script::RunStatus::Stuck) violation = "the game is stuck";
  if (violation.empty() && runner.Ended() && runner.ExitCode() != 0) {
    violation = "the game ended with exit code " + std::to_string(runner.ExitCode());
  }
  std::snprintf(report.violation, sizeof report.violation, "%s", violation.c_str());
  if (replayFd >= 0) {
    if (!violation.empty()) WriteAll(replayFd, "# " + violation + "\n");
    // The replay's last line prints the record, which must match the one seen here.
    WriteAll(replayFd, "# final: " + script::DumpRecord(machine.NowMs()) + "\ndump\n");
    ::close(replayFd);
  }
  WriteAll(reportFd, std::string(reinterpret_cast<const char*>(&report), sizeof report));
  ::close(reportFd);
  std::fflush(nullptr);
  // What the unwound game still holds is not a leak of the session.
  std::_Exit(0);
}

bool ReadAll(int fd, void* data, std::size_t size) {
  char* at = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = ::read(fd, at, size);
    if (n <= 0) return false;
    at += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

template <typename T>
bool Number(const char* text, T& value) {
  auto [end, error] = std::from_chars(text, text + std::strlen(text), value);
  return error == std::errc() && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t inputs = 20000, seed = 1;
  std::string replays;
  bool quiet = false, keep = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool ok = true;
    if (arg == "--inputs" && i + 1 < argc) {
      ok = Number(argv[++i], inputs);
    } else if (arg == "--seed" && i + 1 < argc) {
      ok = Number(argv[++i], seed);
    } else if (arg == "--replays" && i + 1 < argc) {
      replays = argv[++i];
    } else if (arg == "--keep") {
      keep = true;
    } else if (arg == "--quiet") {
      quiet = true;
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr,
                   "usage: cardovan-random-session [--inputs N] [--seed S] [--replays DIR] "
                   "[--keep] [--quiet]\n");
      return 2;
    }
  }

  auto start = std::chrono::steady_clock::now();
  session::Counts total;
  std::uint64_t violations = 0, runs = 0, exits = 0;
  for (int run = 0; total.inputs < inputs; ++run) {
    RunSetup setup = SetupFor(seed, run);
    std::string replayFile =
        replays.empty() ? std::string() : replays + "/run-" + std::to_string(run) + ".script";
    int fds[2];
    if (::pipe(fds) != 0) {
      std::perror("pipe");
      return 2;
    }
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) {
      std::perror("fork");
      return 2;
    }
    if (child == 0) {
      ::close(fds[0]);
      RunGame(setup, inputs - total.inputs, fds[1], replayFile);
    }
    ::close(fds[1]);
    RunReport report{};
    bool reported = ReadAll(fds[0], &report, sizeof report);
    ::close(fds[0]);
    int waitStatus = 0;
    ::waitpid(child, &waitStatus, 0);
    ++runs;
    std::string violation;
    if (!reported || !WIFEXITED(waitStatus) || WEXITSTATUS(waitStatus) != 0) {
      violation = "the run crashed (" +
                  (WIFSIGNALED(waitStatus) ? "signal " + std::to_string(WTERMSIG(waitStatus))
                                           : "status " + std::to_string(WEXITSTATUS(waitStatus))) +
                  ")";
      // A crash leaves no counts; charge at least one input so the session moves on.
      total.inputs += 1;
    } else {
      violation = report.violation;
      total.inputs += report.counts.inputs;
      total.commands += report.counts.commands;
      total.deals += report.counts.deals;
      total.checks += report.counts.checks;
      total.virtualMs += report.counts.virtualMs;
      if (report.ended) ++exits;
      if (report.counts.inputs == 0 && violation.empty()) {
        violation = "the run took no input";  // it would loop for ever
      }
    }
    if (!violation.empty()) {
      ++violations;
      std::printf("violation in run %d: %s\n", run, violation.c_str());
      if (!replayFile.empty()) {
        std::printf("  replay: %s\n", ReplayCommand(setup, replayFile).c_str());
      }
    } else if (!replayFile.empty() && !keep) {
      ::unlink(replayFile.c_str());
    }
    if (!quiet && runs % 50 == 0) {
      std::fprintf(stderr, "... %d runs, %llu inputs\n", static_cast<int>(runs),
                   static_cast<unsigned long long>(total.inputs));
    }
    if (violations >= 20) {
      std::printf("stopping after 20 failing runs\n");
      break;
    }
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "inputs: %llu\ncommands: %llu\ndeals: %llu\nchecks between commands: %llu\n"
      "runs: %llu (ended by the player: %llu)\nviolations: %llu\n"
      "virtual time: %.0f s in %.1f s of real time\n",
      static_cast<unsigned long long>(total.inputs),
      static_cast<unsigned long long>(total.commands), static_cast<unsigned long long>(total.deals),
      static_cast<unsigned long long>(total.checks), static_cast<unsigned long long>(runs),
      static_cast<unsigned long long>(exits), static_cast<unsigned long long>(violations),
      static_cast<double>(total.virtualMs) / 1000.0, seconds);
  return violations == 0 ? 0 : 1;
}
