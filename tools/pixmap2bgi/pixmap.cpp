/*
 * Turns text pixmaps into rows of palette indices and supports the steps after that: naming,
 * transparency checks and whole-pixel scaling. Read opens a file and hands the stream to Parse,
 * which also records the file line of each pixel row. FirstTransparent uses those lines in its
 * message, and Scaled copies them to the enlarged rows.
 */
#include "tools/pixmap2bgi/pixmap.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace pixmap {

namespace {

int ColourOf(char c) {
  if (c == '.') return kTransparent;
  // strchr also finds the string's terminator, so a NUL byte is ruled out first; it would
  // otherwise become colour 16. A letter's index is its colour, so 'r' gives 4. The -2 for an
  // unknown character stays distinct from kTransparent, which is -1.
  const char* at = c == '\0' ? nullptr : std::strchr(kLetters, c);
  return at == nullptr ? -2 : static_cast<int>(at - kLetters);
}

std::string Shown(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 32 && u < 127) return std::string("'") + c + "'";
  char code[8];
  std::snprintf(code, sizeof code, "0x%02X", u);
  return code;
}

}  // namespace

bool Parse(std::istream& in, const std::string& path, Pixmap& out, std::string& error) {
  out = Pixmap{};
  out.path = path;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Skipped lines have already been counted, so the numbers in messages match the file itself.
    if (line.empty() || line[0] == '#') continue;
    const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
    // The first pixel row fixes the width. A failure here or below leaves out partly filled, so it
    // is usable only after true is returned.
    if (out.height > 0 && static_cast<int>(line.size()) != out.width) {
      error = where + "the row is " + std::to_string(line.size()) + " pixels wide, the first " +
              std::to_string(out.width);
      return false;
    }
    for (std::size_t x = 0; x < line.size(); ++x) {
      const int colour = ColourOf(line[x]);
      if (colour == -2) {
        error = where + "column " + std::to_string(x + 1) + ": " + Shown(line[x]) +
                " is not a colour letter (" + kLetters + ") or '.'";
        return false;
      }
      out.pixels.push_back(static_cast<std::int8_t>(colour));
    }
    out.width = static_cast<int>(line.size());
    out.rowLines.push_back(lineNumber);
    ++out.height;
  }
  // The loop ends in the same way at the end of the file and on a read error; only bad() tells
  // them apart.
  if (in.bad()) {
    error = path + ": cannot be read";
    return false;
  }
  if (out.height == 0) {
    error = path + ": no pixel rows";
    return false;
  }
  return true;
}

bool Read(const std::string& path, Pixmap& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read: " + std::strerror(errno);
    return false;
  }
  return Parse(in, path, out, error);
}

std::string FirstTransparent(const Pixmap& pixmap, const std::string& why) {
  for (int y = 0; y < pixmap.height; ++y) {
    for (int x = 0; x < pixmap.width; ++x) {
      if (pixmap.At(x, y) == kTransparent) {
        return pixmap.path + ":" + std::to_string(pixmap.rowLines[y]) + ": column " +
               std::to_string(x + 1) + ": '.' (transparent): " + why;
      }
    }
  }
  return {};
}

std::string NameOf(const std::string& path, std::string& error) {
  const std::size_t slash = path.find_last_of('/');
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  // The cut is at the first dot, so "art/card.big.pix" gives "card", while ".pix" gives an empty
  // name and is refused.
  name = name.substr(0, name.find('.'));
  bool valid = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
  for (char c : name) {
    valid = valid && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
  }
  if (!valid) {
    error = path +
            ": the file name must be lower-case letters, digits and _ (it names the "
            "picture in code)";
    return {};
  }
  return name;
}

Pixmap Scaled(const Pixmap& pixmap, int factor) {
  Pixmap scaled;
  scaled.path = pixmap.path;
  scaled.width = pixmap.width * factor;
  scaled.height = pixmap.height * factor;
  scaled.pixels.reserve(static_cast<std::size_t>(scaled.width) * scaled.height);
  for (int y = 0; y < scaled.height; ++y) {
    // With factor 3, rows 0 to 2 all carry the line of source row 0, so a message about a scaled
    // row still leads to the file.
    scaled.rowLines.push_back(pixmap.rowLines[y / factor]);
    for (int x = 0; x < scaled.width; ++x) {
      scaled.pixels.push_back(static_cast<std::int8_t>(pixmap.At(x / factor, y / factor)));
    }
  }
  return scaled;
}

}  // namespace pixmap
