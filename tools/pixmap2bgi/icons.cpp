/*
 * Builds icon files in memory from pixmaps. IcoFile writes a directory and then one 4-bit image
 * with a transparency mask per pixmap; PngFile picks one square pixmap, enlarges it by a whole
 * factor and has libpng encode it with a transparent palette entry. Both fill a byte vector
 * supplied by the caller and report refusals through a bool and an error text. Pixel numbers mean
 * the same index in both, but the .ico carries the palette defined here while the PNG takes its
 * colours from bgi::kPalette.
 */
#include "tools/pixmap2bgi/icons.h"

#include <png.h>

#include <array>

#include "game/platform/palette.h"

namespace pixmap {

namespace {

// The 16 colours of a Windows icon, in palette order.
constexpr std::array<std::array<std::uint8_t, 3>, 16> kIconPalette = {{{0, 0, 0},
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
// A directory entry has one byte for each side, with 0 standing for 256, so no larger side can be
// expressed.
constexpr int kMaxIconSide = 256;

// Low byte first, as the .ico format requires; Put32 relies on it for both halves.
void Put16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, unsigned value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16 & 0xFFFF);
}

// Bitmap rows are padded to four bytes.
unsigned Stride(unsigned bits) { return (bits + 31) / 32 * 4; }

// Must equal the number of bytes PutImage appends, since IcoFile computes the image offsets from
// it before any image is written. For 32 x 32: strides of 16 and 4 bytes, so 40 + 64 + 20 * 32 =
// 744. For a width of 48 the mask needs 6 bytes a row and is padded to 8.
unsigned ImageBytes(const Pixmap& p) {
  const auto w = static_cast<unsigned>(p.width), h = static_cast<unsigned>(p.height);
  return 40 + 16 * 4 + (Stride(4 * w) + Stride(w)) * h;
}

// Appends header, palette, colour rows and mask rows, in that order. Changing the size of any part
// means changing ImageBytes as well.
void PutImage(const Pixmap& p, std::vector<std::uint8_t>& out) {
  const auto w = static_cast<unsigned>(p.width), h = static_cast<unsigned>(p.height);
  // Bitmap header: the height counts the colour image and the mask.
  Put32(out, 40);
  Put32(out, w);
  Put32(out, h * 2);
  Put16(out, 1);
  Put16(out, 4);
  Put32(out, 0);
  Put32(out, (Stride(4 * w) + Stride(w)) * h);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 16);
  Put32(out, 0);
  // Each palette entry is stored as blue, green, red and a zero byte.
  for (const auto& colour : kIconPalette) {
    out.push_back(colour[2]);
    out.push_back(colour[1]);
    out.push_back(colour[0]);
    out.push_back(0);
  }
  // Rows bottom-up; a transparent pixel is black in the image and set in the mask.
  for (int y = p.height - 1; y >= 0; --y) {
    // The row starts zeroed at its padded length, so pixels can be ORed in and the padding stays
    // 0.
    std::vector<std::uint8_t> row(Stride(4 * w), 0);
    for (int x = 0; x < p.width; ++x) {
      const int colour = p.At(x, y) == kTransparent ? 0 : p.At(x, y);
      // Even x takes the high half of the byte, odd x the low half: x = 5 lands in the low four
      // bits of row[2].
      row[x / 2] = static_cast<std::uint8_t>(row[x / 2] | colour << (x % 2 == 0 ? 4 : 0));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  for (int y = p.height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(Stride(w), 0);
    for (int x = 0; x < p.width; ++x) {
      // The leftmost pixel of each eight is the top bit: x = 10 sets 0x20 in row[1].
      if (p.At(x, y) == kTransparent)
        row[x / 8] = static_cast<std::uint8_t>(row[x / 8] | 0x80 >> x % 8);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
}

// libpng calls this with each piece of encoded output; the io pointer is the vector that PngFile
// registers with png_set_write_fn.
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

}  // namespace

bool IcoFile(const std::vector<Pixmap>& pixmaps, std::vector<std::uint8_t>& out,
             std::string& error) {
  if (pixmaps.empty()) {
    error = "an icon needs at least one pixmap";
    return false;
  }
  // All sizes are checked before `out` is cleared, so refused input leaves the caller's bytes as
  // they were.
  for (const Pixmap& p : pixmaps) {
    if (p.width > kMaxIconSide || p.height > kMaxIconSide) {
      error = p.path + ": an icon image is at most 256 pixels a side, not " +
              std::to_string(p.width) + " x " + std::to_string(p.height);
      return false;
    }
  }
  out.clear();
  // The directory, then the images in the same order.
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, static_cast<unsigned>(pixmaps.size()));
  // The first image follows the 6-byte header and all the 16-byte entries. With two 32 x 32
  // pixmaps the offsets are 38 and 38 + 744 = 782.
  unsigned offset = 6 + 16 * static_cast<unsigned>(pixmaps.size());
  for (const Pixmap& p : pixmaps) {
    out.push_back(static_cast<std::uint8_t>(p.width & 0xFF));  // 256 is written as 0
    out.push_back(static_cast<std::uint8_t>(p.height & 0xFF));
    out.push_back(16);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, ImageBytes(p));
    Put32(out, offset);
    offset += ImageBytes(p);
  }
  // Same order as the entries above; the offsets already written depend on it.
  for (const Pixmap& p : pixmaps) PutImage(p, out);
  return true;
}

// Finds the widest square pixmap whose side divides `size`, so that scaling needs no fractions.
// For 256 with sides of 16, 32 and 48 it takes 32, since 48 leaves a remainder; a pixmap larger
// than `size` never divides it. Among equal sides the first wins. The result points into `pixmaps`
// and lasts only as long as that vector is left unchanged.
const Pixmap* SquareSourceFor(const std::vector<Pixmap>& pixmaps, int size, std::string& error) {
  const Pixmap* source = nullptr;
  for (const Pixmap& p : pixmaps) {
    if (p.width == p.height && size % p.width == 0 &&
        (source == nullptr || p.width > source->width))
      source = &p;
  }
  if (source == nullptr) error = "no square pixmap divides " + std::to_string(size) + " pixels";
  return source;
}

bool PngFile(const std::vector<Pixmap>& pixmaps, int size, std::vector<std::uint8_t>& out,
             std::string& error) {
  const Pixmap* source = SquareSourceFor(pixmaps, size, error);
  if (source == nullptr) return false;
  // The division is exact because of how the source was chosen: 256 / 32 scales by 8.
  const Pixmap scaled = Scaled(*source, size / source->width);
  // Colours 0..15 keep their numbers; index 16 is the transparent one.
  png_color palette[17] = {};
  png_byte alpha[17];
  for (int i = 0; i < 16; ++i) {
    palette[i] = {static_cast<png_byte>(bgi::kPalette[i] >> 16),
                  static_cast<png_byte>(bgi::kPalette[i] >> 8 & 0xFF),
                  static_cast<png_byte>(bgi::kPalette[i] & 0xFF)};
    alpha[i] = 255;
  }
  alpha[16] = 0;
  // One byte per pixel, because 17 palette entries do not fit in four bits. The transparent marker
  // is mapped to index 16 here.
  std::vector<png_byte> pixels(scaled.pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = static_cast<png_byte>(scaled.pixels[i] == kTransparent ? 16 : scaled.pixels[i]);
  }
  // png_write_image takes an array of row pointers. They point into `pixels`, which must not be
  // resized from here on.
  std::vector<png_bytep> rows(static_cast<std::size_t>(scaled.height));
  for (int y = 0; y < scaled.height; ++y)
    rows[y] = &pixels[static_cast<std::size_t>(y) * scaled.width];

  out.clear();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // libpng errors jump back here. The vectors are built earlier, so the jump crosses none of their
  // constructors and they are freed on return as usual.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "the PNG could not be made";
    return false;
  }
  png_set_write_fn(png, &out, AppendToVector, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(scaled.width),
               static_cast<png_uint_32>(scaled.height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, 17);
  // One alpha value per palette entry: 0 to 15 are opaque and 16 is fully transparent. Like the
  // palette, it must be set before png_write_info writes the chunks that precede the pixels.
  png_set_tRNS(png, info, alpha, 17, nullptr);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace pixmap
