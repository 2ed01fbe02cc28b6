/*
 * Defines the script's shared records; the list pointers start null, so both lists begin empty.
 */
#include "setup/script_records.h"

SetupSettings setupSettings;
FileEntry* fileList;
FileEntry* fileListTail;
IconEntry* iconList;
IconEntry* iconListTail;
ScriptProblems scriptProblems;
