// Writes SZDD files, the compressed form the Windows expansion library reads.
//   szdd INPUT [OUTPUT]
// Without OUTPUT the compressed name is the input's name with its last character replaced by
// '_' (CARDOVAN.EXE gives CARDOVAN.EX_), and that character goes into the header so that the
// expanded name comes back whole. A name whose extension is shorter than three characters gets
// '_' appended instead, with no character recorded.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/szdd/szdd_writer.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: szdd INPUT [OUTPUT]\n";
    return 2;
  }
  std::string input = argv[1];
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::cerr << "szdd: cannot read " << input << "\n";
    return 1;
  }
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string base = input.substr(input.find_last_of('/') + 1);
  CompressedName name = CompressedNameFor(base);
  std::string output =
      argc == 3 ? argv[2] : input.substr(0, input.size() - base.size()) + name.name;
  std::vector<uint8_t> packed = WriteSzdd(data, name.replaced);
  std::ofstream out(output, std::ios::binary);
  out.write(reinterpret_cast<const char*>(packed.data()),
            static_cast<std::streamsize>(packed.size()));
  if (!out) {
    std::cerr << "szdd: cannot write " << output << "\n";
    return 1;
  }
  return 0;
}
