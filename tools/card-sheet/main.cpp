// Draws all 52 card faces and the card back on a green felt and writes one PNG, for looking
// at the card art. Usage: card-sheet OUT.png [SCALE]
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/display/card_faces.h"
#include "game/platform/graphics.h"
#include "game/platform/headless/headless_machine.h"
#include "game/platform/machine.h"

namespace {

constexpr int kGap = 6;
constexpr int kColumns = 13;
constexpr int kRows = 5;
constexpr int kFelt = bgi::Green;
// Aces and court cards go by their letter, the rest by their number; the letters' character codes
// lie far above 10, so the two cannot clash.
const int kRankCodes[kColumns] = {'A', 2, 3, 4, 5, 6, 7, 8, 9, 10, 'J', 'Q', 'K'};

// One palette index per pixel, row after row. colour must be sized to width * height before Grab
// writes to it.
struct Canvas {
  int width, height;
  std::vector<std::uint8_t> colour;
};

// Copies a rectangle of the screen into the canvas.
void Grab(Canvas& canvas, int sx, int sy, int w, int h, int cx, int cy) {
  // Nothing is clipped here: the caller keeps the source inside the screen and the target inside
  // the canvas.
  const std::uint8_t* frame = bgi::FrameBuffer();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      canvas.colour[static_cast<std::size_t>(cy + y) * canvas.width + cx + x] =
          frame[static_cast<std::size_t>(sy + y) * bgi::kScreenWidth + sx + x];
    }
  }
}

// Covers the whole screen, so that nothing from the drawing before is left between the cards.
void Felt() {
  bgi::SetFillStyle(bgi::SolidFill, kFelt);
  bgi::Bar(0, 0, bgi::kScreenWidth - 1, bgi::kScreenHeight - 1);
}

// Writes each canvas pixel as a block of scale by scale pixels. False if the file cannot be
// opened, libpng reports an error, or closing fails; closing counts because buffered data may
// reach the disk only then.
bool WritePng(const char* path, const Canvas& canvas, int scale) {
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error in the calls below by jumping back to this point with a nonzero value,
  // which is why they have no checks of their own.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, canvas.width * scale, canvas.height * scale, 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(canvas.width) * scale * 3);
  for (int y = 0; y < canvas.height * scale; ++y) {
    for (int x = 0; x < canvas.width * scale; ++x) {
      // Dividing by scale finds the source pixel: at scale 3, x from 0 to 2 reads column 0 and x
      // from 3 to 5 column 1.
      const std::uint32_t rgb =
          bgi::kPalette[canvas.colour[static_cast<std::size_t>(y / scale) * canvas.width +
                                      x / scale]];
      // A palette entry holds red, green and blue from the high byte down; the cast keeps the low
      // eight bits of each shift.
      row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>(rgb >> 16);
      row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(rgb >> 8);
      row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(rgb);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: card-sheet OUT.png [SCALE]\n");
    return 2;
  }
  // atoi gives 0 for a word that does not begin with a number, and the range check then refuses
  // it.
  const int scale = argc == 3 ? std::atoi(argv[2]) : 1;
  if (scale < 1 || scale > 8) {
    std::fprintf(stderr, "card-sheet: SCALE must be 1 to 8\n");
    return 2;
  }
  headless::HeadlessMachine machine;
  platform::SetMachine(&machine);
  int driver = bgi::VGA, mode = bgi::VGAHi;
  bgi::InitGraph(driver, mode, "");
  SetUpCardPictures();

  const int pitchX = kCardWidth + kGap, pitchY = kCardHeight + kGap;
  Canvas canvas{kGap + kColumns * pitchX, kGap + kRows * pitchY, {}};
  canvas.colour.assign(static_cast<std::size_t>(canvas.width) * canvas.height, kFelt);

  // Four rows of faces, drawn one row per screen.
  for (int suit = 0; suit < 4; ++suit) {
    Felt();
    for (int i = 0; i < kColumns; ++i) {
      // On the screen the cards wrap after ten, so the jack (i = 10) starts a second row; on the
      // sheet all thirteen stand in one row per suit.
      const int x = kGap + (i % 10) * pitchX, y = kGap + (i / 10) * pitchY;
      DrawCardFace(kRankCodes[i], suit, x, y);
      Grab(canvas, x, y, kCardWidth, kCardHeight, kGap + i * pitchX, kGap + suit * pitchY);
    }
  }
  // The last row: the back, then hands as the table lays them (30 and 12 pixels apart).
  Felt();
  const int y = kGap + 4 * pitchY;
  DrawCardBack(kGap, kGap);
  Grab(canvas, kGap, kGap, kCardWidth, kCardHeight, kGap, y);
  bgi::SetFillStyle(bgi::SolidFill, bgi::Black);
  bgi::Bar(0, 100, bgi::kScreenWidth - 1, 100 + kCardHeight + 2 * kGap);
  const int hand[][2] = {{'K', 3}, {'Q', 1}, {'J', 2}, {'A', 0}, {10, 1}, {7, 3}};
  int x = kGap;
  // Drawn from left to right, so that where cards overlap the later one lies on top.
  for (const auto& card : hand) {
    DrawCardFace(card[0], card[1], x, 100 + kGap);
    x += 30;
  }
  // x already stands 30 past the last card's left edge, so one card width more leaves 30 pixels
  // between the hands.
  x += kCardWidth;
  for (const auto& card : hand) {
    DrawCardFace(card[0], card[1], x, 100 + kGap);
    x += 12;
  }
  x += kCardWidth + kGap;
  DrawCardFace('K', 0, x, 100 + kGap);
  DrawCardBack(x + 30, 100 + kGap);
  // With W for kCardWidth this comes to 300 + 3W, which must fit on the screen, and beside the
  // back on the sheet.
  const int width = x + 30 + kCardWidth + kGap;
  // The cards lie kGap below the top of the band, so starting at y - kGap lines them up with the
  // back.
  Grab(canvas, 0, 100, width, kCardHeight + 2 * kGap, pitchX, y - kGap);
  if (!WritePng(argv[1], canvas, scale)) {
    std::fprintf(stderr, "card-sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
