// The names of the copy's temporary files: "~SETUPn.TMP", n a digit or a letter, so that a
// person who finds one knows what it is, and a later run can tell its own leftovers from
// anyone's files. A destination directory must leave room for one as well as for the
// installed names.
#pragma once

#include <cstddef>

constexpr char kTemporaryPrefix[] = "~SETUP";
constexpr char kTemporaryExtension[] = ".TMP";
// The character that tells one temporary file from another of the same directory.
constexpr char kTemporaryMarks[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr size_t kTemporaryNameLength = 11;

// True for a name that only the copy's temporary files have (in any case of letters).
bool IsTemporaryName(const char* name);
