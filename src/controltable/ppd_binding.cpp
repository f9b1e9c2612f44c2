// The panel's binding on libcups's PPD API: choice rows of an option, the conflict test that leaves
// the PPD's marks as it found them, menus rebuilt from an option, and the PPD's text encoding.
#include <memory>
#include <new>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

#include "controltable/control_access.h"
#include "controltable/pde_common.h"
#include "controltable/ppd_text.h"

namespace {

// The option called `keyword`, or null (also for a null PPD or keyword).
ppd_option_t* findOption(ppd_file_t* ppd, const char* keyword) {
    if (ppd == nullptr || keyword == nullptr) return nullptr;
    return ppdFindOption(ppd, keyword);
}

// PPD text decoded for a choice row; a text that does not decode leaves its position empty.
std::string rowText(const char* text, PPDTextEncoding encoding) {
    if (text == nullptr) return std::string();
    return decodePPDText(text, encoding).value_or(std::string());
}

// Takes the mark of `tested` back: the option's previous choice is marked again, or, when it had
// none, `tested` leaves the PPD's marked array and loses its flag together (ppdFindMarkedChoice and
// ppdConflicts read only the array), and the conflict flags are recomputed.
void undoMark(ppd_file_t* ppd, ppd_option_t* option, ppd_choice_t* tested, ppd_choice_t* previous) {
    if (previous != nullptr) {
        ppdMarkOption(ppd, option->keyword, previous->choice);
        return;
    }
    cupsArrayRemove(ppd->marked, tested);
    tested->marked = 0;
    ppdConflicts(ppd);
}

}  // namespace

std::int32_t PDECommon::commonGetPPDArrayForUIOption(ppd_file_s* ppd, const char* key,
                                                     std::shared_ptr<ChoiceList>* array) {
    if (findOption(ppd, key) == nullptr) return kPDEOptionNotFound;
    if (array == nullptr) return kPDEParamErr;
    std::shared_ptr<ChoiceList> list;
    try {
        list = std::make_shared<ChoiceList>();
    } catch (const std::bad_alloc&) {
        return kPDEArrayCreateFailed;
    }
    std::int16_t rows = 0;
    commonGetUIListFromPPD(ppd, key, list.get(), &rows);
    *array = std::move(list);
    return kPDENoErr;
}

std::int32_t PDECommon::commonGetUIListFromPPD(ppd_file_s* ppd, const char* key, ChoiceList* array,
                                               std::int16_t* count) {
    if (array == nullptr) return kPDENoErr;
    const PPDTextEncoding encoding = commonGetCFStringEncodingFromPPD(ppd);
    ppd_option_t* option = findOption(ppd, key);
    if (option == nullptr || option->num_choices <= 0) return kPDENoErr;

    for (int i = 0; i < option->num_choices; ++i) {
        const ppd_choice_t& choice = option->choices[i];
        const bool conflicted = commonIsPPDChoiceConflicted(ppd, option->keyword, choice.choice);
        array->push_back(ChoiceRow{rowText(option->keyword, encoding), rowText(option->defchoice, encoding),
                                   rowText(choice.choice, encoding), rowText(choice.text, encoding),
                                   conflicted ? kConflictTrue : kConflictFalse});
        if (count != nullptr) ++*count;
    }
    return kPDENoErr;
}

bool PDECommon::commonIsPPDChoiceConflicted(ppd_file_s* ppd, const char* option, const char* choice) {
    ppd_option_t* found = findOption(ppd, option);
    if (found == nullptr || choice == nullptr) return false;
    ppd_choice_t* tested = ppdFindChoice(found, choice);
    if (tested == nullptr) return false;

    ppd_choice_t* previous = ppdFindMarkedChoice(ppd, found->keyword);
    if (previous == tested) return found->conflicted != 0;

    ppdMarkOption(ppd, found->keyword, tested->choice);
    const bool conflicted = found->conflicted != 0;
    undoMark(ppd, found, tested, previous);
    return conflicted;
}

void PDECommon::commonReBuildMenuFromPPD(ppd_file_s* ppd, PDEControlItem* entry) {
    if (entry == nullptr) return;
    ppd_option_t* option = findOption(ppd, entry->ppdKeyword);
    if (option == nullptr) return;
    tk::PopUpButton* menu = popUpOf(entry);
    if (menu == nullptr) return;

    const PPDTextEncoding encoding = commonGetEncodingFromPPD(ppd);
    menu->removeAllItems();
    for (int i = 0; i < option->num_choices; ++i) menu->addItemWithTitle(rowText(option->choices[i].text, encoding));
}

// libcups holds every text of a PPD it opened in UTF-8, whatever the file declared, and then
// reports "UTF-8" or, when the file declared nothing, no encoding at all: both decode as UTF-8.
PPDTextEncoding PDECommon::commonGetEncodingFromPPD(ppd_file_s* ppd) {
    if (ppd == nullptr) return PPDTextEncoding::MacRoman;
    if (ppd->lang_encoding == nullptr) return PPDTextEncoding::UTF8;
    return textEncodingNamed(ppd->lang_encoding);
}

PPDTextEncoding PDECommon::commonGetCFStringEncodingFromPPD(ppd_file_s* ppd) { return commonGetEncodingFromPPD(ppd); }

#pragma GCC diagnostic pop
