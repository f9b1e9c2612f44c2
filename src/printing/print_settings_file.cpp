// Loading and saving print settings as an XML property-list file through the property-list layer.
#include "printing/print_settings_file.h"

#include <cerrno>
#include <cstring>

#include "plist/file_io.h"
#include "plist/xml_reader.h"
#include "plist/xml_writer.h"

namespace printing {

// Loading reads bounded bytes, parses them and checks the root before wrapping it; saving
// serialises the whole store before touching the disk, so a value that cannot be written leaves
// the file alone.
std::optional<PrintSettings> loadPrintSettings(const std::string& path, std::string* error) {
    int err = 0;
    auto bytes = plist::readFileBytes(path, plist::kMaxXmlBytes, &err);
    if (!bytes) {
        // Only ENOENT counts as a first use; any other read error, such as EACCES, fails, so
        // existing settings are not mistaken for empty ones.
        if (err == ENOENT) return PrintSettings();
        if (error) *error = "cannot read print settings " + path + ": " + plist::fileErrorText(err);
        return std::nullopt;
    }
    std::string reason;
    auto root = plist::parseXml(*bytes, &reason);
    if (!root) {
        if (error) *error = "print settings " + path + " are no property list: " + reason;
        return std::nullopt;
    }
    if (!root->isDictionary()) {
        if (error) *error = "print settings " + path + " do not hold a dictionary";
        return std::nullopt;
    }
    return PrintSettings(root->dictionary());
}

bool savePrintSettings(const PrintSettings& settings, const std::string& path, std::string* error) {
    std::string reason;
    const auto bytes = plist::writeXml(plist::Value(settings.root()), &reason);
    if (!bytes) {
        if (error) *error = "cannot write print settings " + path + ": " + reason;
        return false;
    }
    // The replacement returns just true or false, so the cause comes from errno; clearing it first
    // keeps an earlier call's value out of the message.
    errno = 0;
    if (plist::replaceFileAtomically(path, *bytes, 0600, true)) return true;
    if (error) {
        *error = "cannot write print settings " + path;
        if (errno != 0) *error += std::string(": ") + std::strerror(errno);
    }
    return false;
}

}  // namespace printing
