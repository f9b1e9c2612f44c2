// Helpers of the panel tests: a host's side of one panel (print settings, a session whose printer
// has no device URI, the stand-in PPD, the callback object) and look-ups in the loaded views.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "panes/advanced_color_options.h"
#include "panes/color_options.h"
#include "panes/pane_fixture.h"
#include "plugin/pde_plugin.h"
#include "plugin/pde_plugin_interface.h"
#include "printing/host_callback.h"
#include "printing/print_session.h"
#include "printing/print_settings.h"

inline constexpr char kQueue[] = "TQ46_test";

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ppd_ = standInPpd();
        ASSERT_TRUE(ppd_);
        callback_ = std::make_unique<printing::HostCallback>(&settings_, &session_, ppd_->file());
        panel_ = newPanel();
        ASSERT_NE(panel_, nullptr);
    }

    // A new panel from the principal class, for the host's callback object.
    std::shared_ptr<PDEPlugInInterface> newPanel() {
        auto panels = PDEPlugIn().PDEPanelsForType(printing::kPrinterDriverPanelType, callback_.get());
        if (!panels || panels->size() != 1) return nullptr;
        return std::dynamic_pointer_cast<PDEPlugInInterface>(panels->front());
    }

    // The pane of class P in the loaded panel's view tree, by its identifier.
    template <class P>
    P* pane(const char* identifier) const {
        auto* top = panel_->panelView();
        return top != nullptr ? dynamic_cast<P*>(top->viewWithIdentifier(identifier)) : nullptr;
    }
    ColorOptions* colorPane() const { return pane<ColorOptions>("ColorOptions"); }
    AdvancedColorOptions* advancedPane() const { return pane<AdvancedColorOptions>("AdvancedColorOptions"); }
    tk::View* container() const { return panel_->panelView()->viewWithIdentifier("onMainCustomView"); }

    // The control of the compound-table entry bound to `keyword` or named `identifier`, as a W.
    template <class W>
    W* control(const std::string& name) const {
        for (const PDEControlItem* entry = panel_->compoundTable(); entry && entry->kind != kPDEItemEnd; ++entry)
            if (name == entry->ppdKeyword || name == entry->identifier) return dynamic_cast<W*>(entry->control);
        return nullptr;
    }

    // The position of `choice` among the choices of `option` in the PPD, or -1.
    int choicePosition(const char* option, const char* choice) const {
        const auto choices = ppd_->choicesOfOption(option);
        for (std::size_t i = 0; choices && i < choices->size(); ++i)
            if ((*choices)[i].keyword == choice) return static_cast<int>(i);
        return -1;
    }

    // The queue dictionary of the test's printer in the print settings, or null.
    plist::DictionaryRef queueDictionary() const {
        const plist::Value* model = settings_.value("TQ46-2");
        if (model == nullptr || !model->isDictionary()) return nullptr;
        const plist::Value* queue = model->dictionary()->find(kQueue);
        return queue != nullptr ? queue->dictionary() : nullptr;
    }

    CatalogueHome home_;
    std::optional<printing::PpdDocument> ppd_;
    printing::PrintSettings settings_;
    printing::PrintSession session_{std::make_shared<printing::Printer>(kQueue, std::nullopt)};
    std::unique_ptr<printing::HostCallback> callback_;
    std::shared_ptr<PDEPlugInInterface> panel_;
};
