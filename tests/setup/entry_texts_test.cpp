/*
 * Drives EntryTexts with a clock set by hand and reads the three texts back from a real dialog.
 * Set shows a file at once when a frame has passed since the last change; otherwise the texts wait
 * until ShowWhenDue finds the frame over or ShowNow is called. The fixture makes a new dialog and
 * a new EntryTexts for each test and puts the shared clock back to its start.
 */
#include "setup/entry_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "setup/resource.h"

namespace {

// In microseconds, like kFrame. It is a global because FakeClock takes no argument through which a
// test could hand it the time.
int64_t fakeNow = 0;
int64_t FakeClock() { return fakeNow; }

INT_PTR CALLBACK QuietDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

std::string TextOf(HWND dialog, int control) {
  char text[256];
  GetDlgItemText(dialog, control, text, sizeof text);
  return text;
}

class EntryTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog_ = CreateDialog(GetModuleHandle(nullptr), "dlg_InstallFiles", nullptr, QuietDialog);
    ASSERT_NE(dialog_, nullptr);
    fakeNow = 1000000;
  }
  void TearDown() override { DestroyWindow(dialog_); }

  // The three texts the dialog shows.
  std::string Shown() const {
    return TextOf(dialog_, IDC_DESCRIPTION) + "|" + TextOf(dialog_, IDC_SOURCE) + "|" +
           TextOf(dialog_, IDC_DESTINATION);
  }

  HWND dialog_ = nullptr;
  EntryTexts texts_{FakeClock};
};

constexpr int64_t kFrame = EntryTexts::kFrameMicroseconds;

TEST_F(EntryTextsTest, TheFirstFileIsShownAtOnceAndTheNextWithinAFrame) {
  texts_.Set(dialog_, "Game", "A:\\GAME.EX_", "C:\\G\\GAME.EXE");
  EXPECT_EQ(Shown(), "Game|A:\\GAME.EX_|C:\\G\\GAME.EXE");

  // Files that follow within a frame wait; the latest is shown once the frame has passed.
  fakeNow += 1000;
  texts_.Set(dialog_, "Data", "A:\\ONE.DAT", "C:\\G\\ONE.DAT");
  fakeNow += 1000;
  texts_.Set(dialog_, "Data", "A:\\TWO.DAT", "C:\\G\\TWO.DAT");
  texts_.ShowWhenDue(dialog_);
  EXPECT_EQ(Shown(), "Game|A:\\GAME.EX_|C:\\G\\GAME.EXE");
  EXPECT_TRUE(texts_.waiting());
  // 2000 microseconds have gone by since the first file was shown, so this step reaches kFrame -
  // 1, which is still too early. One more makes exactly kFrame, which is due.
  fakeNow += kFrame - 2000 - 1;
  texts_.ShowWhenDue(dialog_);
  EXPECT_TRUE(texts_.waiting());
  fakeNow += 1;
  texts_.ShowWhenDue(dialog_);
  EXPECT_EQ(Shown(), "Data|A:\\TWO.DAT|C:\\G\\TWO.DAT");
  EXPECT_FALSE(texts_.waiting());

  // A file that starts a frame or more after the last change is shown at once.
  fakeNow += kFrame;
  texts_.Set(dialog_, "Data", "A:\\SIX.DAT", "C:\\G\\SIX.DAT");
  EXPECT_EQ(Shown(), "Data|A:\\SIX.DAT|C:\\G\\SIX.DAT");
}

TEST_F(EntryTextsTest, ShowNowShowsAWaitingFileWhateverTheTime) {
  texts_.Set(dialog_, "Game", "A:\\GAME.EX_", "C:\\G\\GAME.EXE");
  // The clock has not moved since the first Set, so this file waits.
  texts_.Set(dialog_, "Read-me", "A:\\README.TXT", "C:\\G\\README.TXT");
  texts_.ShowNow(dialog_);
  EXPECT_EQ(Shown(), "Read-me|A:\\README.TXT|C:\\G\\README.TXT");
}

TEST_F(EntryTextsTest, ANewDialogIsGivenEveryTextAtOnce) {
  texts_.Set(dialog_, "Game", "A:\\GAME.EX_", "C:\\G\\GAME.EXE");
  // The clock stands still in this test, so the change of window, not the time, is what makes the
  // next Set show its texts at once.
  HWND second = CreateDialog(GetModuleHandle(nullptr), "dlg_InstallFiles", nullptr, QuietDialog);
  ASSERT_NE(second, nullptr);
  // The same description too, which the new dialog does not show yet.
  texts_.Set(second, "Game", "A:\\MORE.EX_", "C:\\G\\MORE.EXE");
  EXPECT_EQ(TextOf(second, IDC_DESCRIPTION), "Game");
  EXPECT_EQ(TextOf(second, IDC_DESTINATION), "C:\\G\\MORE.EXE");
  DestroyWindow(second);

  // The description is blanked behind the object's back and then set to the value it had last. If
  // Reset did not make it forget that value, a Set that skips unchanged texts would leave the line
  // empty.
  texts_.Reset();
  SetDlgItemText(dialog_, IDC_DESCRIPTION, "");
  texts_.Set(dialog_, "Game", "A:\\GAME.EX_", "C:\\G\\GAME.EXE");
  EXPECT_EQ(Shown(), "Game|A:\\GAME.EX_|C:\\G\\GAME.EXE");
}

}  // namespace
