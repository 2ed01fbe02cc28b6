// The BGI-style drawing layer: one 640 x 480 framebuffer of colour numbers that every
// backend shows as it is.
#include "game/platform/graphics.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/platform/bgi_image.h"
#include "game/platform/fonts.h"
#include "game/platform/machine.h"
#include "game/platform/testing.h"

namespace bgi {

// The extern declarations in graphics.h give these constants external linkage. Registration
// compares the name text, not the object's address.
const LinkedImage gothicFont{"Gothic"}, sansSerifFont{"SansSerif"}, smallFont{"Small"},
    triplexFont{"Triplex"};
const LinkedImage attDriver{"AT&T"}, cgaDriver{"CGA"}, egavgaDriver{"EGAVGA"}, hercDriver{"HERC"},
    pc3270Driver{"PC3270"};

namespace {

// OutTextXY and TextWidth both cut at this length, so a measured width matches what is drawn.
constexpr int kMaxText = 255;
// Coordinates are 16-bit on a 16-bit DOS machine; keeping them in that range keeps every
// product below in 64 bits and every loop short, whatever a caller passes.
constexpr int kCoordMin = -32768;
constexpr int kCoordMax = 32767;

// One byte per pixel, row after row: pixel (x, y) is at y * 640 + x.
std::array<std::uint8_t, kScreenWidth * kScreenHeight> frame{};
// Drawing calls raise this even when clipping leaves no pixel written, so a new value means the
// frame may have changed, not that it did.
std::uint64_t frameVersion = 0;
// The bounding box, corners inclusive, of the pixels written since the backend last took it;
// empty when left > right. The whole screen at load: nothing has been shown yet.
struct Box {
  int left = 0, top = 0, right = kScreenWidth - 1, bottom = kScreenHeight - 1;
};
Box changed;

// Pixels from (left, top) to (right, bottom), on the screen, were written.
void Touch(int left, int top, int right, int bottom) {
  // An empty box must be replaced, not widened: its corners (1, 1) and (0, 0) would otherwise
  // enter the min and max below and stretch the result to the top left of the screen.
  if (changed.left > changed.right) {
    changed = {left, top, right, bottom};
    return;
  }
  changed.left = std::min(changed.left, left);
  changed.top = std::min(changed.top, top);
  changed.right = std::max(changed.right, right);
  changed.bottom = std::max(changed.bottom, bottom);
}
void TouchAll() { Touch(0, 0, kScreenWidth - 1, kScreenHeight - 1); }

// Everything that assigning State{} puts back to its default. The frame, its version and the
// changed box live outside, so the version keeps rising across a reset.
struct State {
  int colour = White;
  int bkColour = Black;
  int fillPattern = SolidFill;
  int fillColour = White;
  int x = 0;
  int y = 0;
  TextSettings text{};
  int result = grOk;
  bool active = false;
};
State state;
// Name of the image whose registration is made to fail; empty when none is.
std::string failingName;

int Clamp(int v) { return std::clamp(v, kCoordMin, kCoordMax); }
// Keeps the low four bits, so 17 becomes 1 and -1 becomes 15.
std::uint8_t Mask(int colour) { return static_cast<std::uint8_t>(colour & 15); }
bool OnScreen(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }

// Leaves frameVersion alone; the public drawing calls raise it, so it need not go up for every
// pixel.
void Plot(int x, int y, std::uint8_t colour) {
  if (!OnScreen(x, y)) return;
  frame[static_cast<std::size_t>(y) * kScreenWidth + x] = colour;
  Touch(x, y, x, y);
}

// A Bresenham line with both end points, clipped pixel by pixel. Only the steps whose
// major coordinate lies on the screen are visited, each placed by the closed form of the
// same rounding, so a clipped line shows exactly the pixels of the unclipped one.
void DrawLine(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  x1 = Clamp(x1), y1 = Clamp(y1), x2 = Clamp(x2), y2 = Clamp(y2);
  const std::int64_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
  // The line takes one step per pixel along its longer axis, the major one; at exactly 45 degrees
  // that is x.
  const bool xMajor = dx >= dy;
  const std::int64_t steps = xMajor ? dx : dy, minorSpan = xMajor ? dy : dx;
  const int major0 = xMajor ? x1 : y1, minor0 = xMajor ? y1 : x1;
  const int majorStep = xMajor ? sx : sy, minorStep = xMajor ? sy : sx;
  const int majorLimit = xMajor ? kScreenWidth : kScreenHeight;
  // Steps i with 0 <= major0 + majorStep * i < majorLimit.
  std::int64_t first, last;
  if (majorStep > 0) {
    // Going up from major0 = -5, the first visited step is 5, which lands on coordinate 0; the
    // last is at most 644, which lands on 639 when the limit is 640.
    first = std::max<std::int64_t>(0, -static_cast<std::int64_t>(major0));
    last = std::min<std::int64_t>(steps, majorLimit - 1 - static_cast<std::int64_t>(major0));
  } else {
    // Going down from 700 with a limit of 640, step 61 lands on 639. Step major0 lands on 0, so a
    // negative major0 leaves last below first and nothing is drawn.
    first = std::max<std::int64_t>(0, static_cast<std::int64_t>(major0) - (majorLimit - 1));
    last = std::min<std::int64_t>(steps, major0);
  }
  for (std::int64_t i = first; i <= last; ++i) {
    // This is i * minorSpan / steps rounded to the nearest whole number, halves away from the
    // start point. From (0, 0) to (4, 1) the offsets are 0, 0, 1, 1, 1; drawn the other way, the
    // middle pixel gets y = 0 instead. With steps at 0 both ends coincide, and the guard avoids
    // dividing by zero.
    std::int64_t offset = steps == 0 ? 0 : (2 * i * minorSpan + steps) / (2 * steps);
    int major = major0 + majorStep * static_cast<int>(i);
    int minor = minor0 + minorStep * static_cast<int>(offset);
    if (xMajor) {
      Plot(major, minor, colour);
    } else {
      Plot(minor, major, colour);
    }
  }
  ++frameVersion;
}

void FillRect(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  // The corners may come in either order. A rectangle wholly off the screen ends with left > right
  // or top > bottom: x from 700 to 800 gives left 700 and right 639, and the loops do nothing.
  int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), kScreenWidth - 1);
  int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x)
      frame[static_cast<std::size_t>(y) * kScreenWidth + x] = colour;
  }
  // Touch expects corners in order and on the screen; an inverted rectangle would widen the
  // changed box over pixels nobody wrote.
  if (left <= right && top <= bottom) Touch(left, top, right, bottom);
  ++frameVersion;
}

