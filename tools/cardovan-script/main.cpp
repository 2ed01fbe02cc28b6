// cardovan-script: runs the game on the headless machine under a script.
//   cardovan-script [--seed N] [--no-mouse] [--heap BYTES] [--fail-register NAME] SCRIPT
//                   [-- GAME-ARGUMENTS...]
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/control/program.h"
#include "game/platform/dos.h"
#include "game/platform/graphics.h"
#include "game/platform/headless/headless_machine.h"
#include "game/platform/testing.h"
#include "script.h"
#include "script_runner.h"

namespace {

// Also the status for a script that cannot be read or parsed.
constexpr int kUsageStatus = 2;

// Prints only; the caller still has to return its failure.
void Usage(const std::string& problem) {
  std::fprintf(stderr,
               "cardovan-script: %s\n"
               "usage: cardovan-script [--seed N] [--no-mouse] [--heap BYTES] "
               "[--fail-register NAME] SCRIPT [-- GAME-ARGUMENTS...]\n",
               problem.c_str());
}

// Takes the text only if all of it is a number that fits T. An empty text, "12x", a leading space
// or plus sign, and 4294967296 for a 32-bit T all give nothing.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  return value;
}

constexpr const char kHelp[] =
    "usage: cardovan-script [--seed N] [--no-mouse] [--heap BYTES] [--fail-register NAME] "
    "SCRIPT [-- GAME-ARGUMENTS...]\n"
    "Runs the game on the headless machine (virtual time) under SCRIPT (a file, or - for\n"
    "standard input). One line each; blank lines and # comments are skipped.\n"
    "Input, delivered when the game next looks for input:\n"
    "  key K            a printable character, or Esc Enter Backspace Tab Space Up Down Left\n"
    "                   Right Home End PgUp PgDn Ins Del F1..F12\n"
    "  click X Y        left-button press      rclick X Y   right-button release\n"
    "  close            the window's close button\n"
    "  after MS INPUT   INPUT MS ms after the input before, whether the game looks or not\n"
    "  wait MS          MS ms pass with the game running\n"
    "Output, once the game looks for input after the line before:\n"
    "  dump             the game record and more as one line of JSON\n"
    "  tones            the speaker's stretches since the last tones line (F/MS, -/MS)\n"
    "  pixel X Y        a colour number     shot FILE   a PNG     text   the text screen\n"
    "Prints exit N when the game ends (later output lines still run), waiting when the\n"
    "script ends with the game running, stuck after 24 hours without a look for input\n"
    "(status 3). A malformed line: status 2.\n";

// heap is optional so that a limit of 0 differs from no limit given. An empty failRegister means
// that none was asked for, which is why the option refuses an empty value.
struct Options {
  std::uint32_t seed = 0;
  bool noMouse = false;
  std::optional<std::size_t> heap;
  std::string failRegister;
  std::string script;
  std::vector<std::string> gameArguments;
};

// false after printing the problem.
bool ParseOptions(int argc, char** argv, Options& options) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool haveScript = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    // Options count only before the script's name. After it, --help or any other word except -- is
    // reported as an unexpected argument.
    if (arg == "--help" && !haveScript) {
      std::fputs(kHelp, stdout);
      std::exit(0);
    }
    // The words after -- go to the game unexamined, even those that look like options. Without a
    // script before it the loop ends here too, and the check below reports the missing script.
    if (arg == "--") {
      options.gameArguments.assign(args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    }
    // A single - does not match, so it passes on as the script name that stands for standard
    // input.
    if (arg.size() > 2 && arg.rfind("--", 0) == 0 && !haveScript) {
      std::string name = arg, value;
      bool inlineValue = false;
      // Split at the first equals sign, so the value may hold more of them: --fail-register=a=b
      // gives a=b.
      if (auto equals = arg.find('='); equals != std::string::npos) {
        name = arg.substr(0, equals);
        value = arg.substr(equals + 1);
        inlineValue = true;
      }
      // Takes the value after the equals sign, or else the next argument, moving i on so that the
      // loop does not read it again: --seed 7 uses two arguments, --seed=7 one. The next argument
      // is taken whatever it looks like, so --seed --no-mouse fails as a bad number.
      auto takeValue = [&]() -> bool {
        if (inlineValue) return true;
        if (i + 1 >= args.size()) {
          Usage(name + " needs a value");
          return false;
        }
        value = args[++i];
        return true;
      };
      // With a value attached this does not match, and --no-mouse=1 ends up as an unknown option.
      if (name == "--no-mouse" && !inlineValue) {
        options.noMouse = true;
      } else if (name == "--seed") {
        if (!takeValue()) return false;
        auto seed = ParseNumber<std::uint32_t>(value);
        if (!seed) {
          Usage("--seed: not a number from 0 to 4294967295: '" + value + "'");
          return false;
        }
        options.seed = *seed;
      } else if (name == "--heap") {
        if (!takeValue()) return false;
        auto heap = ParseNumber<std::size_t>(value);
        if (!heap) {
          Usage("--heap: not a number of bytes: '" + value + "'");
          return false;
        }
        options.heap = *heap;
      } else if (name == "--fail-register") {
        if (!takeValue()) return false;
        if (value.empty()) {
          Usage("--fail-register: needs a registration name");
          return false;
        }
        options.failRegister = value;
      } else {
        Usage("unknown option '" + arg + "'");
        return false;
      }
      continue;
    }
    if (haveScript) {
      Usage("unexpected argument '" + arg + "' (game arguments go after --)");
      return false;
    }
    options.script = arg;
    haveScript = true;
  }
  if (!haveScript) {
    Usage("no script given (a file, or - for standard input)");
    return false;
  }
  return true;
}

