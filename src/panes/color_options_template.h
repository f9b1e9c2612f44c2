// The Color Options pane's control table: its thirteen controls and the terminator, in the
// order the summary, the supported keys and the constraint rules see them.
#pragma once

#include "panes/control_template.h"

// Describes the Color Options pane as data: the base class PDEPaneView matches outlet names
// against these rows, keeps one control per row and copies the rows in this order into its control
// table. That table is built only when all thirteen outlets are connected, and each control must
// have the class its row's kind asks for. kTemplateEnd must stay last, because the pane reserves
// one outlet fewer than there are rows and table loops stop at the null control it yields.
// color_options.cpp finds menu_QuickColor (row 0) and check_EconomyPrint (row 4) by name at
// compile time, so rows may move, but a renamed outlet gives -1 and the getter its fallback value.
inline constexpr PDEControlTemplate kColorOptionsTemplate[] = {
    // control (outlet)               kind                ppdKeyword           titleKey                  summaryKey            identifier                   profileMenu
    { "menu_QuickColor",            kPDEItemPopUp,      "QDQuickColor",      nullptr,                  "Quick Color",        "QuickColorPopup",           kProfileMenuNone},
    { "menu_Brightness",            kPDEItemPopUp,      "QDBrightness",      nullptr,                  "Brightness",         "",                          kProfileMenuNone},
    { "check_ColorAsGrayscale",     kPDEItemCheckBox,   "QDColorAsGray",     "Color as Grayscale",     "Color as Grayscale", "ColorAsGrayCheckBox",       kProfileMenuNone},
    { "check_ColorSeparation",      kPDEItemCheckBox,   "QDColorSeparation", "Color Separation",       "Color Separation",   "ColorSeparationCheckBox",   kProfileMenuNone},
    { "check_EconomyPrint",         kPDEItemCheckBox,   "QDEconoMode",       "EconoMode",              "EconoMode",          "EconoModeCheckBox",         kProfileMenuNone},
    { "menu_EdgeStrength",          kPDEItemPopUp,      "QDEdgeType",        nullptr,                  "EdgeType",           "EdgeTypePopup",             kProfileMenuNone},
    { "check_AutoTrapping",         kPDEItemCheckBox,   "QDAutoTrapping",    "AutoTrapping",           "AutoTrapping",       "AutoTrappingCheckBox",      kProfileMenuNone},
    { "menu_BlackOverprint",        kPDEItemPopUp,      "QDBlackOverprint",  nullptr,                  "BlackOverprint",     "BlackOverprintPopup",       kProfileMenuNone},
    { "text_QuickColor",            kPDEItemStaticText, "",                  "Quick Color:",           nullptr,              "",                          kProfileMenuNone},
    { "text_Brightness",            kPDEItemStaticText, "",                  "Brightness:",            nullptr,              "",                          kProfileMenuNone},
    { "text_Strength",              kPDEItemStaticText, "",                  "EdgeType:",              nullptr,              "",                          kProfileMenuNone},
    { "text_BlackOverprint",        kPDEItemStaticText, "",                  "BlackOverprint:",        nullptr,              "",                          kProfileMenuNone},
    { "button_AdvanceColorOptions", kPDEItemButton,     "",                  "Advanced Color Options", nullptr,              "GoToAdvancedOptionsButton", kProfileMenuNone},
    kTemplateEnd,
};
