// Whole-file reads with a size bound, and atomic replacement of a file by new contents,
// for the catalogue file and the hosts' print-settings files.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plist {

// The file's bytes, or nullopt when it cannot be opened or read, or is larger than `maxBytes`
// (refused without reading it all). `error`, when given, receives the errno (EFBIG for too large).
std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxBytes, int* error = nullptr);

// Replaces the file at `path` with `bytes` through a temporary file in the same folder renamed
// over it. A new file gets `newFileMode` less the umask; an existing file keeps its permission
// bits. `flush` syncs the data to disk before the rename. On failure returns false, removes the
// temporary and leaves the old file untouched.
bool replaceFileAtomically(const std::string& path, std::string_view bytes, mode_t newFileMode, bool flush);

}  // namespace plist
