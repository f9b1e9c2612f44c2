// The catalogue file as a parsed document: loading it (reusing the last parse while the file is
// unchanged) and finding the class dictionaries that the readers need.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "plist/value.h"

// Catalogue files larger than this are refused unread.
inline constexpr std::size_t kCatalogueMaxBytes = 16u * 1024u * 1024u;

// The parsed root of the catalogue file, or null when it is missing, unreadable, too large or no
// property list; `error` then receives the errno of the failed read, or 0 for a file that did not parse.
// The tree is shared and immutable: a read of an unchanged file gets the same tree, anything else a
// fresh parse.
std::shared_ptr<const plist::Value> loadCatalogueRoot(int* error = nullptr);

// Primes the last parse with the tree that has just been written to `path` as `bytes` (its parse is
// that tree). Until the file has settled, a read still compares the file's bytes with `bytes`.
void rememberWrittenCatalogue(const std::string& path, std::string bytes, std::shared_ptr<const plist::Value> root);

// The class dictionary of `kind` when the root holds it with all six sub-dictionaries, else null,
// with what is lacking, for a person, in `why` when it is given.
const plist::Dictionary* usableClassDictionary(const plist::Value& root, int kind, std::string* why = nullptr);
