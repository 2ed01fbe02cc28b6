// fuzz-szdd: the SZDD writer that makes the Windows disks' compressed files, on any data.
// Every file it writes must expand, by a decoder written here from the format alone, back
// to the data byte for byte; the header must give the length and the name's last letter.
// The input's first line is the file's name, the rest its data.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/szdd/szdd_writer.h"

namespace {

[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "fuzz-szdd: %s\n", what.c_str());
  std::abort();
}

// LZSS as the expander reads it: a flag byte for each eight items, low bit first; a set bit
// is a literal, a clear one a 12-bit window position and a length of 3 to 18. The window
// starts filled with blanks and is first written 16 bytes before its end.
std::vector<std::uint8_t> Expand(const std::vector<std::uint8_t>& file, std::uint32_t& length,
                                 char& replaced) {
  static const std::uint8_t kMagic[] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33, 'A'};
  if (file.size() < 14) Broken("a file shorter than its header");
  for (std::size_t i = 0; i < sizeof kMagic; ++i) {
    if (file[i] != kMagic[i]) Broken("a header without the magic and method");
  }
  replaced = static_cast<char>(file[9]);
  length = file[10] | file[11] << 8 | file[12] << 16 | static_cast<std::uint32_t>(file[13]) << 24;
  std::vector<std::uint8_t> window(4096, ' ');
  std::size_t at = 4096 - 16;
  std::vector<std::uint8_t> out;
  std::size_t i = 14;
  while (i < file.size()) {
    const std::uint8_t flags = file[i++];
    for (int item = 0; item < 8 && i < file.size(); ++item) {
      if (flags & (1 << item)) {
        out.push_back(file[i]);
        window[at++ & 4095] = file[i++];
        continue;
      }
      if (i + 1 >= file.size()) Broken("a match cut off at the end");
      std::size_t from = file[i] | (file[i + 1] & 0xF0) << 4;
      const int count = (file[i + 1] & 0x0F) + 3;
      i += 2;
      for (int k = 0; k < count; ++k) {
        const std::uint8_t byte = window[from++ & 4095];
        out.push_back(byte);
        window[at++ & 4095] = byte;
      }
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = text.find('\n');
  const std::string name = text.substr(0, lineEnd);
  const std::string rest = lineEnd == std::string::npos ? "" : text.substr(lineEnd + 1);
  const std::vector<std::uint8_t> original(rest.begin(), rest.end());

  const CompressedName disk = CompressedNameFor(name);
  if (disk.name.empty() || disk.name.back() != '_') Broken("a disk name without its _: " + name);
  if (disk.replaced != 0) {
    // The expander puts the letter back in place of the _.
    std::string restored = disk.name;
    restored.back() = disk.replaced;
    if (restored != name) Broken("the name does not come back: " + name);
  }

  std::uint32_t length = 0;
  char replaced = 0;
  const std::vector<std::uint8_t> expanded =
      Expand(WriteSzdd(original, disk.replaced), length, replaced);
  if (length != original.size()) Broken("the header's length is not the data's");
  if (replaced != disk.replaced) Broken("the header's letter is not the name's");
  if (expanded != original) Broken("the data does not expand back to itself");
  return 0;
}