int CharSize() { return std::clamp(state.text.charSize, 1, 10); }
bool Stroked() { return state.text.font != DefaultFont; }

// Each set bit becomes a block of size x size pixels. Clear bits write nothing, so the background
// shows through between the strokes.
void DrawBitmapChar(int x, int y, unsigned char c, int size, std::uint8_t colour) {
  const std::uint8_t* rows = fonts::BitmapGlyph(c);
  for (int r = 0; r < fonts::kBitmapSize; ++r) {
    for (int col = 0; col < fonts::kBitmapSize; ++col) {
      if ((rows[r] & (0x80 >> col)) == 0) continue;
      for (int dy = 0; dy < size; ++dy) {
        for (int dx = 0; dx < size; ++dx) Plot(x + col * size + dx, y + r * size + dy, colour);
      }
    }
  }
}

// Grid units to pixels at the current size (one unit per pixel at the design size).
int Scale(int units, int size) {
  // Computes units * size / 4 rounded to the nearest pixel, halves up: 6 units at size 5 are 7.5
  // pixels, and (60 + 4) / 8 gives 8.
  return (units * size * 2 + fonts::kStrokeDesignSize) / (2 * fonts::kStrokeDesignSize);
}

// Walks the stroke text with a pen. For "00 04/22" it plots (0, 0), joins it to (0, 4), lifts the
// pen at the slash and plots (2, 2) as a dot. A blank only separates points and leaves the pen
// down.
void DrawStrokeChar(int x, int y, unsigned char c, int size, std::uint8_t colour) {
  std::string_view strokes = fonts::StrokeGlyph(c);
  bool penDown = false;
  int px = 0, py = 0;
  for (std::size_t i = 0; i < strokes.size();) {
    char ch = strokes[i];
    if (ch == '/') {
      penDown = false;
      ++i;
    } else if (ch == ' ') {
      ++i;
    } else if (i + 1 < strokes.size() && ch >= '0' && ch <= '9' && strokes[i + 1] >= '0' &&
               strokes[i + 1] <= '9') {
      int nx = x + Scale(ch - '0', size), ny = y + Scale(strokes[i + 1] - '0', size);
      if (penDown) {
        DrawLine(px, py, nx, ny, colour);
      } else {
        Plot(nx, ny, colour);  // a lone point is a dot
      }
      px = nx, py = ny, penDown = true;
      i += 2;
    } else {
      ++i;  // not part of the notation; the font's own test keeps this from happening
    }
  }
}

