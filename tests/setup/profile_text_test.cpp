// The in-memory profile file of the native tests and the fuzzer against the system's profile
// reader, on files made of the characters the reader looks at.
#include "setup/profile_text.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

std::string Answer(uint32_t n, const std::string& room) { return std::to_string(n) + ":" + room; }

// Every section and key the files can hold, asked for in rooms around their lengths.
void Compare(const std::string& bytes, int number) {
  char dir[MAX_PATH];
  GetTempPath(sizeof dir, dir);
  // A name of its own: the system's reader keeps files it has read by name.
  std::string path = std::string(dir) + "profile" + std::to_string(GetCurrentProcessId()) + "_" +
                     std::to_string(number) + ".ini";
  FILE* file = fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  fwrite(bytes.data(), 1, bytes.size(), file);
  fclose(file);
  ProfileText profile(bytes);
  const char* sections[] = {"a", "A", "b", "", "a b", "'a'"};
  const char* keys[] = {nullptr, "a", "B", "", ";a", "a b", "\"", "'"};
  const uint32_t rooms[] = {0, 1, 2, 3, 4, 5, 6, 9, 64};
  for (const char* section : sections) {
    for (const char* key : keys) {
      for (uint32_t room : rooms) {
        std::string mine(room + 1, '#');
        std::string system(room + 1, '#');
        uint32_t n = profile.GetString(section, key, "f ", mine.data(), room);
        DWORD m = GetPrivateProfileString(section, key, "f ", system.data(), room, path.c_str());
        ASSERT_EQ(Answer(n, mine), Answer(m, system))
            << "file " << ::testing::PrintToString(bytes) << " [" << section << "] "
            << (key ? key : "(list)") << " room " << room;
      }
    }
  }
  DeleteFile(path.c_str());
}

TEST(ProfileText, AnswersAsTheSystemsReaderOnRandomFiles) {
  std::mt19937 random(20270102);
  const char alphabet[] = "[]=;\"' \taAbB\r\n,";
  for (int i = 0; i < 200; ++i) {
    std::string bytes;
    int length = static_cast<int>(random() % 80);
    for (int j = 0; j < length; ++j) {
      char c = alphabet[random() % (sizeof alphabet - 1)];
      // Which of several keys without a name the system lists is not settled here (see the
      // known files for one that is): no line begins with "=".
      if (c == '=' && (bytes.empty() || bytes.back() == '\r' || bytes.back() == '\n')) c = 'a';
      bytes += c;
    }
    Compare(bytes, i);
    if (HasFatalFailure()) return;
  }
}

TEST(ProfileText, AnswersAsTheSystemsReaderOnKnownFiles) {
  const char* files[] = {
      "[a]\r\na=\"quoted\"\r\nA=dup\r\nb\r\n;a=comment\r\n[A]\r\nB=2\r\n",
      "a=before\r\n[a]\r\n a b = ' x '\r\n=e\r\n[b\r\nB=in a\r\n[ b ] x\r\nB=b\r\n",
      "[a]\na=1\rB=2\n\n[]\na=3\r\n",
      "[a]\r\na='\r\nB=''\r\n\"=\"\"\r\n'=ab'\r\n",
  };
  int number = 1000;
  for (const char* bytes : files) {
    Compare(bytes, number++);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
