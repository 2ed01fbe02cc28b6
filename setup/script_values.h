// Conversion of SETUP.INI values into the fields of the setup program's records.
#pragma once

#include <cstdint>

#include "setup/script_records.h"

// Decimal text to a 32-bit signed integer: optional leading white space, an optional sign,
// digits; stops at the first other character; no digits gives 0. Values beyond the 32-bit range
// are held at its ends.
int32_t ParseDecimal(const char* text);

// Splits a [Files] or [System] value "description,disk,mode" into the entry's description,
// diskNumber and overwriteMode. Commas at the start are skipped and a run of commas is one
// separator. A missing field leaves an empty description, disk 0 or mode 'Y'.
void SplitFileValue(const char* value, FileEntry* entry);
