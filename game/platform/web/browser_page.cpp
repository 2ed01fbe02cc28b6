#include "game/platform/web/browser_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/platform/graphics.h"

// clang-format off
EM_JS(void, cardovan_show_rgba, (const std::uint8_t* rgba, int x, int y, int width, int height), {
  const canvas = document.getElementById('screen');
  if (!canvas.cardovanContext) canvas.cardovanContext = canvas.getContext('2d', {alpha: false});
  const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  canvas.cardovanContext.putImageData(new ImageData(pixels, width, height), x, y);
  // The first frame takes the loading line's place.
  if (window.cardovan.frames++ === 0) {
    canvas.classList.remove('loading');
    document.getElementById('loading').hidden = true;
  }
});

// One element per line, rewritten only when its text changes, so that a screen reader
// announces what changed and nothing else.
EM_JS(void, cardovan_show_table_line, (int index, const char* text), {
  const view = document.getElementById('table-text');
  while (view.children.length <= index) view.appendChild(document.createElement('p'));
  const line = view.children[index];
  const value = UTF8ToString(text);
  if (line.textContent !== value) line.textContent = value;
});

EM_JS(void, cardovan_trim_table_lines, (int count), {
  const view = document.getElementById('table-text');
  while (view.children.length > count) view.removeChild(view.lastChild);
});

EM_JS(void, cardovan_show_pointer, (int visible), {
  document.getElementById('screen').style.cursor = visible ? 'default' : 'none';
});

EM_JS(void, cardovan_toggle_fullscreen, (), {
  try {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function() {});
    }
  } catch (e) {
  }
});

EM_ASYNC_JS(void, cardovan_wait, (double ms, int wakeable), {
  await new Promise(function(resume) {
    let timer = 0;
    const done = function() {
      clearTimeout(timer);
      if (window.cardovan.wake === done) window.cardovan.wake = null;
      resume();
    };
    timer = setTimeout(done, ms);
    if (wakeable) window.cardovan.wake = done;
  });
});

EM_JS(void, cardovan_wake, (), {
  if (window.cardovan.wake) window.cardovan.wake();
});

EM_JS(double, cardovan_local_ms_since_midnight, (), {
  const now = new Date();
  return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 +
         now.getMilliseconds();
});

EM_JS(void, cardovan_report_waiting, (int waiting), {
  window.cardovan.waiting = !!waiting;
  if (waiting && !window.cardovan.firstWaitMs) window.cardovan.firstWaitMs = performance.now();
});

EM_JS(void, cardovan_show_end, (const char* html), {
  document.getElementById('screen').hidden = true;
  document.getElementById('table-text').hidden = true;
  const end = document.getElementById('ended');
  document.getElementById('text-screen').innerHTML = UTF8ToString(html);
  end.hidden = false;
  document.getElementById('play-again').focus();
  window.cardovan.ended = true;
  window.cardovan.waiting = false;
});

EM_ASYNC_JS(void, cardovan_wait_forever, (), {
  await new Promise(function() {});
});
// clang-format on

namespace web {
namespace {

void (*frameShownListener)() = nullptr;

}  // namespace

void ShowFrame(const std::uint8_t* colourNumbers, const bgi::FrameRect& changed) {
  static std::vector<std::uint8_t> rgba(static_cast<std::size_t>(bgi::kScreenWidth) *
                                        bgi::kScreenHeight * 4);
  if (!changed.Empty()) {
    std::uint8_t* out = rgba.data();
    for (int y = changed.y; y < changed.y + changed.h; ++y) {
      const std::uint8_t* row = colourNumbers + static_cast<std::size_t>(y) * bgi::kScreenWidth;
      for (int x = changed.x; x < changed.x + changed.w; ++x, out += 4) {
        std::uint32_t colour = bgi::kPalette[row[x] & 0x0F];
        out[0] = static_cast<std::uint8_t>(colour >> 16);
        out[1] = static_cast<std::uint8_t>(colour >> 8);
        out[2] = static_cast<std::uint8_t>(colour);
        out[3] = 0xFF;
      }
    }
    cardovan_show_rgba(rgba.data(), changed.x, changed.y, changed.w, changed.h);
  }
  if (frameShownListener) frameShownListener();
}

void SetFrameShownListener(void (*listener)()) { frameShownListener = listener; }

void ShowTableText(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    cardovan_show_table_line(static_cast<int>(i), lines[i].c_str());
  }
  cardovan_trim_table_lines(static_cast<int>(lines.size()));
}

void ShowPointer(bool visible) { cardovan_show_pointer(visible ? 1 : 0); }
void ToggleFullscreen() { cardovan_toggle_fullscreen(); }
void WaitMs(double ms, bool wakeable) { cardovan_wait(ms, wakeable ? 1 : 0); }
void WakeWait() { cardovan_wake(); }
double PageNowMs() { return emscripten_get_now(); }
double LocalMsSinceMidnight() { return cardovan_local_ms_since_midnight(); }
void ReportWaiting(bool waiting) { cardovan_report_waiting(waiting ? 1 : 0); }

void CanvasCssSize(double& width, double& height) {
  if (emscripten_get_element_css_size("#screen", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) {
    width = bgi::kScreenWidth;
    height = bgi::kScreenHeight;
  }
}

void ShowEndScreen(const std::string& html) { cardovan_show_end(html.c_str()); }

void WaitForever() {
  while (true) cardovan_wait_forever();
}

}  // namespace web