// Pixels from one character to the next, the same for every character of a font. OutTextXY and
// TextWidth share it, so they agree.
int Advance() {
  return Stroked() ? Scale(fonts::kStrokeAdvance, CharSize()) : fonts::kBitmapSize * CharSize();
}

// Holds one code: a later error replaces an earlier one that was not yet read. A successful
// registration leaves it as it was.
void SetResult(int code) { state.result = code; }

// names and numbers run in parallel: the number at the index of the matching name is returned. A
// null name counts as empty and matches no entry.
int RegisterImage(const LinkedImage& image, const char* const* names, const int* numbers, int count,
                  int invalid) {
  const char* name = image.name == nullptr ? "" : image.name;
  for (int i = 0; i < count; ++i) {
    if (std::strcmp(name, names[i]) != 0) continue;
    // Leaves the loop so that the forced failure ends on the same error path as an unknown name.
    if (!failingName.empty() && failingName == name) break;
    return numbers[i];
  }
  SetResult(invalid);
  return invalid;
}

}  // namespace

int RegisterBGIfont(const LinkedImage& font) {
  static const char* const kNames[] = {"Gothic", "SansSerif", "Small", "Triplex"};
  // Must keep the order of kNames, and the count passed below must match both arrays.
  static const int kNumbers[] = {GothicFont, SansSerifFont, SmallFont, TriplexFont};
  return RegisterImage(font, kNames, kNumbers, 4, grInvalidFont);
}

int RegisterBGIdriver(const LinkedImage& driver) {
  static const char* const kNames[] = {"AT&T", "CGA", "EGAVGA", "HERC", "PC3270"};
  static const int kNumbers[] = {8, 1, VGA, 7, 10};
  return RegisterImage(driver, kNames, kNumbers, 5, grInvalidDriver);
}

void SetFailingRegistration(std::string name) { failingName = std::move(name); }

int GraphResult() {
  int code = state.result;
  state.result = grOk;
  return code;
}

std::string GraphErrorMsg(int code) {
  switch (code) {
    case grOk:
      return "No error";
    case grNoInitGraph:
      return "Graphics not initialized (use InitGraph)";
    case grNotDetected:
      return "Graphics hardware not detected";
    case grFileNotFound:
      return "Device driver file not found";
    case grInvalidDriver:
      return "Invalid device driver file";
    case grNoLoadMem:
      return "Not enough memory to load driver";
    // GraphError has no names for -6 and -7, hence the bare numbers.
    case -6:
      return "Out of memory in scan fill";
    case -7:
      return "Out of memory in flood fill";
    case grFontNotFound:
      return "Font file not found";
    case grNoFontMem:
      return "Not enough memory to load font";
    case grInvalidMode:
      return "Invalid graphics mode for selected driver";
    case grError:
      return "Graphics error";
    case grIOerror:
      return "Graphics I/O error";
    case grInvalidFont:
      return "Invalid font file";
    case grInvalidFontNum:
      return "Invalid font number";
    default:
      return "Graphics error (" + std::to_string(code) + ")";
  }
}

void InitGraph(int& driver, int& mode, const char*) {
  // With driver 0, whatever mode the caller passed is overwritten.
  if (driver == 0) driver = VGA, mode = VGAHi;  // detection finds the VGA
  if (driver != VGA) {
    // A refused call returns before the reset below, so settings, pixels and an already active
    // screen stay as they were.
    SetResult(grInvalidDriver);
    driver = grInvalidDriver;
    return;
  }
  if (mode != VGAHi) {
    SetResult(grInvalidMode);
    driver = grInvalidMode;
    return;
  }
  // This also drops an error that GraphResult has not yet reported.
  state = State{};
  state.active = true;
  frame.fill(0);
  // Filling the frame directly bypasses Plot, so the changed box has to be widened by hand.
  TouchAll();
  ++frameVersion;
}

// Only the flag drops; pixels and settings stay until the next InitGraph or ResetGraphics.
void CloseGraph() { state.active = false; }
void RestoreCrtMode() { state.active = false; }
bool GraphicsActive() { return state.active; }

