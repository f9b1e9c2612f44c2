// Whole-file reads of regular files with a size bound, and atomic replacement of a file by new
// contents, for the catalogue file, the hosts' print-settings files and the PPD.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "plist/unique_fd.h"

namespace plist {

// Opens the regular file at `path` for reading, never waiting on a named pipe or device: anything
// that is no regular file is refused without reading from it (EISDIR for a folder, EINVAL for
// the rest). On failure the result owns nothing and `error`, when given, receives the errno.
UniqueFd openRegularFile(const std::string& path, int* error = nullptr);

// The bytes of the regular file at `path`, or nullopt when it cannot be opened or read, is no
// regular file, or is larger than `maxBytes` (refused without reading it all). `error`, when
// given, receives the errno (EFBIG for too large, as openRegularFile for no regular file).
std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxBytes, int* error = nullptr);

// One line saying why openRegularFile or readFileBytes failed with `error`.
std::string fileErrorText(int error);

// Replaces the file at `path` with `bytes`: they are written to a file in the same folder that has
// no name until it is complete (a hidden named one where the file system cannot do that), which
// is then renamed over `path`. A new file gets `newFileMode` less the umask; an existing file
// keeps its permission bits, less any write permission for group or others that the umask
// withholds. `flush` syncs the data to disk before the rename. On failure returns false, leaves
// no temporary and leaves the old file untouched; a process killed while writing leaves no
// temporary either where the file system has unnamed files.
bool replaceFileAtomically(const std::string& path, std::string_view bytes, mode_t newFileMode, bool flush);

// Folder part of `path` ("." for a bare name, "/" for a name in the root).
std::string folderOf(const std::string& path);

}  // namespace plist
