// The text pixmap: the one format of every picture, font and icon of the project.
//
//   - one line per pixel row, one character per pixel, every row the same length;
//   - k b g c r m n l d B G C R M y w are the colours 0 to 15 of the standard palette
//     (black, blue, green, cyan, red, magenta, brown, light grey, dark grey, light blue,
//     light green, light cyan, light red, light magenta, yellow, white);
//   - '.' is a transparent pixel (icons and font glyphs only: pictures are opaque);
//   - a line that starts with '#' is a comment; empty lines are skipped; a line may end in CR.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace pixmap {

constexpr std::int8_t kTransparent = -1;
constexpr char kLetters[] = "kbgcrmnldBGCRMyw";

struct Pixmap {
  std::string path;
  int width = 0;
  int height = 0;
  std::vector<std::int8_t> pixels;  // row by row: 0..15, or kTransparent
  std::vector<int> rowLines;        // the file's line number of every row, for messages

  int At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// On a malformed pixmap both return false and set error to "PATH:LINE: what is wrong"
// (or "PATH: ..." when no one line is at fault).
bool Parse(std::istream& in, const std::string& path, Pixmap& out, std::string& error);
bool Read(const std::string& path, Pixmap& out, std::string& error);

// The first transparent pixel as "PATH:LINE: ..." for outputs that cannot show one; empty
// when there is none.
std::string FirstTransparent(const Pixmap& pixmap, const std::string& why);

// The picture's name in code: the file name up to its first '.', which must be lower-case
// letters, digits and '_' and not start with a digit. Empty (and error set) otherwise.
std::string NameOf(const std::string& path, std::string& error);

// Every pixel repeated factor times across and down.
Pixmap Scaled(const Pixmap& pixmap, int factor);

}  // namespace pixmap
