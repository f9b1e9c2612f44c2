// The merge of the spool into the catalogue after every walk: the state resets for the walk's
// outcome, the file-name purge, the matching of every device row, the tidy-up and the write.
#pragma once

#include "profiles/profile_list.h"

// Merges PlistForSpool into the three stored lists and writes them; `result` is the walk's result
// code (0 success, anything else a printer that was not read). Returns the write's 0 or -1.
int vRestructPlistSpool2Current(int result);
// Merges spool entry `spoolIndex` into `list`: confirms the stored entry of the same file name and
// location, or adds the row in state 2.
void vRestructDetail(int spoolIndex, ProfileList* list);
// The state reset of one list for the walk's outcome.
void vDeleteMIBprofilesTemporary(bool walkFailed, ProfileList* list);
