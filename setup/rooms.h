// The rooms of the setup program's records and paths, in characters.
#pragma once

// Rooms include the terminator. A product name of 64 characters and a group name of 40
// are carried whole into every text and command that shows them.
constexpr int kProductNameRoom = 65;
constexpr int kDirRoom = 130;
constexpr int kSystemDirRoom = 131;
constexpr int kGroupNameRoom = 41;
constexpr int kReadMeRoom = 14;
constexpr int kSourceNameRoom = 13;
constexpr int kDescriptionRoom = 41;
constexpr int kTitleRoom = 41;
constexpr int kProgramPathRoom = 131;
// Source, expanded and destination paths of one file: at most 127 characters.
constexpr int kFilePathRoom = 128;
