#include "game/platform/web/web_machine.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/platform/console.h"
#include "game/platform/graphics.h"
#include "game/platform/mouse_driver.h"
#include "game/platform/web/browser_page.h"
#include "game/platform/web/key_translation.h"

namespace web {
namespace {

// About 60 frames a second at most, unless the game then waits long enough anyway.
constexpr double kFrameIntervalMs = 15;
// A wait for input wakes up this often even when nothing happens.
constexpr double kInputWaitMs = 1000;

void AppendEscaped(std::string& html, char c) {
  switch (c) {
    case '<':
      html += "&lt;";
      break;
    case '>':
      html += "&gt;";
      break;
    case '&':
      html += "&amp;";
      break;
    default: {
      auto u = static_cast<unsigned char>(c);
      html.push_back(u < 0x20 || u >= 0x7F ? ' ' : c);
    }
  }
}

// The 80 x 25 text screen as HTML, one span per run of one colour, the cursor marked. The
// colours are the page's classes (f0..f15 text, b0..b7 background): its security policy
// allows no inline styles.
std::string TextScreenHtml() {
  std::string html;
  int cursorColumn = crt::WhereX(), cursorRow = crt::WhereY();
  // Blank rows below the last written one are left out, so that a screen reader does not read
  // them and a phone does not scroll through them; a cursor below the text takes the next
  // line, ending at the cursor.
  int lastRow = 0;
  for (int row = crt::kTextRows; row >= 1 && lastRow == 0; --row) {
    for (int column = 1; column <= crt::kTextColumns; ++column) {
      char ch = crt::TextAt(column, row).ch;
      if (ch != ' ' && ch != 0) {
        lastRow = row;
        break;
      }
    }
  }
  std::vector<std::pair<int, int>> rows;  // (row, its last column)
  for (int row = 1; row <= lastRow; ++row) rows.emplace_back(row, crt::kTextColumns);
  if (cursorRow > lastRow && cursorRow <= crt::kTextRows)
    rows.emplace_back(cursorRow, cursorColumn);
  for (const auto& [row, lastColumn] : rows) {
    int column = 1;
    while (column <= lastColumn) {
      std::uint8_t attr = crt::TextAt(column, row).attr;
      bool cursor = row == cursorRow && column == cursorColumn;
      html += "<span";
      html +=
          " class=\"f" + std::to_string(attr & 0x0F) + " b" + std::to_string((attr >> 4) & 0x07);
      if (cursor) html += " cursor";
      html += "\">";
      do {
        AppendEscaped(html, crt::TextAt(column, row).ch);
        ++column;
      } while (!cursor && column <= lastColumn && crt::TextAt(column, row).attr == attr &&
               !(row == cursorRow && column == cursorColumn));
      html += "</span>";
    }
    html += '\n';
  }
  return html;
}

}  // namespace

WebMachine::WebMachine() {
  startMs_ = PageNowMs();
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &OnKeyDown);
  emscripten_set_mousedown_callback("#screen", this, true, &OnMouseDown);
  emscripten_set_mouseup_callback("#screen", this, true, &OnMouseUp);
  ShowPointer(false);  // the driver's pointer starts hidden
}

std::uint64_t WebMachine::NowUs() {
  return static_cast<std::uint64_t>(std::max(0.0, (PageNowMs() - startMs_) * 1000.0));
}

void WebMachine::PumpEvents() { PresentIfDue(kInputWaitMs); }

void WebMachine::WaitForEventsUntil(std::uint64_t deadlineUs) {
  if (deadlineUs == kForever) {
    PresentIfDue(kInputWaitMs);
    ReportWaiting(true);  // input reports the end of it
    WaitMs(kInputWaitMs, true);
    return;
  }
  std::uint64_t now = NowUs();
  // Even a wait of nothing lets the browser run.
  if (now >= deadlineUs) {
    WaitMs(0, false);
    return;
  }
  PresentIfDue(static_cast<double>(deadlineUs - now) / 1000.0);
  now = NowUs();
  if (now < deadlineUs) WaitMs(static_cast<double>(deadlineUs - now) / 1000.0, false);
}

