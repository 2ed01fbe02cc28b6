// Keys and clicks become command letters; the dispatcher runs one command to its end.
#pragma once

constexpr char kEscape = 27;

bool KeyboardMapping(char& keyLatch);
bool DispatchCommand(char& letter, bool fromMouse);
