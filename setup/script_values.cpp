/*
 * Turns the text of SETUP.INI values into numbers and record fields without ever failing: what is
 * missing gets a default, and what is too long or too large is cut or held at a limit.
 */
#include "setup/script_values.h"

#include <cstring>

#include "setup/bounded_text.h"

int32_t ParseDecimal(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    // Once value is past 2147483648 further digits are passed over, so it cannot overflow 64 bits
    // and still lies outside the 32-bit range for the tests below. "-2147483648" is kept exactly.
    if (value <= INT64_C(0x80000000)) value = value * 10 + (*p - '0');
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

void SplitFileValue(const char* value, FileEntry* entry) {
  const char* fields[3] = {"", "", ""};
  size_t lengths[3] = {0, 0, 0};
  int count = 0;
  const char* p = value;
  // Example: ",,Main program,,2" gives the fields "Main program" and "2", and the mode stays 'Y'.
  // The fields point into value and end at a comma, hence the separate lengths.
  while (count < 3) {
    while (*p == ',') ++p;
    if (*p == '\0') break;
    const char* start = p;
    while (*p != '\0' && *p != ',') ++p;
    fields[count] = start;
    lengths[count] = static_cast<size_t>(p - start);
    ++count;
  }

  size_t descriptionLength = lengths[0];
  if (descriptionLength >= sizeof entry->description) {
    descriptionLength = sizeof entry->description - 1;
  }
  memcpy(entry->description, fields[0], descriptionLength);
  entry->description[descriptionLength] = '\0';

  // The disk number's field ends at a comma, which stops the conversion anyway.
  entry->diskNumber = static_cast<int16_t>(count >= 2 ? ParseDecimal(fields[1]) : 0);

  char mode = count >= 3 ? fields[2][0] : 'Y';
  if (mode >= 'a' && mode <= 'z') mode = static_cast<char>(mode - 'a' + 'A');
  entry->overwriteMode = mode;
}
