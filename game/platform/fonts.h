// The glyphs of the two fonts the graphics layer draws: an 8 x 8 bitmap font and a small
// stroked font. Both cover printable ASCII (32..126); other characters draw nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace bgi::fonts {

constexpr int kBitmapSize = 8;  // every bitmap glyph is 8 x 8 pixels, advance 8
// Eight rows, top first; in each row the most significant bit is the leftmost pixel.
// All zero for characters outside 32..126.
const std::uint8_t* BitmapGlyph(unsigned char c);

// The stroked font is designed on a grid of 5 x 9 units: x 0..4, y 0..8 from the top;
// capitals and ascenders fill rows 0..6 (the base line is row 6), descenders rows 7..8.
// At character size 4 one unit is one pixel and the advance is 6 pixels.
constexpr int kStrokeAdvance = 6;
constexpr int kStrokeHeight = 9;
constexpr int kStrokeDesignSize = 4;
// The strokes of one glyph: points "xy" (one digit each) separated by blanks are joined
// by lines; '/' lifts the pen. A lone point is a dot. Empty for blanks and characters
// outside 32..126.
std::string_view StrokeGlyph(unsigned char c);

}  // namespace bgi::fonts
