// What setup makes of its script and the texts of its dialogs, fed any bytes. The input is
// read whole as SETUP.INI through the script reader, with an in-memory profile file that reads
// as the system's does, and every name the reader keeps goes through the checks; then each
// line of the input is taken as a destination path, a [Files] key, a group name or title and an
// [Icons] key, and as the first bytes of a distribution file. Nothing may overflow its room,
// and what is accepted must hold what the checks promise.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "setup/bounded_text.h"
#include "setup/destination_path.h"
#include "setup/distribution_length.h"
#include "setup/file_names.h"
#include "setup/item_names.h"
#include "setup/profile_text.h"
#include "setup/script_reader.h"
#include "setup/temporary_name.h"

namespace {

void Require(bool condition) {
  if (!condition) abort();
}

bool Terminated(const char* room, size_t size) { return memchr(room, '\0', size) != nullptr; }

class FuzzHeap : public EntryHeap {
 public:
  void* Take(size_t size) override { return calloc(1, size); }
  void Give(void* block) override { free(block); }
};

void CheckScript(std::string_view bytes) {
  ProfileText profile(bytes);
  FuzzHeap heap;
  setupSettings = SetupSettings{};
  Require(ReadScriptFrom(profile, heap) == 0);
  const SetupSettings& s = setupSettings;
  Require(Terminated(s.productName, sizeof s.productName) &&
          Terminated(s.destDir, sizeof s.destDir) && Terminated(s.groupName, sizeof s.groupName) &&
          Terminated(s.readMeName, sizeof s.readMeName));
  const ScriptProblems& p = scriptProblems;
  Require(Terminated(p.badFileName, sizeof p.badFileName) &&
          Terminated(p.badIconName, sizeof p.badIconName));
  Require(p.filesLeftOut >= 0 && p.filesLeftOut <= p.filesListed);
  Require(p.iconsLeftOut >= 0 && p.iconsLeftOut <= p.iconsListed);

  int32_t files = 0;
  bool inSystem = false;
  for (const FileEntry* e = fileList; e != nullptr; e = e->next) {
    ++files;
    Require(Terminated(e->sourceName, sizeof e->sourceName) &&
            Terminated(e->description, sizeof e->description));
    // What is copied names a file on the disk, and [System] entries come last.
    Require(IsDiskFileName(e->sourceName));
    Require(e->toSystem <= 1 && (e->toSystem == 1 || !inSystem));
    inSystem = e->toSystem == 1;
    Require(!(e->overwriteMode >= 'a' && e->overwriteMode <= 'z'));
    if (e->next == nullptr) Require(fileListTail == e);
  }
  Require(files <= p.filesListed - p.filesLeftOut);

  int32_t icons = 0;
  for (const IconEntry* e = iconList; e != nullptr; e = e->next) {
    ++icons;
    Require(Terminated(e->title, sizeof e->title) &&
            Terminated(e->programName, sizeof e->programName));
    Require(IsProgramInDestination(e->programName));
    NameCheck again = CheckItemName(e->title);
    Require(again.problem == e->titleCheck.problem);
    char program[kProgramPathRoom];
    FormatText(program, sizeof program, "%s\\%s", s.destDir, e->programName);
    if (e->next == nullptr) Require(iconListTail == e);
  }
  Require(icons <= p.iconsListed - p.iconsLeftOut);

  PathCheck path = CheckDestinationPath(s.destDir);
  char message[400];
  DescribePathProblem(message, sizeof message, path);
  FreeScriptListsTo(heap);
  Require(fileList == nullptr && iconList == nullptr);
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
  CheckScript(input);
  size_t start = 0;
  while (start <= input.size()) {
    size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    CheckOne(input.substr(start, end - start));
    start = end + 1;
  }
  return 0;
}
