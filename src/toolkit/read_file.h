// Reading a whole regular file: the toolkit's one way to load resources from disk, so that a
// folder, a device or an unreadable path is an ordinary failure rather than an exception.
#pragma once

#include <optional>
#include <string>

namespace tk {

// The bytes of the regular file at `path`, or nullopt when it is none or cannot be read.
std::optional<std::string> readRegularFile(const std::string& path);

}  // namespace tk
