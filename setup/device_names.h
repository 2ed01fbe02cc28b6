// The names Windows gives its devices, which no file or directory can have.
#pragma once

#include <cstddef>

// True when the LENGTH characters at NAME are a device's name (CON, PRN, AUX, NUL, CLOCK$,
// COM1 to COM9, LPT1 to LPT9) in any case: a device answers to its name whatever the
// extension and the blanks before it, so reading "CON.TXT" would wait for the keyboard.
bool IsDeviceName(const char* name, size_t length);
