/*
 * Turns the game's screen of colour numbers into canvas pixels and carries text, pointer, waiting
 * and end-screen requests to the page's elements. The functions in namespace web hand their
 * arguments to JavaScript bodies, several of which share window.cardovan, an object the page must
 * have created beforehand. Waits suspend the C++ stack while the browser goes on handling events,
 * so an event handler can end a wakeable one through WakeWait.
 */
#include "game/platform/web/browser_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <array>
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
    // The page must start frames at 0: the old value is compared, so a missing count would never
    // match and the loading line would stay.
    canvas.classList.remove('loading');
    document.getElementById('loading').hidden = true;
    // The keys go to the game from the start, screen reader or not.
    if (document.activeElement === document.body || !document.activeElement) canvas.focus();
  }
});

// One element per line; a line that changes is a new element in its place and the others
// stay as they are, so that a screen reader announces what changed and nothing else.
EM_JS(void, cardovan_remove_table_line, (int index), {
  const view = document.getElementById('table-text');
  if (index < view.children.length) view.removeChild(view.children[index]);
});

// An index at or past the end finds no child, and the null then makes insertBefore append: with 3
// lines, index 3 adds a fourth. As textContent, markup in the text shows literally.
EM_JS(void, cardovan_insert_table_line, (int index, const char* text), {
  const view = document.getElementById('table-text');
  const line = document.createElement('p');
  line.textContent = UTF8ToString(text);
  view.insertBefore(line, view.children[index] || null);
});

EM_JS(void, cardovan_describe_keys, (const char* text), {
  document.getElementById('table-keys').textContent = UTF8ToString(text);
});

EM_JS(void, cardovan_show_pointer, (int visible), {
  document.getElementById('screen').style.cursor = visible ? 'default' : 'none';
});

EM_JS(void, cardovan_toggle_fullscreen, (), {
  try {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      // A refusal, as without a user's gesture, arrives as a rejected promise, which the
      // surrounding try does not see.
      document.documentElement.requestFullscreen().catch(function() {});
    }
  } catch (e) {
  }
});

EM_ASYNC_JS(void, cardovan_wait, (double ms, int wakeable), {
  await new Promise(function(resume) {
    let timer = 0;
    // Timer and wake both end here. The wake slot is cleared only if it still holds this wait's
    // own function, so that a newer wait keeps its entry.
    const done = function() {
      clearTimeout(timer);
      if (window.cardovan.wake === done) window.cardovan.wake = null;
      resume();
    };
    timer = setTimeout(done, ms);
    if (wakeable) window.cardovan.wake = done;
  });
});

// A wake with no wakeable wait pending is not remembered: the next wait still runs its full time.
EM_JS(void, cardovan_wake, (), {
  if (window.cardovan.wake) window.cardovan.wake();
});

// Taken from the wall clock's fields, so it falls back to 0 at midnight: 01:02:03.004 gives
// 3723004.
EM_JS(double, cardovan_local_ms_since_midnight, (), {
  const now = new Date();
  return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 +
         now.getMilliseconds();
});

EM_JS(void, cardovan_report_waiting, (int waiting), {
  window.cardovan.waiting = !!waiting;
  if (waiting && !window.cardovan.firstWaitMs) window.cardovan.firstWaitMs = performance.now();
});

// The string is parsed as markup, so a literal < must arrive escaped.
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
  // Static, so that no 1.2 MB is allocated and cleared before the first frame; each pixel
  // is one 32-bit store of its colour as the canvas takes it (RGBA bytes, little-endian).
  static std::uint32_t rgba[bgi::kScreenWidth * bgi::kScreenHeight];
  // Swaps red and blue and sets full alpha: palette entry 0xAA5500 becomes 0xFF0055AA, which lies
  // in memory as AA 55 00 FF.
  static constexpr auto kCanvasColours = [] {
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t n = 0; n < colours.size(); ++n) {
      std::uint32_t rgb = bgi::kPalette[n];
      colours[n] = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
    }
    return colours;
  }();
  // Only the changed rectangle, row by row: the canvas keeps the rest.
  if (!changed.Empty()) {
    // The rectangle is packed from the buffer's start without gaps, as ImageData expects: for 10
    // by 2 pixels at (5, 3), out[10] is column 5 of row 4. Nothing is clipped, so the rectangle
    // must lie within the screen.
    std::uint32_t* out = rgba;
    for (int y = changed.y; y < changed.y + changed.h; ++y) {
      const std::uint8_t* row = colourNumbers + static_cast<std::size_t>(y) * bgi::kScreenWidth;
      for (int x = changed.x; x < changed.x + changed.w; ++x)
        *out++ = kCanvasColours[row[x] & 0x0F];
    }
    // putImageData copies the pixels before this returns, so the next frame may overwrite the
    // static buffer.
    cardovan_show_rgba(reinterpret_cast<const std::uint8_t*>(rgba), changed.x, changed.y, changed.w,
                       changed.h);
  }
  // Called even when nothing changed and no pixel was sent.
  if (frameShownListener) frameShownListener();
}

void SetFrameShownListener(void (*listener)()) { frameShownListener = listener; }

void RemoveTableLine(int index) { cardovan_remove_table_line(index); }
void InsertTableLine(int index, const std::string& text) {
  cardovan_insert_table_line(index, text.c_str());
}
void DescribeKeys(const std::string& text) { cardovan_describe_keys(text.c_str()); }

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

// The promise never resolves, so the caller's later code and destructors do not run, while the
// page stays responsive.
void WaitForever() {
  while (true) cardovan_wait_forever();
}

}  // namespace web
