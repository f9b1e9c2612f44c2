// Print settings kept between runs of a host: an XML property-list file whose root dictionary
// is the whole store, read with a size bound and replaced atomically when saved.
#pragma once

#include <optional>
#include <string>

#include "printing/print_settings.h"

namespace printing {

// The settings stored at `path`. A missing file is a first use and gives empty settings. A file
// that cannot be read, is no property list or whose root is no dictionary gives nullopt and a
// one-line reason naming the file.
std::optional<PrintSettings> loadPrintSettings(const std::string& path, std::string* error);

// Replaces the file at `path` with `settings` (mode 0600 for a new file), synced before the
// rename; on failure the old file stays as it was and `error` names the problem.
bool savePrintSettings(const PrintSettings& settings, const std::string& path, std::string* error);

}  // namespace printing
