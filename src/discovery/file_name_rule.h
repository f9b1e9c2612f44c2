// The file-name rule for profiles on the printer: an 8.3-style name of at most 27 + "." + 3
// characters from a fixed set, as the printer's file system takes them.
#pragma once

// True when the zero-terminated `name` passes the rule; null and empty names fail.
bool bJudgement8point3Format(const char* name);
// True exactly for the characters the rule allows in a name.
bool FileNameFilter(char c);
