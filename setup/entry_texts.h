// The progress dialog's texts of the file being copied: its description, where from, where to.
#pragma once

#include <windows.h>

#include <cstdint>

#include "setup/setup_state.h"

// Setting a static control's text repaints it at once, which under Wine costs more than
// copying a small file, and a name replaced a millisecond later is never seen. So the texts
// change at most once a frame of a 60 Hz screen, and the dialog shows the file being copied
// within a frame of its start: the first file at once, and then every file that lasts a frame.
class EntryTexts {
 public:
  // Microseconds from any fixed start.
  using Clock = int64_t (*)();
  static constexpr int64_t kFrameMicroseconds = 16667;

  explicit EntryTexts(Clock clock = QueryClock) : clock_(clock) {}

  // The dialog was made anew: what it shows is not known, so the next entry is shown at once.
  // (A dialog other than the one last shown on counts as new too.)
  void Reset();
  // The entry now being copied: shown at once unless the texts changed less than a frame ago.
  void Set(HWND dialog, const char* description, const char* source, const char* destination);
  // Between blocks: shows a waiting entry once a frame has passed since the last change.
  void ShowWhenDue(HWND dialog);
  // Shows a waiting entry now: before a message box about it, or a message is dispatched.
  void ShowNow(HWND dialog);

  bool waiting() const { return waiting_; }

 private:
  static int64_t QueryClock();

  Clock clock_;
  bool waiting_ = false;
  HWND shownOn_ = nullptr;
  int64_t shownAt_ = 0;
  char description_[kDescriptionRoom] = "";
  char source_[kFilePathRoom] = "";
  char destination_[kFilePathRoom] = "";
  char shownDescription_[kDescriptionRoom] = "";
};