void SetColor(int colour) { state.colour = Mask(colour); }
int GetColor() { return state.colour; }
// Recolours nothing already drawn; the value is used by Bar with EmptyFill.
void SetBkColor(int colour) { state.bkColour = Mask(colour); }
int GetBkColor() { return state.bkColour; }
void SetFillStyle(int pattern, int colour) {
  state.fillPattern = pattern;
  state.fillColour = Mask(colour);
}

void Bar(int x1, int y1, int x2, int y2) {
  FillRect(Clamp(x1), Clamp(y1), Clamp(x2), Clamp(y2),
           state.fillPattern == EmptyFill ? Mask(state.bkColour) : Mask(state.fillColour));
}

void MoveTo(int x, int y) { state.x = Clamp(x), state.y = Clamp(y); }

void LineTo(int x, int y) {
  // DrawLine clamps the end point just as MoveTo does, so the next LineTo starts exactly where
  // this line ended.
  DrawLine(state.x, state.y, x, y, Mask(state.colour));
  MoveTo(x, y);
}

void Line(int x1, int y1, int x2, int y2) { DrawLine(x1, y1, x2, y2, Mask(state.colour)); }

void PutPixel(int x, int y, int colour) {
  Plot(x, y, Mask(colour));
  ++frameVersion;
}

int GetPixel(int x, int y) {
  return OnScreen(x, y) ? frame[static_cast<std::size_t>(y) * kScreenWidth + x] : 0;
}

void SetTextStyle(int font, int direction, int charSize) {
  // A bad font number is reported, yet the call still takes effect: the bitmap font is chosen and
  // direction and size are stored.
  if (font < DefaultFont || font > GothicFont) {
    SetResult(grInvalidFontNum);
    font = DefaultFont;
  }
  state.text.font = font;
  state.text.direction = direction == VertDir ? VertDir : HorizDir;
  state.text.charSize = std::clamp(charSize, 1, 10);
}

void GetTextSettings(TextSettings& settings) { settings = state.text; }

// (x, y) is the top left corner of the first character; the stored direction and alignment are not
// consulted, and the current point does not move.
void OutTextXY(int x, int y, std::string_view text) {
  text = text.substr(0, std::min<std::size_t>(text.size(), kMaxText));
  const int size = CharSize(), advance = Advance();
  const std::uint8_t colour = Mask(state.colour);
  int cx = Clamp(x);
  y = Clamp(y);
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    // Characters wholly off the left or right are skipped but still advance cx, so a text that
    // starts left of the screen enters it at the right place.
    if (cx < kScreenWidth && cx > -advance * 2) {
      if (Stroked()) {
        DrawStrokeChar(cx, y, c, size, colour);
      } else {
        DrawBitmapChar(cx, y, c, size, colour);
      }
    }
    cx += advance;
  }
  ++frameVersion;
}

int TextWidth(std::string_view text) {
  return static_cast<int>(std::min<std::size_t>(text.size(), kMaxText)) * Advance();
}

// Clamps corners as GetImage does, so both work with the same width and height. Corners (0, 0) and
// (9, 4) give w = 10, h = 5 and 6 + 4 * 2 * 5 = 46 bytes.
std::uint32_t ImageSize(int x1, int y1, int x2, int y2) {
  const int w = std::abs(Clamp(x2) - Clamp(x1)) + 1, h = std::abs(Clamp(y2) - Clamp(y1)) + 1;
  return static_cast<std::uint32_t>(image::ImageBytes(w, h));
}

