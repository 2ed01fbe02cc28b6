// Which [Files] and [System] keys can be the names of files on a distribution disk.
#pragma once

// True for the name of one file that fits a FileEntry's room of 12 characters: not a path
// (no drive, no backslash or slash), none of the characters * ? " < > | or a control
// character, not "." or "..", not ending in a dot or a blank, and not the name of a device
// (CON, NUL, COM1 and the like).
bool IsDiskFileName(const char* name);
