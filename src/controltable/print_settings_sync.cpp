// Print-settings synchronisation: the model and per-queue dictionaries, writing a pane's controls
// into them and reading them back, added profiles as nibble-digit device paths, the top-level mirror.
#include <memory>
#include <new>
#include <utility>

#include "controltable/ascii_text.h"
#include "controltable/control_access.h"
#include "controltable/pde_common.h"
#include "controltable/profile_paths.h"
#include "printing/print_session.h"
#include "printing/print_settings.h"
#include "profiles/profile_store.h"

namespace {

constexpr char kFlagTrue[] = "True";
constexpr char kFlagFalse[] = "False";

// Both key builders append to the bare option keyword, so the flag and the path sit beside the
// option's own choice in the queue dictionary: keyword "X" gives "XCustom" and "XCustomFilename".
// The keyword must not be null, which isProfileMenu checks before either is called.
std::string customKey(const PDEControlItem& entry) { return std::string(entry.ppdKeyword) + "Custom"; }
std::string customFilenameKey(const PDEControlItem& entry) { return std::string(entry.ppdKeyword) + "CustomFilename"; }

bool isProfileMenu(const PDEControlItem* entry) {
    return entry != nullptr && entry->ppdKeyword != nullptr && profileListKindOfMenu(entry->profileMenu) >= 0;
}

// The stored list of a profile menu's class, read anew; empty when the catalogue cannot be read.
std::unique_ptr<ProfileList> storedListOfMenu(const PDEControlItem& entry) {
    auto list = std::make_unique<ProfileList>();  // value-initialised: zero-filled
    QDPListReadProfile_Dict(list.get(), profileListKindOfMenu(entry.profileMenu));  // a failed read leaves it empty
    return list;
}

std::size_t rowCount(const PDEControlItem& entry) { return entry.choiceList ? entry.choiceList->size() : 0; }

}  // namespace

// Gives nullopt for a null session, a failed printer lookup or a null printer.
// commonGetModelDictionary then has no key for the queue level and returns null.
std::optional<std::string> PDECommon::commonGetPrintQueueName(printing::PrintSession* session) {
    printing::Printer* printer = nullptr;
    if (session == nullptr || session->getCurrentPrinter(&printer) != 0 || printer == nullptr) return std::nullopt;
    return printer->identifier();
}

// Walks two levels, settings to model to queue, creating an absent level on the way. The model
// level is created even when the queue has no name, but the result is then null.
plist::DictionaryRef PDECommon::commonGetModelDictionary(printing::PrintSettings* settings,
                                                         printing::PrintSession* session) {
    if (settings == nullptr) return nullptr;
    const char* model = commonGetPPDProductName(settings);
    const auto queue = commonGetPrintQueueName(session);

    if (settings->value(model) == nullptr) settings->setValue(model, plist::Dictionary::create());
    // Looked up again because the setValue above may just have created the entry.
    const plist::Value* modelValue = settings->value(model);
    if (!commonCFTypeIsValid(modelValue, plist::Type::Dictionary) || !queue) return nullptr;

    const plist::DictionaryRef& modelDict = modelValue->dictionary();
    if (!modelDict->contains(*queue)) modelDict->set(*queue, plist::Dictionary::create());
    return commonCFDictionaryGetValueWithType(modelValue, queue->c_str());
}

// Copies each entry of the queue dictionary to the top level of the settings under the same key.
// Top-level keys that the dictionary lacks are not touched.
std::int32_t PDECommon::commonCFDictionaryMapToTicket(printing::PrintSettings* settings,
                                                      const plist::Dictionary* dictionary) {
    if (settings == nullptr || dictionary == nullptr) return kPDEParamErr;
    try {
        plist::Dictionary::Entries entries = dictionary->entries();  // copied first: all or nothing
        for (auto& [key, value] : entries) settings->setValue(std::move(key), std::move(value));
    } catch (const std::bad_alloc&) {
        return kPDEMemFullErr;
    }
    return kPDENoErr;
}

// Stores each bound control's state in the queue dictionary, then mirrors that dictionary to the
// top level. Without a queue dictionary nothing is written and the result is still kPDENoErr.
std::int32_t PDECommon::commonSyncTicketFromPane(printing::PrintSettings* settings,
                                                 printing::PrintSession* session, PDEControlItem* table) {
    const plist::DictionaryRef queue = commonGetModelDictionary(settings, session);
    if (!queue) return kPDENoErr;

    for (PDEControlItem* entry = table; entry != nullptr && entry->control != nullptr; ++entry) {
        if (!isBound(*entry) || !entry->choiceList) continue;
        const std::int32_t shown = commonGetControlValueFromPPDWithSInt32(entry);
        const auto rows = static_cast<std::int32_t>(entry->choiceList->size());
        // A negative value means no selected item or no matching row, so whatever the dictionary
        // already holds for the option stays.
        if (shown < 0) continue;

        const char* flag = kFlagFalse;
        if (shown >= rows) {
            // Menu items past the choice rows are added profiles, counted from 1. With 4 rows,
            // item 5 gives 5 - 4 + 1 = 2, the second shown profile.
            commonSetTicketAddedProfile(entry, queue.get(), static_cast<std::int16_t>(shown - rows + 1));
            flag = kFlagTrue;
        } else {
            const ChoiceRow& row = (*entry->choiceList)[static_cast<std::size_t>(shown)];
            queue->set(row[kChoiceOptionKeyword], row[kChoiceKeyword]);
        }
        // Written for a plain choice too: "False" makes the reader ignore a path left from an
        // earlier added profile. For a control that is no profile menu the call does nothing.
        commonSetTicketAddedProfileFlag(entry, queue.get(), flag);
    }
    return commonCFDictionaryMapToTicket(settings, queue.get());
}

