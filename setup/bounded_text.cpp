/*
 * Copies and formats text into buffers of fixed size, cutting what is too long and reporting the
 * cut through the return value.
 */
#include "setup/bounded_text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

bool CopyText(char* room, size_t roomSize, const char* text) {
  if (roomSize == 0) return text[0] == '\0';
  size_t length = strlen(text);
  // The terminator takes one place: a room of 8 holds 7 characters, and an eighth is cut.
  bool fits = length < roomSize;
  if (!fits) length = roomSize - 1;
  memcpy(room, text, length);
  room[length] = '\0';
  return fits;
}

bool FormatText(char* room, size_t roomSize, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int length = vsnprintf(room, roomSize, format, args);
  va_end(args);
  // vsnprintf returns the length the whole text would have had, so roomSize or more means a cut; a
  // negative value is an error.
  return length >= 0 && static_cast<size_t>(length) < roomSize;
}

bool FillInName(char* room, size_t roomSize, const char* text, const char* name) {
  if (roomSize == 0) return false;
  size_t used = 0;
  bool fits = true;
  auto put = [&](char c) {
    // Holds back the last place for the terminator.
    if (used + 1 < roomSize) {
      room[used++] = c;
    } else {
      fits = false;
    }
  };
  for (const char* p = text; *p != '\0'; ++p) {
    // The name's own characters are copied unread, so a % in it starts no directive.
    if (p[0] == '%' && p[1] == 's') {
      for (const char* n = name; *n != '\0'; ++n) put(*n);
      ++p;
    } else if (p[0] == '%' && p[1] == '%') {
      put('%');
      ++p;
    } else {
      put(*p);
    }
  }
  room[used] = '\0';
  return fits;
}

void RemoveTrailingBackslash(char* text) {
  size_t length = strlen(text);
  if (length > 0 && text[length - 1] == '\\') text[length - 1] = '\0';
}