// The buffer must hold at least ImageSize bytes for the same corners; its length is not known
// here.
void GetImage(int x1, int y1, int x2, int y2, void* bitmap) {
  if (bitmap == nullptr) return;
  x1 = Clamp(x1), y1 = Clamp(y1), x2 = Clamp(x2), y2 = Clamp(y2);
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  const int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
  auto* out = static_cast<std::uint8_t*>(bitmap);
  image::WriteHeader(w, h, out);
  const bool onScreen =
      left >= 0 && top >= 0 && left + w <= kScreenWidth && top + h <= kScreenHeight;
  if (onScreen) {
    // The usual case (every save of the table): rows straight from the frame, no copying.
    for (int row = 0; row < h; ++row) {
      image::EncodeRow(&frame[static_cast<std::size_t>(top + row) * kScreenWidth + left], w,
                       image::Row(out, w, row));
    }
  } else {
    // Pixels off the screen read as colour 0.
    std::vector<std::uint8_t> colours(static_cast<std::size_t>(w));
    // Columns of the image that lie on the screen. With left = -3 and w = 10 these are 3 to 9;
    // with left = 635 they are 0 to 4. Wholly off the screen, the range is empty.
    const int firstCol = std::clamp(-left, 0, w), lastCol = std::clamp(kScreenWidth - left, 0, w);
    for (int row = 0; row < h; ++row) {
      // Cleared for each row; otherwise a row below the screen would repeat the colours of the one
      // before it.
      std::fill(colours.begin(), colours.end(), 0);
      const int sy = top + row;
      if (sy >= 0 && sy < kScreenHeight) {
        const std::uint8_t* line = &frame[static_cast<std::size_t>(sy) * kScreenWidth];
        for (int col = firstCol; col < lastCol; ++col) colours[col] = line[left + col];
      }
      image::EncodeRow(colours.data(), w, image::Row(out, w, row));
    }
  }
  // Row number h is one past the last row, which is where the two padding bytes begin.
  std::uint8_t* padding = image::Row(out, w, h);
  padding[0] = padding[1] = 0;
}

void PutImage(int x, int y, const void* bitmap, int op) {
  if (bitmap == nullptr) return;
  const auto* in = static_cast<const std::uint8_t*>(bitmap);
  // Width and height come from the header GetImage wrote, so the buffer must hold a complete
  // image.
  const auto [w, h] = image::ReadHeader(in);
  x = Clamp(x), y = Clamp(y);
  // Only the part that lands on the screen is visited.
  const int firstRow = std::max(0, -y), lastRow = std::min(h, kScreenHeight - y);
  // At x = -3 a 10-pixel-wide image starts at its column 3; at x = 635 it stops after column 4.
  const int firstCol = std::max(0, -x), lastCol = std::min(w, kScreenWidth - x);
  for (int row = firstRow; row < lastRow; ++row) {
    const std::uint8_t* rowData = image::Row(in, w, row);
    const int sy = y + row;
    for (int col = firstCol; col < lastCol; ++col) {
      const int sx = x + col;
      const std::uint8_t colour = image::ColourAt(rowData, w, col);
      std::uint8_t& pixel = frame[static_cast<std::size_t>(sy) * kScreenWidth + sx];
      switch (op) {
        case XORPut:
          // Putting the same image at the same place twice restores the pixels: 14 ^ 3 = 13, and
          // 13 ^ 3 = 14.
          pixel ^= colour;
          break;
        case OrPut:
          pixel |= colour;
          break;
        case AndPut:
          pixel &= colour;
          break;
        case NotPut:
          // The complement sets the high bits too, so the mask brings it back to a colour number:
          // 5 becomes 10.
          pixel = static_cast<std::uint8_t>(~colour & 15);
          break;
        // NormalPut and any unknown operation overwrite the pixel.
        default:
          pixel = colour;
          break;
      }
    }
  }
  if (firstRow < lastRow && firstCol < lastCol) {
    Touch(x + firstCol, y + firstRow, x + lastCol - 1, y + lastRow - 1);
  }
  ++frameVersion;
}

// Unlike InitGraph, this leaves graphics inactive and also cancels a forced registration failure.
// The version is raised rather than zeroed, so a comparison with an earlier value shows a change.
void ResetGraphics() {
  state = State{};
  failingName.clear();
  frame.fill(0);
  TouchAll();
  ++frameVersion;
}

// The array is static and never moves, so the pointer stays good while later drawing changes what
// it shows.
const std::uint8_t* FrameBuffer() { return frame.data(); }
std::uint64_t FrameVersion() { return frameVersion; }

// The smallest rectangle around both, including any gap: x 0, w 10 with x 20, w 5 gives x 0, w 25.
// An empty one is ignored, so its position does not stretch the result.
FrameRect Union(const FrameRect& a, const FrameRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
  return {left, top, right - left, bottom - top};
}

// Reading empties the box, so a second call with no drawing in between returns an empty rectangle.
// Inclusive corners become sizes by adding 1: the box at load gives 640 x 480.
FrameRect TakeChangedRect() {
  FrameRect rect{};
  if (changed.left <= changed.right) {
    rect = {changed.left, changed.top, changed.right - changed.left + 1,
            changed.bottom - changed.top + 1};
  }
  changed = Box{1, 1, 0, 0};  // empty
  return rect;
}

}  // namespace bgi