std::int32_t PDECommon::commonSyncPaneFromTicket(printing::PrintSettings* settings,
                                                 printing::PrintSession* session, PDEControlItem* table) {
    const plist::DictionaryRef queue = commonGetModelDictionary(settings, session);
    if (!queue) return kPDENoErr;

    for (PDEControlItem* entry = table; entry != nullptr && entry->control != nullptr; ++entry) {
        if (!isBound(*entry)) continue;
        // -1 means leave the control as it is. It remains for a stored value that is not a string,
        // and comes back for a pop-up choice that matches no row.
        std::int32_t value = -1;
        const plist::Value* flag = commonGetTicketAddedProfileFlag(entry, queue.get());
        const plist::Value* stored = queue->find(entry->ppdKeyword);
        // The flag is tested before the stored choice because an added profile also stores the
        // first row's choice under the option keyword. Testing that choice first would select row
        // 0 instead of the profile.
        if (flag != nullptr && flag->string() != nullptr && *flag->string() == kFlagTrue) {
            const std::int16_t position = commonGetTicketAddedProfile(entry, queue.get());
            // Reverses the arithmetic of commonSyncTicketFromPane: 4 rows and position 2 give item
            // 4 + 2 - 1 = 5. Position 0 or -1, meaning no such profile, falls back to the PPD
            // default.
            value = position > 0 ? static_cast<std::int32_t>(rowCount(*entry)) + position - 1
                                 : commonGetDefualtValueFromPPDWithSInt32(entry);
        } else if (stored != nullptr) {
            if (stored->isString()) value = commonGetTicketValueWithSInt32(entry, entry->ppdKeyword, stored);
        } else {
            value = commonGetDefualtValueFromPPDWithSInt32(entry);
        }
        if (value != -1) commonSetControlValueWithSInt32(entry, value);
    }
    return commonCFDictionaryMapToTicket(settings, queue.get());
}

std::int32_t PDECommon::commonSetTicketAddedProfileFlag(const PDEControlItem* entry, plist::Dictionary* dict,
                                                        const char* flag) {
    if (isProfileMenu(entry) && dict != nullptr && flag != nullptr) dict->set(customKey(*entry), flag);
    return kPDENoErr;
}

const plist::Value* PDECommon::commonGetTicketAddedProfileFlag(const PDEControlItem* entry,
                                                               const plist::Dictionary* dict) {
    if (!isProfileMenu(entry) || dict == nullptr) return nullptr;
    return dict->find(customKey(*entry));
}

// Stores the profile by device path rather than by menu position, so a later read can find it
// again after the catalogue's order has changed.
std::int32_t PDECommon::commonSetTicketAddedProfile(const PDEControlItem* entry, plist::Dictionary* dict,
                                                    std::int16_t select) {
    if (dict == nullptr || !isProfileMenu(entry)) return -1;
    const auto list = storedListOfMenu(*entry);
    const ProfileListItem* profile = shownProfileAt(*list, select);
    // A position without a profile stores an empty path, which rankOfDevicePath answers with 0, so
    // the reader falls back to the default.
    const std::string path = profile != nullptr ? devicePathOf(*profile) : std::string();

    // The option itself must still hold one of its PPD choices, since the profile is not among
    // them; the first row serves.
    if (entry->choiceList && !entry->choiceList->empty()) {
        const ChoiceRow& first = entry->choiceList->front();
        dict->set(first[kChoiceOptionKeyword], first[kChoiceKeyword]);
    }
    // Each path byte becomes two characters, so "/" (0x2F) is stored as "2?".
    dict->set(customFilenameKey(*entry), encodeNibbleDigits(path));
    dict->set(customKey(*entry), kFlagTrue);
    return kPDENoErr;
}

// Returns the profile's current 1-based rank, 0 when the path is absent, malformed or no longer
// listed, and -1 for a null dictionary or an entry that is no profile menu.
std::int16_t PDECommon::commonGetTicketAddedProfile(const PDEControlItem* entry, const plist::Dictionary* dict) {
    if (dict == nullptr || !isProfileMenu(entry)) return -1;
    const auto list = storedListOfMenu(*entry);
    const plist::Value* stored = dict->find(customFilenameKey(*entry));
    const std::string* digits = stored != nullptr ? stored->string() : nullptr;
    if (digits == nullptr || !isAsciiText(*digits)) return 0;
    const auto path = decodeNibbleDigits(*digits);
    if (!path) return 0;
    return static_cast<std::int16_t>(rankOfDevicePath(*list, *path));
}
