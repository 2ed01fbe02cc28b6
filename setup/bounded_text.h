// Copying and formatting into fixed rooms: nothing is ever written past a room, and the caller
// learns when a text did not fit.
#pragma once

#include <cstddef>

// Copies text into room (cut to room - 1 characters); false when it was cut.
bool CopyText(char* room, size_t roomSize, const char* text);

// snprintf into room; false when the result was cut.
bool FormatText(char* room, size_t roomSize, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Fills the product name into a text that has %s places for it, the way a formatter given the
// text as its format would (%% gives one %), but without taking any other directive from the
// text. False when the result was cut to the room.
bool FillInName(char* room, size_t roomSize, const char* text, const char* name);

// Removes one trailing backslash from a non-empty text.
void RemoveTrailingBackslash(char* text);
