// Turns a 32 x 32 text pixmap into a 16-colour .ico file.
// Pixmap: 32 lines of 32 characters; 0-9 and A-F pick a colour of the standard 16-colour
// palette, '.' is transparent.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 32;

const std::array<std::array<uint8_t, 3>, 16> kPalette = {{{0, 0, 0},
                                                          {0, 0, 128},
                                                          {0, 128, 0},
                                                          {0, 128, 128},
                                                          {128, 0, 0},
                                                          {128, 0, 128},
                                                          {128, 128, 0},
                                                          {192, 192, 192},
                                                          {128, 128, 128},
                                                          {0, 0, 255},
                                                          {0, 255, 0},
                                                          {0, 255, 255},
                                                          {255, 0, 0},
                                                          {255, 0, 255},
                                                          {255, 255, 0},
                                                          {255, 255, 255}}};

// Low byte first, the order that the .ico format uses: 744 (0x02E8) is written as E8 02. Put32
// builds on this, low half first.
void Put16(std::vector<uint8_t>& out, unsigned value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, unsigned value) {
  Put16(out, value & 0xFFFF);
  Put16(out, (value >> 16) & 0xFFFF);
}

// Gives 0 to 15 for a colour, -1 for transparent and -2 for any other character. The checks in
// main refuse -2, so the drawing loops below need only tell negative from non-negative.
int ColourOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c == '.') return -1;
  return -2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: icon-maker PIXMAP ICO\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "icon-maker: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::vector<std::string> rows;
  std::string line;
  while (std::getline(in, line)) {
    // getline strips only '\n', so a pixmap with CR LF line ends would otherwise have rows of 33
    // characters.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    rows.push_back(line);
  }
  // A newline after the last row adds no row, but an extra empty line does and is refused.
  if (rows.size() != kSize) {
    std::cerr << "icon-maker: " << argv[1] << " has " << rows.size() << " lines, not 32\n";
    return 1;
  }
  // Every row is checked before anything is built, because the loops below index rows[y][x] up to
  // 31 without testing.
  for (size_t y = 0; y < rows.size(); ++y) {
    if (rows[y].size() != kSize) {
      std::cerr << "icon-maker: line " << y + 1 << " is not 32 characters long\n";
      return 1;
    }
    for (char c : rows[y]) {
      if (ColourOf(c) == -2) {
        std::cerr << "icon-maker: line " << y + 1 << " has the character '" << c << "'\n";
        return 1;
      }
    }
  }

  // Four bits a pixel for the colour image, 512 bytes, and one bit a pixel for the mask, 4 bytes a
  // row or 128 in all. Both row lengths, 16 and 4, are already multiples of four, so no padding is
  // needed.
  constexpr unsigned kXorBytes = kSize * kSize / 2;
  constexpr unsigned kAndBytes = kSize * 4;
  // Header, 16 palette entries of four bytes, image and mask: 40 + 64 + 512 + 128 = 744. The
  // directory entry states this size, so it must agree with what is written below.
  constexpr unsigned kImageBytes = 40 + 16 * 4 + kXorBytes + kAndBytes;
  std::vector<uint8_t> out;
  // Icon directory with one entry.
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, 1);
  out.push_back(kSize);
  out.push_back(kSize);
  out.push_back(16);
  out.push_back(0);
  Put16(out, 1);
  Put16(out, 4);
  Put32(out, kImageBytes);
  // The image starts after the 6-byte directory header and its single 16-byte entry.
  Put32(out, 22);
  // Bitmap header: the height counts the colour image and the mask.
  Put32(out, 40);
  Put32(out, kSize);
  Put32(out, kSize * 2);
  Put16(out, 1);
  Put16(out, 4);
  Put32(out, 0);
  Put32(out, kXorBytes + kAndBytes);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 16);
  Put32(out, 0);
  // Bitmap palettes store blue, green, red and a zero byte, so entry 1, {0, 0, 128}, becomes 128,
  // 0, 0, 0.
  for (const auto& colour : kPalette) {
    out.push_back(colour[2]);
    out.push_back(colour[1]);
    out.push_back(colour[0]);
    out.push_back(0);
  }
  // Rows bottom-up; transparent pixels are black in the image and set in the mask.
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; x += 2) {
      int left = ColourOf(rows[y][x]);
      int right = ColourOf(rows[y][x + 1]);
      // The left pixel goes in the high half: `C.` gives 0xC0.
      out.push_back(static_cast<uint8_t>(((left < 0 ? 0 : left) << 4) | (right < 0 ? 0 : right)));
    }
  }
  for (int y = kSize - 1; y >= 0; --y) {
    for (int byte = 0; byte < 4; ++byte) {
      uint8_t bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        // The leftmost pixel is the top bit: a byte of mask for `..0.....` is 0xDF.
        if (ColourOf(rows[y][byte * 8 + bit]) < 0) bits |= static_cast<uint8_t>(0x80 >> bit);
      }
      out.push_back(bits);
    }
  }
  std::ofstream ico(argv[2], std::ios::binary);
  ico.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // Writing to a stream that did not open leaves it failed, so this also catches a path that
  // cannot be opened.
  if (!ico) {
    std::cerr << "icon-maker: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
