// Whether the catalogue file is missing, readable by the list readers, or present but unreadable,
// for callers that must not replace a damaged catalogue blindly.
#pragma once

#include <string>

enum class CatalogueState { Missing, Readable, Unreadable };

// Readable exactly when QDPListReadProfile_All would succeed; Missing when there is no file (or no home
// directory to hold one); Unreadable for a file that exists but cannot be read, is too large, does
// not parse, or lacks a list or one of its sub-dictionaries.
// For Unreadable, `why` (when given) says what is wrong, for a person: "cannot be read: ...",
// "is no property list", or what the file lacks.
CatalogueState catalogueState(std::string* why = nullptr);