void WebMachine::SpeakerChangedAt(std::uint64_t stepUs, unsigned hz) {
  speakerHz_ = hz;
  speaker_.Change(stepUs, hz, NowUs());
}

void WebMachine::PointerVisibilityChanged(bool visible) { ShowPointer(visible); }

void WebMachine::Exit(int) {
  emscripten_html5_remove_all_event_listeners();
  if (speakerHz_ != 0) SpeakerChanged(0);
  ShowEndScreen(TextScreenHtml());
  WaitForever();
}

void WebMachine::PresentIfDue(double msLeft) {
  std::uint64_t version = bgi::FrameVersion();
  if (shownOnce_ && version == shownVersion_) return;
  double now = PageNowMs();
  // A frame held back by a short wait is shown by the next longer one, or soon after.
  if (shownOnce_ && now - lastShownMs_ < kFrameIntervalMs && msLeft < kFrameIntervalMs) return;
  ShowFrame(bgi::FrameBuffer(), bgi::TakeChangedRect());
  shownOnce_ = true;
  shownVersion_ = version;
  lastShownMs_ = now;
}

void WebMachine::NoteInput() {
  InputArrived();
  ReportWaiting(false);
  WakeWait();
}

EM_BOOL WebMachine::OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* self) {
  auto* machine = static_cast<WebMachine*>(self);
  BrowserKey key =
      TranslateKeyDown(event->key, {event->ctrlKey != 0, event->altKey != 0, event->metaKey != 0});
  const KeyAction& action = key.action;
  if (action.kind == KeyAction::kNone) return EM_FALSE;
  machine->speaker_.Open();  // a key press allows sound
  if (action.kind == KeyAction::kToggleFullscreen) {
    ToggleFullscreen();
    return EM_TRUE;
  }
  // The console's buffer drops a held key's repeats that find it full, so that letting go
  // of the key leaves no backlog beyond what the buffer holds.
  if (action.kind == KeyAction::kByte) {
    crt::PushKey(action.code);
  } else {
    crt::PushExtendedKey(action.code);
  }
  machine->NoteInput();
  return key.browserKeeps ? EM_FALSE : EM_TRUE;
}

void WebMachine::DeliverMouse(std::uint16_t condition, std::uint16_t buttons, long targetX,
                              long targetY) {
  double width = 0, height = 0;
  CanvasCssSize(width, height);
  auto toScreen = [](long at, double size, int pixels) {
    if (size <= 0) return 0;
    int value = static_cast<int>(std::floor(static_cast<double>(at) * pixels / size));
    return std::clamp(value, 0, pixels - 1);
  };
  mousedrv::DeliverEvent(condition, buttons, toScreen(targetX, width, bgi::kScreenWidth),
                         toScreen(targetY, height, bgi::kScreenHeight));
  NoteInput();
}

EM_BOOL WebMachine::OnMouseDown(int, const EmscriptenMouseEvent* event, void* self) {
  auto* machine = static_cast<WebMachine*>(self);
  machine->speaker_.Open();  // a click allows sound
  if (event->button != 0) return EM_TRUE;
  std::uint16_t buttons = static_cast<std::uint16_t>((event->buttons & 3) | 1);
  machine->DeliverMouse(mousedrv::kLeftPressed, buttons, event->targetX, event->targetY);
  return EM_TRUE;
}

EM_BOOL WebMachine::OnMouseUp(int, const EmscriptenMouseEvent* event, void* self) {
  auto* machine = static_cast<WebMachine*>(self);
  if (event->button != 2) return EM_TRUE;
  std::uint16_t buttons = static_cast<std::uint16_t>(event->buttons & 1);
  machine->DeliverMouse(mousedrv::kRightReleased, buttons, event->targetX, event->targetY);
  return EM_TRUE;
}

}  // namespace web
