// The one converter of text pixmaps (format in pixmap.h), for the build machine:
//
//   pixmap2bgi pictures OUT.h OUT.cpp FILE.pix...   the game's pictures as BGI image data
//   pixmap2bgi font OUT.h FILE.pix                   a bitmap font's glyph rows
//   pixmap2bgi ico OUT.ico FILE.pix...               a Windows icon, one image per pixmap
//   pixmap2bgi png OUT.png SIZE FILE.pix...          a SIZE x SIZE PNG, scaled by whole pixels
//   pixmap2bgi window-icon OUT.cpp SIZE,... FILE.pix...
//                                                    the window icon's images (window_icon.h)
//
// A malformed pixmap or an output that cannot be written ends it with exit code 1 and a
// message; no output is left half written.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/pixmap2bgi/icons.h"
#include "tools/pixmap2bgi/pixmap.h"
#include "tools/pixmap2bgi/sources.h"

namespace {

constexpr const char* kUsage =
    "usage: pixmap2bgi pictures OUT.h OUT.cpp FILE.pix...\n"
    "       pixmap2bgi font OUT.h FILE.pix\n"
    "       pixmap2bgi ico OUT.ico FILE.pix...\n"
    "       pixmap2bgi png OUT.png SIZE FILE.pix...\n"
    "       pixmap2bgi window-icon OUT.cpp SIZE,... FILE.pix...\n";

int Fail(const std::string& message) {
  std::cerr << "pixmap2bgi: " << message << "\n";
  return 1;
}

// 0, or the errno of the failure.
int WriteDirectly(const std::string& path, const void* data, std::size_t size) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return errno;
  const bool written = std::fwrite(data, 1, size, out) == size;
  const int writeErrno = errno;
  const bool closed = std::fclose(out) == 0;
  if (!written) return writeErrno != 0 ? writeErrno : EIO;
  return closed ? 0 : errno;
}

// A file is written beside the target and renamed over it, so that a failed write never
// leaves a truncated file that a build would take as up to date. Anything else that is
// there already (a link, a device, a pipe) is written through, never replaced.
bool WriteFile(const std::string& path, const void* data, std::size_t size, std::string& error) {
  std::error_code ignored;
  const auto status = std::filesystem::symlink_status(path, ignored);
  int failure = 0;
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    failure = WriteDirectly(path, data, size);
  } else {
    const std::string temporary = path + ".tmp";
    failure = WriteDirectly(temporary, data, size);
    if (failure == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
    if (failure != 0) std::remove(temporary.c_str());
  }
  if (failure != 0) error = "cannot write " + path + ": " + std::strerror(failure);
  return failure == 0;
}

bool WriteFile(const std::string& path, const std::string& text, std::string& error) {
  return WriteFile(path, text.data(), text.size(), error);
}

bool ReadAll(char** first, char** last, std::vector<pixmap::Pixmap>& pixmaps, std::string& error) {
  for (char** arg = first; arg != last; ++arg) {
    pixmap::Pixmap p;
    if (!pixmap::Read(*arg, p, error)) return false;
    pixmaps.push_back(std::move(p));
  }
  return true;
}

// The header's file name, as the generated code includes it.
std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return path.substr(slash == std::string::npos ? 0 : slash + 1);
}

int Pictures(int argc, char** argv) {
  if (argc < 4) return Fail(std::string("too few arguments\n") + kUsage);
  std::vector<pixmap::Pixmap> pixmaps;
  std::string error;
  pixmap::Source source;
  if (!ReadAll(argv + 4, argv + argc, pixmaps, error) ||
      !pixmap::PictureSources(pixmaps, BaseName(argv[2]), source, error) ||
      !WriteFile(argv[2], source.header, error) || !WriteFile(argv[3], source.code, error)) {
    return Fail(error);
  }
  return 0;
}

int Font(int argc, char** argv) {
  if (argc != 4) return Fail(std::string("a font takes one header and one pixmap\n") + kUsage);
  pixmap::Pixmap p;
  std::string error, header;
  if (!pixmap::Read(argv[3], p, error) || !pixmap::FontHeader(p, header, error) ||
      !WriteFile(argv[2], header, error)) {
    return Fail(error);
  }
  return 0;
}

int Ico(int argc, char** argv) {
  if (argc < 4) return Fail(std::string("too few arguments\n") + kUsage);
  std::vector<pixmap::Pixmap> pixmaps;
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!ReadAll(argv + 3, argv + argc, pixmaps, error) || !pixmap::IcoFile(pixmaps, bytes, error) ||
      !WriteFile(argv[2], bytes.data(), bytes.size(), error)) {
    return Fail(error);
  }
  return 0;
}

// A size of 1 to 4096 pixels, or 0 when the text is none.
int ParseSize(const std::string& text) {
  int size = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || size > 4096) return 0;
    size = size * 10 + (c - '0');
  }
  return size <= 4096 ? size : 0;
}

int Png(int argc, char** argv) {
  if (argc < 5) return Fail(std::string("too few arguments\n") + kUsage);
  const std::string sizeText = argv[3];
  const int size = ParseSize(sizeText);
  if (size == 0) return Fail("the size must be 1 to 4096: " + sizeText);
  std::vector<pixmap::Pixmap> pixmaps;
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!ReadAll(argv + 4, argv + argc, pixmaps, error) ||
      !pixmap::PngFile(pixmaps, size, bytes, error) ||
      !WriteFile(argv[2], bytes.data(), bytes.size(), error)) {
    return Fail(error);
  }
  return 0;
}

int WindowIcon(int argc, char** argv) {
  if (argc < 5) return Fail(std::string("too few arguments\n") + kUsage);
  std::vector<int> sizes;
  std::istringstream list(argv[3]);
  for (std::string item; std::getline(list, item, ',');) {
    // An icon's image is at most 256 pixels a side, as on Windows.
    const int size = ParseSize(item);
    if (size == 0 || size > 256) return Fail("a window icon's size must be 1 to 256: " + item);
    sizes.push_back(size);
  }
  std::vector<pixmap::Pixmap> pixmaps;
  std::string error, code;
  if (!ReadAll(argv + 4, argv + argc, pixmaps, error) ||
      !pixmap::WindowIconSource(pixmaps, sizes, code, error) || !WriteFile(argv[2], code, error)) {
    return Fail(error);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "pictures") return Pictures(argc, argv);
  if (command == "font") return Font(argc, argv);
  if (command == "ico") return Ico(argc, argv);
  if (command == "png") return Png(argc, argv);
  if (command == "window-icon") return WindowIcon(argc, argv);
  std::cerr << kUsage;
  return 2;
}
