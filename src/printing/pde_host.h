// The print dialog's extension interface: the host's callback object, the panel protocol that
// the host drives, the bundle's principal class, the one symbol a bundle exports and the panel's key
// in the print settings.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plist/value.h"
#include "printing/print_session.h"
#include "printing/print_settings.h"

struct ppd_file_s;  // the opened PPD, parsed by libcups; owned by the host

namespace tk {
class Bundle;
class View;
}  // namespace tk

namespace printing {

// The model code of the printer family: the print settings' key of the panel's values, a
// dictionary of one dictionary per print queue.
inline constexpr char kModelCode[] = "TQ46-2";

// Panel type of panels supplied with a printer's driver.
inline constexpr char kPrinterDriverPanelType[] = "BDB091F4-E57F-11D3-B5CC-0050E4603277";
// Key of a panel's summary under which the item titles are listed in their display order.
inline constexpr char kSummaryDisplayOrder[] = "Summary Display Order";

// What the host offers a panel: the job's print settings, the print session and the opened PPD,
// valid while the panel exists.
class PDEPluginCallback {
public:
    virtual ~PDEPluginCallback() = default;
    virtual PrintSettings* printSettings() = 0;
    virtual PrintSession* printSession() = 0;
    virtual ppd_file_s* ppdFile() = 0;
};

// What a panel's last load and last discovery left behind, for hosts that report failures: the
// panel's host operations themselves always report success.
struct PanelReport {
    std::string viewLoadError;      // "file:line: what" of the last view load, empty when it loaded
    bool walked = false;            // the last discovery walked a printer
    int walkResult = 0;             // that walk's result code (0 read, 1 and 2 no answer)
    bool catalogueWritten = false;  // the merge after that walk wrote the catalogue
    std::string writeFailure;       // why it did not, when it did not
};

// One panel of the dialog, as the host drives it on its main thread, in any order.
class PDEPanel {
public:
    virtual ~PDEPanel() = default;
    virtual tk::View* panelView() = 0;
    virtual std::string panelName() = 0;
    virtual std::string panelKind() = 0;
    virtual std::vector<std::string> supportedPPDOptionKeys() = 0;
    virtual void willShow() = 0;
    virtual bool shouldHide() = 0;
    virtual void PPDOptionKeyValueDidChange(const std::string& option, const std::string& choice) = 0;
    virtual bool restoreValuesAndReturnError(std::string* error) = 0;
    virtual bool saveValuesAndReturnError(std::string* error) = 0;
    // Localised item title -> value text, plus kSummaryDisplayOrder -> array of titles.
    virtual plist::DictionaryRef summaryInfo() = 0;
    virtual bool shouldPrint() = 0;
    virtual void terminate() = 0;
    // What the panel's last load and discovery did; runs neither again.
    virtual PanelReport panelReport() = 0;
};

// The bundle's principal class.
class PDEPlugInPrincipal {
public:
    virtual ~PDEPlugInPrincipal() = default;
    virtual bool initWithBundle(tk::Bundle* bundle) = 0;
    // The panels for a panel type, or nullopt (never an empty array) for a foreign type.
    virtual std::optional<std::vector<std::shared_ptr<PDEPanel>>> PDEPanelsForType(
        const std::string& type, PDEPluginCallback* callback) = 0;
};

// The one symbol a bundle's module exports: creates a new instance of its principal class,
// owned by the caller.
inline constexpr char kPrincipalClassEntrySymbol[] = "PDEPrincipalClassCreate";
using PrincipalClassEntry = PDEPlugInPrincipal* (*)();

}  // namespace printing
