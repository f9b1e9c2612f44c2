// The panel's binding on libcups's PPD API: choice rows of an option, the conflict test that leaves
// the PPD's marks as it found them, menus rebuilt from an option, and the PPD's text encoding.
#include <memory>
#include <new>
#include <vector>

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

// The choices of `option` whose marked flag is set.
std::vector<ppd_choice_t*> markedChoices(ppd_option_t* option) {
    std::vector<ppd_choice_t*> marked;
    for (int i = 0; i < option->num_choices; ++i)
        if (option->choices[i].marked) marked.push_back(&option->choices[i]);
    return marked;
}

// Puts the marks of `option` back to `before`. A mark lives both in the choice's flag and in the
// PPD's marked array, which alone ppdFindMarkedChoice and ppdConflicts read, so both change
// together. A pick-one option with a previous choice simply has it marked again; otherwise every
// mark of the option is taken out and those of `before` are put back, and the conflict flags are
// recomputed.
// This undoes the marks of `option` only. Where libcups's ppdMarkOption changes more than the
// option it marks, the probe's side effects stay: PageSize and PageRegion each take out the other's
// mark and set the marked flags of the page sizes, InputSlot takes out ManualFeed's mark and
// ManualFeed "True" InputSlot's, and a "Custom." choice sets the custom parameters' values. The
// panel's own options have none of these links.
void restoreMarks(ppd_file_t* ppd, ppd_option_t* option, const std::vector<ppd_choice_t*>& before) {
    if (option->ui != PPD_UI_PICKMANY && !before.empty()) {
        ppdMarkOption(ppd, option->keyword, before.front()->choice);
        return;
    }
    for (ppd_choice_t* choice : markedChoices(option)) {
        cupsArrayRemove(ppd->marked, choice);  // removes one mark of this option
        choice->marked = 0;
    }
    for (ppd_choice_t* choice : before) {
        choice->marked = 1;
        cupsArrayAdd(ppd->marked, choice);
    }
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

    if (tested->marked || ppdFindMarkedChoice(ppd, found->keyword) == tested) return found->conflicted != 0;

    // The marks to put back: a pick-one option's marked choice as the marked array gives it, or
    // every flagged choice of a pick-many option.
    std::vector<ppd_choice_t*> before = markedChoices(found);
    if (found->ui != PPD_UI_PICKMANY) {
        ppd_choice_t* previous = ppdFindMarkedChoice(ppd, found->keyword);
        before.assign(previous != nullptr ? 1 : 0, previous);
    }
    ppdMarkOption(ppd, found->keyword, tested->choice);
    const bool conflicted = found->conflicted != 0;
    restoreMarks(ppd, found, before);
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
