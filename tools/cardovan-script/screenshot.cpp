/*
 * Encodes the 16-colour frame buffer as a 4-bit palette PNG: the file is opened, libpng writes the
 * header and palette, then each row goes out packed two pixels to a byte. An error inside libpng
 * jumps back to the one cleanup branch.
 */
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "game/platform/graphics.h"
#include "game/platform/machine.h"
#include "outputs.h"

namespace script {

bool WriteScreenshot(const std::string& file, std::string& error) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  // Before the setjmp, so that a longjmp back here finds it whole and it is freed normally.
  std::vector<png_byte> row(bgi::kScreenWidth / 2);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // A null info covers both failed allocations, and testing it first keeps png_jmpbuf off a null
  // png.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    error = "the PNG could not be written";
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, bgi::kScreenWidth, bgi::kScreenHeight, 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    // Entries are 0xRRGGBB and the cast keeps the low byte: 0x5555FF gives 0x55, 0x55, 0xFF.
    palette[i].red = static_cast<png_byte>(bgi::kPalette[i] >> 16);
    palette[i].green = static_cast<png_byte>(bgi::kPalette[i] >> 8);
    palette[i].blue = static_cast<png_byte>(bgi::kPalette[i]);
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  const std::uint8_t* frame = bgi::FrameBuffer();
  for (int y = 0; y < bgi::kScreenHeight; ++y) {
    const std::uint8_t* pixels = frame + y * bgi::kScreenWidth;
    for (int x = 0; x < bgi::kScreenWidth; x += 2) {
      // The left pixel takes the high nibble: colours 1 and 14 give 0x1E. Reading x + 1 relies on
      // an even width.
      row[x / 2] = static_cast<png_byte>((pixels[x] & 15) << 4 | (pixels[x + 1] & 15));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only here, so a full disk can first show as a failed close.
  if (std::fclose(out) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace script
