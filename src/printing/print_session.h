// Print session and printer: the session's current printer, the printer's queue identifier and
// its device URI. Status codes follow the printing system: 0 success, non-zero failure.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace printing {

class Printer {
public:
    Printer(std::string identifier, std::optional<std::string> deviceURI)
        : identifier_(std::move(identifier)), deviceURI_(std::move(deviceURI)) {}

    // The text that names the print queue, stable across dialogs.
    const std::string& identifier() const { return identifier_; }
    // Status 0 and the device URI, which may be absent.
    int copyDeviceURI(std::optional<std::string>* uri) const {
        *uri = deviceURI_;
        return 0;
    }

private:
    std::string identifier_;
    std::optional<std::string> deviceURI_;
};

class PrintSession {
public:
    PrintSession() = default;
    explicit PrintSession(std::shared_ptr<Printer> printer) : printer_(std::move(printer)) {}

    void setCurrentPrinter(std::shared_ptr<Printer> printer) { printer_ = std::move(printer); }
    // Status 0 and the current printer; a session without one answers a non-zero status.
    int getCurrentPrinter(Printer** printer) const {
        *printer = printer_.get();
        return printer_ ? 0 : -1;
    }

private:
    std::shared_ptr<Printer> printer_;
};

}  // namespace printing
