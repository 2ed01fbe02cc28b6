// The Program Manager group, asked for over DDE.
#pragma once

#include <windows.h>
// (needs windows.h first)
#include <ddeml.h>

#include <string>
#include <vector>

// The group name holds a character the commands cannot carry; the user has been told why.
constexpr int kGroupNameRefused = 4;
// Program Manager refused a command, or did not answer it in time.
constexpr int kCommandRefused = 5;

// 0 when Program Manager carried out every command; 1 no string handle, 2 DDE could not be
// initialised, 3 no conversation, kGroupNameRefused, kCommandRefused.
int CreateProgramGroup();

// Sends each command (with its terminator) as an execute transaction of its own to service
// and topic, in one conversation, until one is refused. The same results 0 to 3 and
// kCommandRefused as CreateProgramGroup.
int SendDdeExecute(const char* service, const char* topic,
                   const std::vector<std::string>& commands);

HDDEDATA CALLBACK DdeCallback(UINT type, UINT format, HCONV conversation, HSZ string1, HSZ string2,
                              HDDEDATA data, ULONG_PTR dataWord1, ULONG_PTR dataWord2);

void ShowGroupError();
