// PDECommon: the stateless class-level operations over control tables: the table itself, the PPD
// binding, the print-settings synchronisation, the summary, and the entry points of discovery.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controltable/pde_control_item.h"
#include "plist/value.h"

// Declares the operations that link a panel's controls with the PPD, the print settings and the
// summary, using tables of PDEControlItem as the common currency. Each operation is static and
// gets its table, PPD, settings or session as arguments, so the class holds no state and the
// caller keeps those objects alive during the call. A table is typically joined from the panes'
// tables, then titled and given its menus, then set to its defaults. Control values travel as
// 32-bit integers: a menu index for a pop-up, a state for a check box.
struct ppd_file_s;

namespace printing {
// Declared without their headers because the operations take them only by pointer; code that uses
// their members must include the full definitions.
class PrintSession;
class PrintSettings;
}  // namespace printing

namespace discovery {
struct WalkReport;
}

// Status codes of the control-table operations.
enum : std::int32_t {
    kPDENoErr = 0,
    // Returned by commonAddPPDArray for a null array and for a keyword that is not ASCII.
    kPDEParamErr = -50,
    kPDEMemFullErr = -108,
    kPDEOptionNotFound = -30888,
    kPDEArrayCreateFailed = -30870,
};

// Text encodings named by a PPD's LanguageEncoding, for decoding its texts.
enum class PPDTextEncoding { MacRoman, ISOLatin1, WindowsLatin1, ShiftJIS, UTF8 };

// The code refers to this class by the alias PDECommon, declared after it; a rename has to keep
// the two in step.
class PDECommon_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3 {
public:
    // Deleted because there are only static members, so an object would have nothing to hold.
    PDECommon_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3() = delete;

    // Control table. The compound table is a new[] array the caller releases with delete[]; its
    // entries share the panes' controls and choice lists.
    static PDEControlItem* commonControlTableCompound(PDEControlItem* const* tables, std::int32_t count);
    // An error does not mean the array is unchanged: the valid keywords of the table are still
    // added.
    static std::int32_t commonAddPPDArray(std::vector<std::string>* array, const PDEControlItem* table);
    // Menus are rebuilt for pop-up entries only; titles are looked up for each entry reached.
    static void commonBuildPDEItem(PDEControlItem* table, ppd_file_s* ppd);
    static void commonSetControlTitleFromLocalizeString(PDEControlItem* entry);
    // Run it once the menus hold their items, since an index at or beyond the item count is
    // dropped.
    static void commonDefaultFromPPDInfo(PDEControlItem* table);
    static std::int32_t commonGetControlValueWithSInt32(const PDEControlItem* entry);
    // Does nothing for entries that are neither pop-up nor check box, so a whole table can be
    // passed through it entry by entry.
    static void commonSetControlValueWithSInt32(PDEControlItem* entry, std::int32_t value);
    // Use it when a control value goes into a constraint rule and commonConvertFromCSTValue for
    // the way back; mixing the two numberings shifts every pop-up by one item.
    static std::int32_t commonConvertToCSTValue(const PDEControlItem* entry, std::int32_t value);
    static std::int32_t commonConvertFromCSTValue(const PDEControlItem* entry, std::int32_t value);
    static bool commonCFTypeIsValid(const plist::Value* object, plist::Type type);
    // Null stands for each failure alike: no dictionary, null key, missing entry or an entry of
    // another type.
    static plist::DictionaryRef commonCFDictionaryGetValueWithType(const plist::Value* dictionary, const char* key);

    // PPD binding.
    static std::int32_t commonGetPPDArrayForUIOption(ppd_file_s* ppd, const char* key,
                                                     std::shared_ptr<ChoiceList>* array);
    static std::int32_t commonGetUIListFromPPD(ppd_file_s* ppd, const char* key, ChoiceList* array,
                                               std::int16_t* count);
    static bool commonIsPPDChoiceConflicted(ppd_file_s* ppd, const char* option, const char* choice);
    static std::int32_t commonFindPPDKeyPairsMatch(const ChoiceList* list, const std::string& option,
                                                   const std::string& choice);
    // Called by commonBuildPDEItem after the entry's title has been set.
    static void commonReBuildMenuFromPPD(ppd_file_s* ppd, PDEControlItem* entry);
    static std::int32_t commonAddMenuFromProfilePlist(PDEControlItem* table);
    static PPDTextEncoding commonGetEncodingFromPPD(ppd_file_s* ppd);
    static PPDTextEncoding commonGetCFStringEncodingFromPPD(ppd_file_s* ppd);
    static const char* commonGetPPDProductName(const printing::PrintSettings* settings);
    static std::int32_t commonGetTicketValueWithSInt32(PDEControlItem* entry, const char* option,
                                                       const plist::Value* choice);
    static std::int32_t commonGetControlValueFromPPDWithSInt32(const PDEControlItem* entry);
    // commonDefaultFromPPDInfo passes the result straight to commonSetControlValueWithSInt32, so
    // it must be a zero-based menu index or a check-box state, not the one-based CST form.
    static std::int32_t commonGetDefualtValueFromPPDWithSInt32(PDEControlItem* entry);
    static std::optional<std::string> commonGetControlValueFromPPDWithNSString(const PDEControlItem* entry);

    // Print-settings synchronisation.
    static std::optional<std::string> commonGetPrintQueueName(printing::PrintSession* session);
    static plist::DictionaryRef commonGetModelDictionary(printing::PrintSettings* settings,
                                                         printing::PrintSession* session);
    static std::int32_t commonCFDictionaryMapToTicket(printing::PrintSettings* settings,
                                                      const plist::Dictionary* dictionary);
    static std::int32_t commonSyncTicketFromPane(printing::PrintSettings* settings,
                                                 printing::PrintSession* session, PDEControlItem* table);
    static std::int32_t commonSyncPaneFromTicket(printing::PrintSettings* settings,
                                                 printing::PrintSession* session, PDEControlItem* table);
    static std::int32_t commonSetTicketAddedProfileFlag(const PDEControlItem* entry, plist::Dictionary* dict,
                                                        const char* flag);
    // The value is const for the caller; changes to a flag go through
    // commonSetTicketAddedProfileFlag, which takes the dictionary as writable.
    static const plist::Value* commonGetTicketAddedProfileFlag(const PDEControlItem* entry,
                                                               const plist::Dictionary* dict);
    // The selection is 16 bits wide here and in the matching getter, narrower than the 32-bit
    // control values, so a conversion between them can lose range.
    static std::int32_t commonSetTicketAddedProfile(const PDEControlItem* entry, plist::Dictionary* dict,
                                                    std::int16_t select);
    static std::int16_t commonGetTicketAddedProfile(const PDEControlItem* entry, const plist::Dictionary* dict);

    // Summary.
    static std::int32_t commonGetSummaryText(const PDEControlItem* table, plist::Dictionary* dict,
                                             plist::Array* order);
    static std::int32_t commonGetSummaryTextQuickColor(const char* key, const std::string& itemName,
                                                       plist::Dictionary* dict, plist::Array* order);

    // Device discovery (delegates to src/discovery).
    static std::int16_t commoniGetProtocol(printing::PrintSession* session);
    static std::int16_t commoniGetProtocolByUrl(const char* url);
    // Filling `report`, when given, with what the walk and its merge did.
    static int commonGetProfilesFromMIB(printing::PrintSession* session, discovery::WalkReport* report = nullptr);
};
using PDECommon = PDECommon_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3;