// False if the file cannot be opened. An empty script is read successfully as an empty text.
bool ReadScript(const std::string& name, std::string& text) {
  if (name == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return true;
  }
  std::ifstream file(name, std::ios::binary);
  if (!file) return false;
  std::ostringstream all;
  all << file.rdbuf();
  text = all.str();
  return true;
}

// Returns the process's exit status. The whole script is parsed before a machine is set up, so a
// malformed line is reported without the game having started.
int Main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return kUsageStatus;
  std::string text;
  if (!ReadScript(options.script, text)) {
    std::fprintf(stderr, "cardovan-script: cannot read script '%s'\n", options.script.c_str());
    return kUsageStatus;
  }
  std::vector<script::Command> commands;
  try {
    commands = script::ParseScript(text);
  } catch (const script::ParseError& error) {
    std::fprintf(stderr, "cardovan-script: %s:%d: %s\n", options.script.c_str(), error.line,
                 error.message.c_str());
    return kUsageStatus;
  }
  // Worked out here because the machine is told before the run, and because the commands are moved
  // into the runner below.
  bool wantsTones = false;
  for (const script::Command& command : commands) {
    if (command.kind == script::Kind::Tones) wantsTones = true;
  }

  headless::HeadlessMachine machine;
  machine.SetMousePresent(!options.noMouse);
  // A script that never asks for the tones needs no speaker log.
  machine.SetRecordTones(wantsTones);
  // The settings from here to the runner have to be in place before Run, as the game's start is
  // handed over only there.
  platform::SetMachine(&machine);
  dos::SetTimeOfDay(options.seed);
  if (options.heap) dos::SetHeapLimit(*options.heap);
  if (!options.failRegister.empty()) bgi::SetFailingRegistration(options.failRegister);
  dos::SetCommandLine(options.gameArguments);

  // The runner is given the machine to work with, so the machine is declared first and outlives
  // it.
  script::ScriptRunner runner(machine, stdout, std::move(commands));
  script::RunStatus status = runner.Run([] { ProgramStart(); });
  // Some faults in a line come to light only when it is carried out, after parsing has accepted
  // it; they are reported in the same form, with the line's number.
  if (status == script::RunStatus::BadLine) {
    std::fprintf(stderr, "cardovan-script: %s:%d: %s\n", options.script.c_str(), runner.ErrorLine(),
                 runner.Error().c_str());
  }
  // The values of RunStatus are the exit statuses that the help text promises, such as 3 for
  // stuck, so renumbering them changes what callers of the tool see.
  return static_cast<int>(status);
}

}  // namespace

int main(int argc, char** argv) {
  int status = Main(argc, argv);
  // _Exit does not flush the C streams, so output still in their buffers would be lost without
  // these two calls.
  std::fflush(stdout);
  std::fflush(stderr);
  // The game may be left in the middle of a command (the script ended, or it is stuck);
  // what it still holds is not a leak of the tool, so the process ends without the
  // exit-time leak report.
  std::_Exit(status);
}
