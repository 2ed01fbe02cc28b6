// The Program Manager group, asked for over DDE.
#pragma once

#include <windows.h>
// (needs windows.h first)
#include <ddeml.h>

// The group name holds a character the commands cannot carry; the user has been told why.
constexpr int kGroupNameRefused = 4;

// 0 when the commands were handed to Program Manager; 1 no string handle, 2 DDE could not be
// initialised, 3 no conversation, kGroupNameRefused.
int CreateProgramGroup();

// Sends text (with its terminator) as one execute transaction to service and topic. The same
// results 0 to 3 as CreateProgramGroup.
int SendDdeExecute(const char* service, const char* topic, const char* text);

HDDEDATA CALLBACK DdeCallback(UINT type, UINT format, HCONV conversation, HSZ string1, HSZ string2,
                              HDDEDATA data, ULONG_PTR dataWord1, ULONG_PTR dataWord2);

void ShowGroupError();
