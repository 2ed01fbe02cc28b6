/*
 * Limits how often the copy dialog's texts are written: Set copies the three strings and marks
 * them waiting, ShowWhenDue lets them through when the dialog is another one or the frame is over,
 * and ShowNow writes them and starts the next frame. Strings set while others wait simply replace
 * them.
 */
#include "setup/entry_texts.h"

#include <cstring>

#include "setup/bounded_text.h"
#include "setup/resource.h"

namespace {

void SetText(HWND dialog, int control, const char* text) {
  SendDlgItemMessage(dialog, control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

}  // namespace

int64_t EntryTexts::QueryClock() {
  static LARGE_INTEGER frequency = {};
  if (frequency.QuadPart == 0) QueryPerformanceFrequency(&frequency);
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  // Whole seconds and the remainder are scaled apart, because counter * 1000000 could overflow: at
  // 10,000,000 ticks a second, 25,000,005 ticks give 2,000,000 + 500,000 microseconds.
  return counter.QuadPart / frequency.QuadPart * 1000000 +
         counter.QuadPart % frequency.QuadPart * 1000000 / frequency.QuadPart;
}

void EntryTexts::Reset() {
  waiting_ = false;
  shownOn_ = nullptr;
}

void EntryTexts::Set(HWND dialog, const char* description, const char* source,
                     const char* destination) {
  CopyText(description_, sizeof description_, description);
  CopyText(source_, sizeof source_, source);
  CopyText(destination_, sizeof destination_, destination);
  waiting_ = true;
  ShowWhenDue(dialog);
}

void EntryTexts::ShowWhenDue(HWND dialog) {
  if (waiting_ && (shownOn_ != dialog || clock_() - shownAt_ >= kFrameMicroseconds)) {
    ShowNow(dialog);
  }
}

void EntryTexts::ShowNow(HWND dialog) {
  if (!waiting_) return;
  waiting_ = false;
  // Files of one description keep it shown.
  if (shownOn_ != dialog || strcmp(shownDescription_, description_) != 0) {
    SetText(dialog, IDC_DESCRIPTION, description_);
    CopyText(shownDescription_, sizeof shownDescription_, description_);
  }
  SetText(dialog, IDC_SOURCE, source_);
  SetText(dialog, IDC_DESTINATION, destination_);
  shownOn_ = dialog;
  shownAt_ = clock_();
}
