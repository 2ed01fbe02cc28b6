/*
 * Splits script lines into command and argument, escapes window texts so that each prints on one
 * line, and prepares button texts for matching.
 */
#include "tools/uidrive/script_line.h"

#include <cstdio>

ScriptLine ParseScriptLine(const std::string& line) {
  std::string text = line;
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
  size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos || text[start] == '#') return {};
  text = text.substr(start);
  size_t blank = text.find(' ');
  if (blank == std::string::npos) return {text, ""};
  // Only one blank is dropped, so "expect  A" gives the argument " A"; trailing blanks stay too.
  return {text.substr(0, blank), text.substr(blank + 1)};
}

std::string QuoteText(const std::string& text) {
  std::string out = "\"";
  // Unsigned, so that UTF-8 bytes from 0x80 up pass through unchanged; as negative chars they
  // would fall below 0x20.
  for (unsigned char c : text) {
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (c < 0x20) {
          char hex[8];
          snprintf(hex, sizeof hex, "\\x%02x", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

bool IsQuoted(const std::string& argument) {
  // The size check keeps a lone quote mark from counting as both ends, which Unquote strips.
  return argument.size() >= 2 && argument.front() == '"' && argument.back() == '"';
}

std::string Unquote(const std::string& argument) { return argument.substr(1, argument.size() - 2); }

std::string WithoutAmpersands(const std::string& text) {
  std::string out;
  for (char c : text) {
    // A doubled ampersand goes entirely: "A&&B" becomes "AB".
    if (c != '&') out += c;
  }
  return out;
}
