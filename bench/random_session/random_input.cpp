#include "random_input.h"

#include <cctype>
#include <cstring>

#include "game/control/command_letters.h"
#include "game/control/game_record.h"
#include "game/control/main_loop_watch.h"
#include "game/display/buttons.h"
#include "game/display/message_window.h"

namespace session {
namespace {

using script::Command;
using script::Kind;

constexpr const char kCommandLetters[] = "DTYUS><+-OHRBQKE";
// Extended keys as their scan codes.
constexpr std::uint8_t kExtended[] = {72, 80, 75, 77, 71, 79, 73, 81, 82, 83,  59,
                                      60, 61, 62, 63, 64, 65, 66, 67, 68, 133, 134};
// The input stream whose game is running (one at a time: the game's state is global).
RandomInput* watching = nullptr;

Command Key(std::uint8_t byte, bool extended = false) {
  Command c;
  c.kind = Kind::Key;
  c.keyByte = byte;
  c.extended = extended;
  return c;
}

Command Mouse(Kind kind, int x, int y) {
  Command c;
  c.kind = kind;
  c.x = x < 0 ? 0 : x > 639 ? 639 : x;
  c.y = y < 0 ? 0 : y > 479 ? 479 : y;
  return c;
}

bool InButton(const Button& b, int x, int y) {
  return x >= b.x && x <= b.x + b.w && y >= b.y && y <= b.y + b.h;
}

// Would this input confirm the exit (and so end the run)?
bool EndsTheGame(const Command& c) {
  if (c.kind == Kind::Close) return true;
  if (c.kind == Kind::Key && !c.extended) return c.keyByte == 'k' || c.keyByte == 'K';
  if (c.kind == Kind::Click) return InButton(buttons[kOkButton], c.x, c.y);
  return false;
}

bool NamesACommand(const Command& c) {
  if (c.kind == Kind::Key && !c.extended) {
    if (c.keyByte == static_cast<std::uint8_t>(kEscape)) return true;
    char upper = static_cast<char>(std::toupper(c.keyByte));
    return c.keyByte >= 33 && std::strchr(kCommandLetters, upper) != nullptr;
  }
  if (c.kind == Kind::Click) {
    for (const Button& b : buttons) {
      if (InButton(b, c.x, c.y)) return true;
    }
  }
  return false;
}

}  // namespace

RandomInput::RandomInput(headless::HeadlessMachine& machine, Choices& choices, std::uint64_t budget)
    : machine_(machine), choices_(choices), budget_(budget) {
  watching = this;
  // The main loop tells its looks; every other look (a pop-up's wait, the cheat card window,
  // the exit confirmation) is inside a command.
  SetMainLoopListener([] { watching->mainLoopTurn_ = watching->machine_.IdleTurns(); });
}

RandomInput::~RandomInput() {
  SetMainLoopListener(nullptr);
  watching = nullptr;
}

bool RandomInput::InMainLoop() const {
  // The idle turn now running is the one that came right after the main loop's look.
  return mainLoopTurn_ + 1 == machine_.IdleTurns();
}

script::Command RandomInput::KeyInput() {
  int kind = Below(100);
  if (kind < 30) {
    // The play itself (Deal, Take, Stay, Double, Split), so that many deals are played.
    char letter = "DTYUS"[Below(5)];
    return Key(static_cast<std::uint8_t>(Chance(0.5) ? std::tolower(letter) : letter));
  }
  if (kind < 60) {
    // A command letter in either case, or Esc.
    int pick = Below(static_cast<int>(sizeof kCommandLetters));  // the last one stands for Esc
    if (pick == static_cast<int>(sizeof kCommandLetters) - 1)
      return Key(static_cast<std::uint8_t>(kEscape));
    char letter = kCommandLetters[pick];
    return Key(static_cast<std::uint8_t>(Chance(0.5) ? std::tolower(letter) : letter));
  }
  if (kind < 85) return Key(static_cast<std::uint8_t>(33 + Below(94)));  // any printable
  if (kind < 93) {
    static constexpr std::uint8_t kControls[] = {13, 8, 9, 32};  // Enter, Backspace, Tab, Space
    return Key(kControls[Below(4)]);
  }
  return Key(kExtended[Below(static_cast<int>(sizeof kExtended))], true);
}

script::Command RandomInput::ButtonClick() {
  const Button& b = buttons[static_cast<std::size_t>(Below(kButtonCount))];
  int x = b.x + Below(b.w + 1), y = b.y + Below(b.h + 1);
  switch (Below(10)) {
    case 0:
      x = b.x;
      break;  // the frame lines are part of the button
    case 1:
      x = b.x + b.w;
      break;
    case 2:
      y = b.y;
      break;
    case 3:
      y = b.y + b.h;
      break;
    case 4:
      x = b.x - 1;
      break;  // one pixel outside is not
    case 5:
      x = b.x + b.w + 1;
      break;
    case 6:
      y = b.y - 1;
      break;
    case 7:
      y = b.y + b.h + 1;
      break;
    default:
      break;  // inside
  }
  return Mouse(Kind::Click, x, y);
}

script::Command RandomInput::AnyInput(bool typedAhead) {
  while (true) {
    Command c;
    int kind = Below(100);
    if (kind < 62) {
      c = KeyInput();
    } else if (kind < 84) {
      c = ButtonClick();
    } else if (kind < 92) {
      c = Mouse(Kind::Click, Below(640), Below(480));
    } else if (kind < 98) {
      c = Mouse(Kind::RightClick, Below(640), Below(480));
    } else {
      c.kind = Kind::Close;
    }
    // Keep the cheat mode for most of a run: its own key c switches it off for good.
    if (game.cheatMode && c.kind == Kind::Key && c.keyByte == 'c' && Chance(0.95)) continue;
    // Runs end when the exit is confirmed; let that happen now and then only. Input typed
    // ahead may meet the confirmation too, so it avoids OK almost always.
    if (EndsTheGame(c) && !Chance(typedAhead ? 0.01 : game.state == 'X' ? 0.02 : 0.2)) continue;
    return c;
  }
}

void RandomInput::Observe() {
  if (game.dealStartIndex != lastDealStart_) {
    // Every deal sets dealStartIndex anew, and never to the value of the deal before.
    ++counts_.deals;
    lastDealStart_ = game.dealStartIndex;
  }
}

bool RandomInput::Checked(bool settledLook) {
  std::vector<std::string> broken;
  if (settledLook && InMainLoop()) {
    CheckBetweenCommands(history_, broken);
    ++counts_.checks;
  } else {
    CheckAnyLook(broken);
  }
  if (broken.empty()) return true;
  violation_ = "at " + std::to_string(machine_.NowMs()) + " ms, after input " +
               std::to_string(counts_.inputs) + ":";
  for (const std::string& what : broken) violation_ += " " + what + ";";
  return false;
}

bool RandomInput::Next(std::vector<script::Command>& out) {
  counts_.virtualMs = machine_.NowMs();
  if (ended_ || !violation_.empty() || counts_.inputs >= budget_) return false;
  if (!settled_) {
    if (!Checked(false)) return false;
    // One more turn of the loop that is looking now, so that the input just delivered has
    // been taken before the next look is checked in full.
    settled_ = true;
    Command turn;
    turn.kind = Kind::Wait;
    turn.ms = 1;
    out.push_back(turn);
    if (onBatch) onBatch(out);
    return true;
  }
  settled_ = false;
  Observe();
  Remember(history_);
  if (!Checked(true)) return false;
  // The look just checked is the stream's last.
  if (choices_.Exhausted()) return false;

  if (Chance(0.03)) {
    // Time passes with the game left alone.
    Command pause;
    pause.kind = Kind::Wait;
    pause.ms = static_cast<std::uint64_t>(Below(3000));
    out.push_back(pause);
    settled_ = true;  // the wait itself gives the game its turn
  } else {
    out.push_back(AnyInput(false));
    // Now and then more input typed or clicked while the command runs.
    if (Chance(0.12)) {
      int more = 1 + Below(3);
      for (int i = 0; i < more; ++i) {
        Command ahead = AnyInput(true);
        ahead.after = static_cast<std::uint64_t>(Below(1500));
        out.push_back(ahead);
      }
    }
  }
  for (const Command& c : out) {
    if (!script::IsInput(c.kind)) continue;
    ++counts_.inputs;
    if (NamesACommand(c)) ++counts_.commands;
  }
  if (onBatch) onBatch(out);
  return true;
}

}  // namespace session
