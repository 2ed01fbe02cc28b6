// Where the dialogs go and what the progress bar draws, on real windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "setup/copy_files.h"
#include "setup/dialogs.h"
#include "setup/resource.h"

namespace {

HWND Popup(int x, int y, int w, int h) {
  return CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, x, y, w, h, nullptr, nullptr,
                        GetModuleHandle(nullptr), nullptr);
}

TEST(CentreOverMain, TakesTheMiddlesOfBothWindowsAndKeepsTheSize) {
  // Odd sizes, so that centring by the middles differs from halving the difference of sizes.
  HWND main = Popup(11, 21, 640, 480);
  HWND dialog = Popup(0, 0, 201, 101);
  ASSERT_NE(main, nullptr);
  ASSERT_NE(dialog, nullptr);
  CentreOverMain(main, dialog);
  RECT r;
  GetWindowRect(dialog, &r);
  EXPECT_EQ(r.left, (11 + 651) / 2 - 201 / 2);
  EXPECT_EQ(r.top, (21 + 501) / 2 - 101 / 2);
  EXPECT_EQ(r.right - r.left, 201);
  EXPECT_EQ(r.bottom - r.top, 101);
  DestroyWindow(dialog);
  DestroyWindow(main);
}

INT_PTR CALLBACK QuietDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

void Pump() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

TEST(DrawProgress, FillsBlueToThreePixelsAPercentAndWhiteBeyond) {
  HWND dialog = CreateDialog(GetModuleHandle(nullptr), "dlg_InstallFiles", nullptr, QuietDialog);
  ASSERT_NE(dialog, nullptr);
  SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
  UpdateWindow(dialog);
  Pump();
  RECT place;
  GetWindowRect(GetDlgItem(dialog, IDC_BAR_PLACE), &place);
  POINT corner = {place.left, place.top};
  ScreenToClient(dialog, &corner);

  DrawProgress(dialog, 10);
  HDC dc = GetDC(dialog);
  const COLORREF blue = RGB(0, 0, 255);
  const COLORREF white = RGB(255, 255, 255);
  int x0 = corner.x;
  int y0 = corner.y;
  // Clear of the percentage, which is drawn from x0 + 130.
  EXPECT_EQ(GetPixel(dc, x0, y0), blue);
  EXPECT_EQ(GetPixel(dc, x0 + 29, y0 + 19), blue);
  EXPECT_NE(GetPixel(dc, x0 + 30, y0 + 10), blue) << "the filled part ends before x0 + 3p";
  EXPECT_EQ(GetPixel(dc, x0 + 31, y0), white);
  EXPECT_EQ(GetPixel(dc, x0 + 120, y0 + 19), white);
  EXPECT_NE(GetPixel(dc, x0 + 120, y0 + 20), white) << "20 pixels high";

  // The bar reaches past the client area at this font, so look inside it.
  DrawProgress(dialog, 100);
  EXPECT_EQ(GetPixel(dc, x0 + 250, y0 + 19), blue);
  EXPECT_EQ(GetPixel(dc, x0 + 100, y0 + 10), blue);
  ReleaseDC(dialog, dc);
  DestroyWindow(dialog);
}

// The pixels of a window's client area.
std::vector<COLORREF> Pixels(HDC dc, const RECT& r) {
  std::vector<COLORREF> pixels;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  }
  return pixels;
}

TEST(ProgressDialog, ALongPathKeepsItsStartAndItsFileNameWithTheMiddleElided) {
  HWND dialog = CreateDialog(GetModuleHandle(nullptr), "dlg_InstallFiles", nullptr, QuietDialog);
  ASSERT_NE(dialog, nullptr);
  SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
  const char path[] =
      "C:\\FIRST\\A LONG DIRECTORY NAME\\ANOTHER LONG DIRECTORY NAME\\R&D\\LASTFILE.DAT";
  for (int id : {IDC_SOURCE, IDC_DESTINATION}) {
    HWND line = GetDlgItem(dialog, id);
    SetWindowText(line, path);
    UpdateWindow(dialog);
    Pump();
    RECT r;
    GetClientRect(line, &r);
    HDC dc = GetDC(line);
    std::vector<COLORREF> shown = Pixels(dc, r);

    // What the user should see: the path on one line, cut in the middle, the ampersand as it is.
    HBRUSH face = GetSysColorBrush(COLOR_3DFACE);
    FillRect(dc, &r, face);
    HGDIOBJ font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(line, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    RECT text = r;
    DrawText(dc, path, -1, &text, DT_LEFT | DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_NOPREFIX);
    std::vector<COLORREF> wanted = Pixels(dc, r);
    SelectObject(dc, font);
    ReleaseDC(line, dc);
    COLORREF faceColour = GetSysColor(COLOR_3DFACE);
    EXPECT_GT(
        std::count_if(wanted.begin(), wanted.end(), [&](COLORREF c) { return c != faceColour; }),
        50)
        << "the text is drawn";
    EXPECT_TRUE(shown == wanted) << "control " << id;
  }
  DestroyWindow(dialog);
}

}  // namespace
