// The file-open dialog: runs modally through the application's driver from a starting folder,
// for any file type, and keeps the chosen file's path.
#pragma once

#include <string>

namespace tk {

enum class PanelResponse { Cancel = 0, OK = 1 };

class OpenPanel {
public:
    // OK with path() set when a person chose a file; Cancel (also without a driver) otherwise.
    PanelResponse runModalForDirectory(const std::string& directory);
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace tk
