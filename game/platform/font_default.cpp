// The 8 x 8 bitmap font. Its glyphs are drawn in font_default.pix, turned into rows of bits
// at build time by pixmap2bgi.
#include <cstddef>

#include "font_default_glyphs.h"
#include "game/platform/fonts.h"

namespace bgi::fonts {
namespace {

constexpr int kFirst = 32;
constexpr int kCount = 95;
static_assert(sizeof font_pixmaps::font_default == kCount * kBitmapSize,
              "font_default.pix holds one 8-row glyph for every character from 32 to 126");

constexpr std::uint8_t kBlank[kBitmapSize] = {};

}  // namespace

const std::uint8_t* BitmapGlyph(unsigned char c) {
  if (c < kFirst || c >= kFirst + kCount) return kBlank;
  return &font_pixmaps::font_default[static_cast<std::size_t>(c - kFirst) * kBitmapSize];
}

}  // namespace bgi::fonts
