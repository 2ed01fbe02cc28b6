#include "setup/script.h"

#include "setup/bounded_text.h"
#include "setup/script_reader.h"

namespace {

// SETUP.INI through the system's profile reader.
class ScriptFile : public ProfileSource {
 public:
  explicit ScriptFile(const char* path) : path_(path) {}
  uint32_t GetString(const char* section, const char* key, const char* fallback, char* room,
                     uint32_t roomSize) const override {
    return GetPrivateProfileString(section, key, fallback, room, roomSize, path_);
  }

 private:
  const char* path_;
};

// The program's local heap.
class LocalHeap : public EntryHeap {
 public:
  void* Take(size_t size) override { return LocalAlloc(LPTR, size); }
  void Give(void* block) override { LocalFree(block); }
};

LocalHeap localHeap;

void TellIconLeftOut(const char* key) {
  char text[400];
  FormatText(text, sizeof text,
             "The Program Manager item for %s is left out: its path is longer than %d "
             "characters.",
             key, kProgramPathRoom - 1);
  MessageBox(nullptr, text, "Setup", MB_ICONINFORMATION | MB_OK);
}

}  // namespace

int ReadScript() { return ReadScriptFrom(ScriptFile(setupSettings.scriptPath), localHeap); }

int AddFileEntry(const char* key, WORD toSystem) {
  return AddFileEntryFrom(ScriptFile(setupSettings.scriptPath), localHeap, key, toSystem);
}

void ReadIcons() {
  IconEntry* previous = nullptr;
  IconEntry* entry = iconList;
  while (entry != nullptr) {
    IconEntry* next = entry->next;
    if (FormatText(entry->programPath, sizeof entry->programPath, "%s\\%s", setupSettings.destDir,
                   entry->programName)) {
      previous = entry;
    } else {
      TellIconLeftOut(entry->programName);
      if (previous == nullptr) {
        iconList = next;
      } else {
        previous->next = next;
      }
      if (iconListTail == entry) iconListTail = previous;
      localHeap.Give(entry);
    }
    entry = next;
  }
}

void FreeScriptLists() { FreeScriptListsTo(localHeap); }
