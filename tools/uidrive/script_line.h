// The driver's script lines and the escaping of the texts it prints.
#pragma once

#include <string>

struct ScriptLine {
  std::string
      command;  // expect, set, type, press, close, key, window-at, wait-exit; empty if blank
  std::string argument;  // the rest of the line after the command and one blank
};

ScriptLine ParseScriptLine(const std::string& line);

// A text as printed: in double quotes, with \n, \r, \t, \", \\ and \xNN for other controls.
std::string QuoteText(const std::string& text);

// "press" takes an id or a quoted button text; the text is matched with '&' left out.
bool IsQuoted(const std::string& argument);
std::string Unquote(const std::string& argument);
std::string WithoutAmpersands(const std::string& text);
