// fuzz-pixmap: pixmap2bgi's reader on any text, and every writer on what it reads. A
// pixmap either parses into a well-formed picture or is refused with a message naming the
// file; the writers then either write or refuse, and never read or write out of bounds.
// The first line also serves as a file name for the name check.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tools/pixmap2bgi/icons.h"
#include "tools/pixmap2bgi/pixmap.h"
#include "tools/pixmap2bgi/sources.h"

namespace {

constexpr char kPath[] = "art/fuzz.pix";

[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "fuzz-pixmap: %s\n", what.c_str());
  std::abort();
}

void CheckName(const std::string& path) {
  std::string error;
  const std::string name = pixmap::NameOf(path, error);
  if (name.empty()) {
    if (error.empty()) Broken("a name refused without a message: " + path);
    return;
  }
  // It names a C++ variable: a lower-case letter or _ first, then letters, digits and _.
  bool identifier = (name[0] >= 'a' && name[0] <= 'z') || name[0] == '_';
  for (char c : name)
    identifier = identifier && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
  if (!identifier) Broken("a name that is no identifier accepted: " + name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckName(text.substr(0, text.find('\n')));

  std::istringstream in(text);
  pixmap::Pixmap picture;
  std::string error;
  if (!pixmap::Parse(in, kPath, picture, error)) {
    if (error.rfind(kPath, 0) != 0) Broken("an error that does not name the file: " + error);
    return 0;
  }
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height ||
      picture.rowLines.size() != static_cast<std::size_t>(picture.height)) {
    Broken("a malformed picture accepted");
  }
  for (std::int8_t pixel : picture.pixels) {
    if (pixel != pixmap::kTransparent && (pixel < 0 || pixel > 15)) Broken("a pixel out of range");
  }

  const std::vector<pixmap::Pixmap> one{picture};
  pixmap::Source source;
  std::string header;
  std::vector<std::uint8_t> bytes;
  std::string ignored;
  pixmap::PictureSources(one, "fuzz_pictures.h", source, ignored);
  pixmap::FontHeader(picture, header, ignored);
  pixmap::IcoFile(one, bytes, ignored);
  // The sizes a square picture can be scaled to, and one it cannot.
  const int side = picture.width;
  for (int size : {side, 2 * side, side + 1}) {
    if (size <= 0 || size > 512) continue;
    bytes.clear();
    pixmap::PngFile(one, size, bytes, ignored);
    std::string icon;
    pixmap::WindowIconSource(one, {size}, icon, ignored);
  }
  return 0;
}
