// The page around the game: the canvas, the pointer, the waits that yield to the browser,
// fullscreen and the text screen left at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/platform/machine.h"

namespace web {

// The changed rectangle of the 640 x 480 frame (one colour number a byte) onto the canvas,
// which keeps the rest as it was.
void ShowFrame(const std::uint8_t* colourNumbers, const bgi::FrameRect& changed);
// Called after every frame shown: what else describes the screen follows it.
void SetFrameShownListener(void (*listener)());
void ShowPointer(bool visible);
void ToggleFullscreen();

// Yields to the browser for ms; with wakeable, input ends the wait early (WakeWait).
void WaitMs(double ms, bool wakeable);
void WakeWait();

// Milliseconds since the page started, as fine as the browser gives.
double PageNowMs();
// The time of day in milliseconds since local midnight.
double LocalMsSinceMidnight();

// What a test may watch: whether the game waits for input, and the frames shown.
void ReportWaiting(bool waiting);

// The canvas's size on the page in CSS pixels.
void CanvasCssSize(double& width, double& height);

// The screen readers' text of the screen, one line each, hidden from sight: a line taken
// away, a line put in before the one at index (or last).
void RemoveTableLine(int index);
void InsertTableLine(int index, const std::string& text);
// The keys, as the accessible description of the element that takes them.
void DescribeKeys(const std::string& text);

// Replaces the canvas with the text screen (already HTML) and the note to reload.
void ShowEndScreen(const std::string& html);

// Never returns, and costs nothing while it waits.
[[noreturn]] void WaitForever();

}  // namespace web
