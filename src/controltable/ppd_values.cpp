// Conversions between a control's state and its PPD option's choices: the row of a choice, the
// control value a print-settings choice or the PPD default stands for, and the shown text.

#include "controltable/control_access.h"
#include "controltable/pde_common.h"
#include "printing/pde_host.h"

namespace {

// The keywords of a check box's two choices.
constexpr char kChoiceTrue[] = "True";
constexpr char kChoiceFalse[] = "False";

// Choice values that turn a check box on.
constexpr const char* kOnChoices[] = {"True", "TRUE", "true"};

bool turnsCheckBoxOn(const plist::Value* choice) {
    const std::string* text = choice != nullptr ? choice->string() : nullptr;
    if (text == nullptr) return false;
    for (const char* on : kOnChoices)
        if (*text == on) return true;
    return false;
}

// Sets the integer value of any pop-up menu or check box to 0.
void clearControl(tk::View* control) {
    if (auto* menu = dynamic_cast<tk::PopUpButton*>(control)) menu->selectItemAtIndex(0);
    else if (auto* box = dynamic_cast<tk::Button*>(control)) box->setState(0);
}

// The row of a check box's current state ("True" when on), or -1.
std::int32_t checkBoxRow(const PDEControlItem& entry, const tk::Button& box) {
    return PDECommon::commonFindPPDKeyPairsMatch(entry.choiceList.get(), entry.ppdKeyword,
                                                 box.state() != 0 ? kChoiceTrue : kChoiceFalse);
}

}  // namespace

std::int32_t PDECommon::commonFindPPDKeyPairsMatch(const ChoiceList* list, const std::string& option,
                                                   const std::string& choice) {
    if (list == nullptr) return -1;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const ChoiceRow& row = (*list)[i];
        if (row[kChoiceOptionKeyword] == option && row[kChoiceKeyword] == choice) return static_cast<std::int32_t>(i);
    }
    return -1;
}

const char* PDECommon::commonGetPPDProductName(const printing::PrintSettings* /*settings*/) { return printing::kModelCode; }

std::int32_t PDECommon::commonGetTicketValueWithSInt32(PDEControlItem* entry, const char* option,
                                                       const plist::Value* choice) {
    if (entry == nullptr) return 0;
    switch (entry->kind) {
        case kPDEItemPopUp: {
            const std::string* text = choice != nullptr ? choice->string() : nullptr;
            if (text == nullptr || option == nullptr) return -1;
            return commonFindPPDKeyPairsMatch(entry->choiceList.get(), option, *text);
        }
        case kPDEItemCheckBox:
            return turnsCheckBoxOn(choice) ? 1 : 0;
        case kPDEItemClearOnRead:
            clearControl(entry->control);
            return 0;
        default:
            return 0;
    }
}

std::int32_t PDECommon::commonGetControlValueFromPPDWithSInt32(const PDEControlItem* entry) {
    if (entry == nullptr || entry->ppdKeyword == nullptr) return 0;
    if (const auto* menu = popUpOf(entry)) return menu->indexOfSelectedItem();
    if (const auto* box = checkBoxOf(entry)) return checkBoxRow(*entry, *box);
    return 0;
}

std::int32_t PDECommon::commonGetDefualtValueFromPPDWithSInt32(PDEControlItem* entry) {
    if (entry == nullptr || !entry->choiceList || entry->choiceList->empty()) return 0;
    const plist::Value defaultChoice((*entry->choiceList)[0][kChoiceDefaultChoice]);
    return commonGetTicketValueWithSInt32(entry, entry->ppdKeyword, &defaultChoice);
}

std::optional<std::string> PDECommon::commonGetControlValueFromPPDWithNSString(const PDEControlItem* entry) {
    if (entry == nullptr || entry->ppdKeyword == nullptr) return std::nullopt;
    if (const auto* menu = popUpOf(entry)) {
        if (menu->indexOfSelectedItem() < 0) return std::nullopt;
        return menu->titleOfSelectedItem();
    }
    if (const auto* box = checkBoxOf(entry)) {
        const std::int32_t row = checkBoxRow(*entry, *box);
        if (row < 0) return std::nullopt;
        return (*entry->choiceList)[static_cast<std::size_t>(row)][kChoiceText];
    }
    return std::nullopt;
}
