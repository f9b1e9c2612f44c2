// Typed access to the control of a table entry, by the entry's kind: the pop-up menu of a pop-up
// entry, the check box of a check-box entry; null for any other entry or a control of another class.
#pragma once

#include "controltable/pde_control_item.h"
#include "toolkit/button.h"
#include "toolkit/popup_button.h"

inline tk::PopUpButton* popUpOf(const PDEControlItem* entry) {
    if (entry == nullptr || entry->kind != kPDEItemPopUp) return nullptr;
    return dynamic_cast<tk::PopUpButton*>(entry->control);
}

inline tk::Button* checkBoxOf(const PDEControlItem* entry) {
    if (entry == nullptr || entry->kind != kPDEItemCheckBox) return nullptr;
    return dynamic_cast<tk::Button*>(entry->control);
}

// True for an entry bound to a PPD option.
inline bool isBound(const PDEControlItem& entry) { return entry.ppdKeyword != nullptr && entry.ppdKeyword[0] != '\0'; }
