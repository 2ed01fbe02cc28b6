#include "setup/profile_text.h"

#include <cstring>

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Case as the reader ignores it: the letters of the Windows Latin code page.
unsigned char Folded(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A:
      return 0x8A;
    case 0x9C:
      return 0x8C;
    case 0x9E:
      return 0x8E;
    case 0xFF:
      return 0x9F;
    default:
      return c;
  }
}

bool SameName(std::string_view a, const char* b) {
  size_t n = strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (Folded(static_cast<unsigned char>(a[i])) != Folded(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// text cut to room - 1 characters and a terminator; the characters written.
uint32_t CopyCut(char* room, uint32_t roomSize, std::string_view text) {
  if (roomSize == 0) return 0;
  size_t n = text.size() < roomSize - 1 ? text.size() : roomSize - 1;
  memcpy(room, text.data(), n);
  room[n] = '\0';
  return static_cast<uint32_t>(n);
}

// A value in quotes loses them; cut to the room, it loses the opening quote, and the last
// character kept when the room could have held the whole value after the opening quote.
uint32_t CopyValue(char* room, uint32_t roomSize, std::string_view value) {
  bool quoted =
      value.size() > 1 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0];
  if (!quoted) return CopyCut(room, roomSize, value);
  value.remove_prefix(1);
  if (roomSize == 0) return 0;
  size_t n = value.size() < roomSize - 1 ? value.size() : roomSize - 1;
  if (roomSize >= value.size() && n > 0) --n;
  memcpy(room, value.data(), n);
  room[n] = '\0';
  return static_cast<uint32_t>(n);
}

}  // namespace

ProfileText::ProfileText(std::string_view bytes) {
  // What stands before the first section is a section without a name.
  sections_.push_back(Section{});
  size_t start = 0;
  while (start < bytes.size()) {
    // A line ends at CR, LF or a NUL.
    size_t end = bytes.find_first_of(std::string_view("\r\n\0", 3), start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = Trimmed(bytes.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line.front() == '[') {
      size_t close = line.rfind(']');
      // Without its closing bracket the line is read as any other, and the section goes on.
      if (close != std::string_view::npos) {
        sections_.push_back(Section{std::string(Trimmed(line.substr(1, close - 1))), {}});
        continue;
      }
    }
    size_t equals = line.find('=');
    // A line without "=" is a key without a value: found, it gives the fallback; not listed.
    if (equals == std::string_view::npos) {
      if (!line.empty()) sections_.back().entries.push_back(Entry{std::string(line), "", false});
      continue;
    }
    std::string_view key = Trimmed(line.substr(0, equals));
    std::string_view value = Trimmed(line.substr(equals + 1));
    sections_.back().entries.push_back(Entry{std::string(key), std::string(value), true});
  }
}

const ProfileText::Section* ProfileText::Find(const char* section) const {
  // Of sections with the same name, the first is the one read.
  for (const Section& s : sections_) {
    if (SameName(s.name, section)) return &s;
  }
  return nullptr;
}

uint32_t ProfileText::GetString(const char* section, const char* key, const char* fallback,
                                char* room, uint32_t roomSize) const {
  const Section* found = Find(section);
  if (key == nullptr) {
    std::string list;
    for (const Entry& e : found == nullptr ? std::vector<Entry>{} : found->entries) {
      // Keys of comments are found by name, but not listed.
      if (!e.hasValue || (!e.key.empty() && e.key.front() == ';')) continue;
      list += e.key;
      list += '\0';
    }
    // A list that would read as empty (no key, or a first key without a name) gives the
    // fallback, as does a room too small for any name.
    bool readsEmpty = list.empty() || list[0] == '\0';
    if (list.size() + 2 <= roomSize && !readsEmpty) {
      memcpy(room, list.data(), list.size());
      room[list.size()] = '\0';
      return static_cast<uint32_t>(list.size());
    }
    if (roomSize > 2 && !readsEmpty) {
      memcpy(room, list.data(), roomSize - 2);
      room[roomSize - 2] = '\0';
      return roomSize - 2;
    }
    // No key given, or none that fits: the fallback as it is, blanks and all.
    return CopyCut(room, roomSize, fallback == nullptr ? "" : fallback);
  }
  if (found != nullptr) {
    for (const Entry& e : found->entries) {
      if (!SameName(e.key, key)) continue;
      if (e.hasValue) return CopyValue(room, roomSize, e.value);
      break;
    }
  }
  std::string_view fallbackText = fallback == nullptr ? "" : fallback;
  while (!fallbackText.empty() && fallbackText.back() == ' ') fallbackText.remove_suffix(1);
  return CopyCut(room, roomSize, fallbackText);
}
