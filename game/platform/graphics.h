// BGI-style graphics on a 640 x 480, 16-colour framebuffer. Shared by every backend,
// so every backend shows the same pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/platform/palette.h"

namespace bgi {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

enum Colour : int {
  Black = 0,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGray,
  DarkGray,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White
};

// The game draws only DefaultFont and SmallFont; the other stroked fonts are drawn with the
// small font's strokes, scaled the same way.
enum Font : int {
  DefaultFont = 0,
  TriplexFont = 1,
  SmallFont = 2,
  SansSerifFont = 3,
  GothicFont = 4
};
constexpr int HorizDir = 0;
constexpr int VertDir = 1;    // stored only: text is always drawn horizontally
constexpr int EmptyFill = 0;  // Bar fills in the background colour
constexpr int SolidFill = 1;  // Bar fills in the fill colour (every other pattern too)
constexpr int NormalPut = 0;
constexpr int XORPut = 1;
constexpr int OrPut = 2;
constexpr int AndPut = 3;
constexpr int NotPut = 4;
constexpr int VGA = 9;
constexpr int VGAHi = 2;
constexpr int LeftText = 0;
constexpr int TopText = 2;

enum GraphError : int {
  grOk = 0,
  grNoInitGraph = -1,
  grNotDetected = -2,
  grFileNotFound = -3,
  grInvalidDriver = -4,
  grNoLoadMem = -5,
  grFontNotFound = -8,
  grNoFontMem = -9,
  grInvalidMode = -10,
  grError = -11,
  grIOerror = -12,
  grInvalidFont = -13,
  grInvalidFontNum = -14,
};

struct TextSettings {
  int font = DefaultFont;
  int direction = HorizDir;
  int charSize = 1;
  int horiz = LeftText;
  int vert = TopText;
};

// A font or driver image linked into the program, known by its registration name.
struct LinkedImage {
  const char* name;
};
extern const LinkedImage gothicFont, sansSerifFont, smallFont, triplexFont;
extern const LinkedImage attDriver, cgaDriver, egavgaDriver, hercDriver, pc3270Driver;

// Returns the font or driver number, or a negative GraphError (also left in GraphResult).
int RegisterBGIfont(const LinkedImage& font);
int RegisterBGIdriver(const LinkedImage& driver);

int GraphResult();  // the last error code; reading it resets it to grOk
std::string GraphErrorMsg(int code);

// Driver VGA (or 0, detect) and mode VGAHi; anything else leaves the error in driver and
// GraphResult. Resets every setting, clears the screen to colour 0.
void InitGraph(int& driver, int& mode, const char* path);
void CloseGraph();
void RestoreCrtMode();
bool GraphicsActive();  // between InitGraph and CloseGraph / RestoreCrtMode

void SetColor(int colour);
int GetColor();
void SetBkColor(int colour);
int GetBkColor();
void SetFillStyle(int pattern, int colour);

void Bar(int x1, int y1, int x2, int y2);  // both corners included, no outline
void MoveTo(int x, int y);
void LineTo(int x, int y);                  // moves the current point
void Line(int x1, int y1, int x2, int y2);  // leaves the current point
void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);  // 0 outside the screen

void SetTextStyle(int font, int direction, int charSize);
void GetTextSettings(TextSettings& settings);
void OutTextXY(int x, int y, std::string_view text);  // at most 255 characters are drawn
// Pixel extent of a text in the current style (the stroked fonts: 6 per character at
// size 4; the bitmap font: 8 per character at size 1).
int TextWidth(std::string_view text);

// Bytes of a saved image of the rectangle, corners inclusive: 6 + 4 * ceil(w / 8) * h.
std::uint32_t ImageSize(int x1, int y1, int x2, int y2);
// Image layout: uint16 width-1, uint16 height-1 (little endian), then per row the
// planes intensity, red, green, blue of ceil(w / 8) bytes each (leftmost pixel in the
// most significant bit), then two bytes of padding.
void GetImage(int x1, int y1, int x2, int y2, void* bitmap);
void PutImage(int x, int y, const void* bitmap, int op);

// Backends read the frame through machine.h.

}  // namespace bgi
