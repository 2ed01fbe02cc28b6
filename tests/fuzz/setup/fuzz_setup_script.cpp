// What setup decides about the texts of its script and its dialogs, fed any bytes: each line
// of the input is taken as a destination path, a [Files] key, a group name or title and an
// [Icons] key, and as the first bytes of a distribution file. Nothing may overflow its room,
// and what is accepted must hold what the checks promise.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "setup/bounded_text.h"
#include "setup/destination_path.h"
#include "setup/distribution_length.h"
#include "setup/file_names.h"
#include "setup/item_names.h"
#include "setup/temporary_name.h"

namespace {

void Require(bool condition) {
  if (!condition) abort();
}

void CheckOne(const std::string& line) {
  // The checks take C strings: a NUL ends the text, as it would in a profile value.
  const std::string text = line.substr(0, line.find('\0'));
  const char* s = text.c_str();

  PathCheck path = CheckDestinationPath(s);
  char message[400];
  DescribePathProblem(message, sizeof message, path);
  Require(strlen(path.name) < sizeof path.name);
  if (path.problem == PathProblem::kNone && s[0] != '\0') {
    Require(s[1] == ':' && strstr(s, "\\..\\") == nullptr && strpbrk(s, "<>\"/|?*") == nullptr);
  }

  if (IsDiskFileName(s)) {
    Require(strlen(s) <= 12 && strpbrk(s, "\\/:*?\"<>|") == nullptr);
    Require(strcmp(s, ".") != 0 && strcmp(s, "..") != 0);
  }

  NameCheck name = CheckItemName(s);
  char reason[80];
  DescribeNameProblem(reason, sizeof reason, name);
  if (name.problem == NameProblem::kNone) {
    Require(s[0] != '\0' && strpbrk(s, "\\/:*?\"<>|") == nullptr);
  }

  if (IsProgramInDestination(s)) {
    Require(s[0] != '\\' && s[0] != '/' && strchr(s, ':') == nullptr);
    std::string wrapped = "\\" + text + "\\";
    for (char& c : wrapped) {
      if (c == '/') c = '\\';
    }
    Require(wrapped.find("\\..\\") == std::string::npos);
  }

  if (IsTemporaryName(s)) Require(strlen(s) == kTemporaryNameLength);

  // The path as an item's program path would be built from it, into its room.
  char program[131];
  FormatText(program, sizeof program, "%s\\%s", "C:\\CARDOVAN", s);
  Require(strlen(program) < sizeof program);
  char filled[199];
  FillInName(filled, sizeof filled, s, "Cardovan");
  Require(strlen(filled) < sizeof filled);

  ExpectedLength length =
      ExpectedLengthOf(reinterpret_cast<const unsigned char*>(s), text.size(), text.size(), true);
  Require(length.known);
  ReadEndsWrong(length, text.size(), static_cast<int>(text.size() % 2049), 2048);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start <= input.size()) {
    size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    CheckOne(input.substr(start, end - start));
    start = end + 1;
  }
  return 0;
}
