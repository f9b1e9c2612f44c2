// A small panel bundle for the tests of hosts: it records every host call it receives in the
// print settings, writes to standard output while loading, and has two panes of real widgets.
#include <cstdio>
#include <memory>
#include <string>

#include "plist/value.h"
#include "printing/pde_host.h"
#include "support/view_building.h"
#include "toolkit/bundle.h"
#include "toolkit/button.h"
#include "toolkit/popup_button.h"
#include "toolkit/tab_view.h"
#include "toolkit/text_label.h"

namespace {

using printing::PDEPanel;
using printing::PDEPluginCallback;
using testsupport::addTabs;
using testsupport::addView;

// Acts as a loadable panel whose behaviour a test can read back from the print settings. The
// exported function creates the principal, which takes the bundle path first and later makes one
// TestPanel per request for the printer driver type. Panel calls append their names to a list
// under the first key. The view tree is built on first need by load(), and the state of its
// controls travels through the dictionary under the second key on save and restore. The last two
// keys are filled when a panel is created, before it records anything.
constexpr char kCallsKey[] = "TestPanel Calls";
constexpr char kValuesKey[] = "TestPanel Values";
constexpr char kBundleKey[] = "TestPanel Bundle";
constexpr char kPrinterKey[] = "TestPanel Printer";

// The pop-up menus of the panel: identifier (a PPD keyword), tag, pane, tab, items.
struct MenuSpec {
    // Also the key under which the menu's selected index is saved, so it must be unique across
    // both tables.
    const char* identifier;
    int tag;
    bool advanced;
    // Read only for advanced menus, where it must be the index of an existing tab; the -1 of a
    // plain menu is never used as an index.
    int tab;  // -1: directly on its pane
    // Unused places are null and are skipped when the menu is filled.
    const char* items[4];
};
// summaryInfo takes the first built menu for Quick Color, so that row must stay first. Tabs 0 and
// 1 are the "Image" and "Text" tabs that load() adds.
constexpr MenuSpec kMenus[] = {
    {"QDQuickColor", 0, false, -1, {"Vivid", "Natural", "Office", "Custom"}},
    {"QDImageHalftone", 1004, true, 0, {"Smooth", "Detail", nullptr, nullptr}},
    {"QDTextHalftone", 1010, true, 1, {"Smooth", "Detail", nullptr, nullptr}},
};

// The check boxes: identifier, tag, title, enabled.
struct CheckSpec {
    const char* identifier;
    int tag;
    const char* title;
    bool enabled;
};
// Here too the first row matters: summaryInfo reads the first check box as Color as Grayscale.
constexpr CheckSpec kChecks[] = {
    {"QDColorAsGray", 2, "Color as Grayscale", true},
    {"QDColorSeparation", 3, "Color Separation", false},
};

class TestPanel final : public PDEPanel {
public:
    // The callback is kept as a plain pointer and used on every recorded call, so it must outlive
    // the panel.
    explicit TestPanel(PDEPluginCallback* callback) : callback_(callback) {}

    tk::View* panelView() override {
        record("panelView");
        std::printf("noise that a panel writes to standard output\n");
        // The flush sends the text to the descriptor during this call. Left in the buffer, it
        // could come out after a host has stopped silencing standard output.
        std::fflush(stdout);
        load();
        // The panel keeps ownership of the view; the pointer is good only as long as the panel
        // lives.
        return root_.get();
    }
    // The comma operator records the call first and then yields the name; the other one-line
    // methods work the same way.
    std::string panelName() override { return record("panelName"), "Test Panel"; }
    std::string panelKind() override { return record("panelKind"), "de.example.pde.test"; }
    std::vector<std::string> supportedPPDOptionKeys() override {
        record("supportedPPDOptionKeys");
        // Names every identifier of kMenus and kChecks by hand, so a new row there needs an entry
        // here as well.
        return {"QDImageHalftone", "QDTextHalftone", "QDQuickColor", "QDColorAsGray", "QDColorSeparation"};
    }
    void willShow() override {
        record("willShow");
        // Each showing starts on the first pane, even if the user left the panel on the advanced
        // one. This is also the only way back, as no button leads there.
        if (load()) showPane(false);
    }
    bool shouldHide() override { return record("shouldHide"), true; }
    void PPDOptionKeyValueDidChange(const std::string& option, const std::string& choice) override {
        // Only recorded, for example as "PPDOptionKeyValueDidChange QDQuickColor=Vivid"; the
        // controls keep their state.
        record("PPDOptionKeyValueDidChange " + option + "=" + choice);
    }
    bool restoreValuesAndReturnError(std::string*) override {
        record("restoreValuesAndReturnError");
        // The controls must exist before they can be set, and a host may restore before it ever
        // asks for the view.
        load();
        auto values = stored();
        for (const auto& [identifier, control] : controls()) {
            const plist::Value* value = values ? values->find(identifier) : nullptr;
            // A missing or non-integer value counts as 0, which selects the first menu item or
            // clears the check box. A stored 2 for QDQuickColor selects "Office".
            int v = value && value->int32() ? *value->int32() : 0;
            if (auto* menu = dynamic_cast<tk::PopUpButton*>(control)) menu->selectItemAtIndex(v);
            if (auto* check = dynamic_cast<tk::Button*>(control)) check->setState(v);
        }
        return true;
    }
    bool saveValuesAndReturnError(std::string*) override {
        record("saveValuesAndReturnError");
        // Without a view tree there are no controls to read. Going on would replace the values
        // saved earlier with an empty dictionary.
        if (!root_) return true;
        auto values = plist::Dictionary::create();
        for (const auto& [identifier, control] : controls()) {
            if (auto* menu = dynamic_cast<tk::PopUpButton*>(control)) values->set(identifier, menu->indexOfSelectedItem());
            if (auto* check = dynamic_cast<tk::Button*>(control)) values->set(identifier, check->state());
        }
        callback_->printSettings()->setValue(kValuesKey, values);
        return true;
    }
    plist::DictionaryRef summaryInfo() override {
        record("summaryInfo");
        load();
        auto summary = plist::Dictionary::create();
        summary->set("Quick Color", menus_[0]->titleOfSelectedItem());
        summary->set("Color as Grayscale", checks_[0]->state() ? "On" : "Off");
        // The display order repeats the two keys set above and must match their spelling.
        summary->set(printing::kSummaryDisplayOrder, plist::makeArray({"Quick Color", "Color as Grayscale"}));
        return summary;
    }
    bool shouldPrint() override { return record("shouldPrint"), true; }
    void terminate() override { record("terminate"); }
    printing::PanelReport panelReport() override { return record("panelReport"), printing::PanelReport{}; }

private:
    // Appends `call` to the list of calls kept in the print settings.
    void record(const std::string& call) {
        auto* settings = callback_->printSettings();
        const plist::Value* calls = settings->value(kCallsKey);
        // The first call, or a value that is no array, starts a new list; storing it back below is
        // what puts that new list into the settings.
        auto list = calls && calls->isArray() ? calls->array() : plist::makeArray();
        list->push_back(call);
        settings->setValue(kCallsKey, list);
    }

    plist::DictionaryRef stored() const {
        const plist::Value* values = callback_->printSettings()->value(kValuesKey);
        // Null when nothing was saved yet, which makes the restore fall back to zeros.
        return values ? values->dictionary() : nullptr;
    }

    std::vector<std::pair<std::string, tk::View*>> controls() const {
        std::vector<std::pair<std::string, tk::View*>> all;
        // Menus come before check boxes, each paired with its identifier as the storage key. The
        // pointers are borrowed from the two vectors, and the result is empty before load() has
        // run.
        for (auto& menu : menus_) all.emplace_back(menu->identifier(), menu.get());
        for (auto& check : checks_) all.emplace_back(check->identifier(), check.get());
        return all;
    }

    // Builds the view tree once; always true.
    bool load() {
        // The root doubles as the mark that the tree exists. Building twice would add every
        // control to the vectors a second time.
        if (root_) return true;
        root_ = std::make_shared<tk::View>();
        container_ = addView<tk::View>(*root_, "container", -1);
        colorPane_ = addView<tk::View>(*container_, "ColorOptions", -1);
        advancedPane_ = addView<tk::View>(*container_, "AdvancedColorOptions", -1);
        advancedPane_->setHidden(true);
        auto tabs = addView<tk::TabView>(*advancedPane_, "tab_SwitchVew", 1021);
        // The tabs have to be there before the loop, which looks up the parent of each advanced
        // menu by tab index.
        addTabs(*tabs, {"Image", "Text"});
        for (const auto& spec : kMenus) {
            tk::View& parent = !spec.advanced ? *colorPane_ : *tabs->tabViewItemAtIndex(spec.tab)->view();
            auto menu = addView<tk::PopUpButton>(parent, spec.identifier, spec.tag);
            for (const char* item : spec.items)
                if (item) menu->addItemWithTitle(item);
            menus_.push_back(menu);
        }
        for (const auto& spec : kChecks) {
            auto check = addView<tk::Button>(*colorPane_, spec.identifier, spec.tag);
            check->setButtonType(tk::ButtonType::CheckBox);
            check->setTitle(spec.title);
            check->setEnabled(spec.enabled);
            checks_.push_back(check);
        }
        addView<tk::TextLabel>(*colorPane_, "text_QuickColor", 8)->setStringValue("Quick Color:");
        auto toAdvanced = addView<tk::Button>(*colorPane_, "GoToAdvancedOptionsButton", 12);
        toAdvanced->setTitle("Advanced Color Options");
        // The action captures the panel itself, so the button must not be triggered after the
        // panel is destroyed.
        toAdvanced->setAction([this](tk::Control&) { showPane(true); });
        return true;
    }

    void showPane(bool advanced) {
        // The two panes are switched together so that exactly one is visible. They exist only
        // after load().
        advancedPane_->setHidden(!advanced);
        colorPane_->setHidden(advanced);
    }

    PDEPluginCallback* callback_;
    std::shared_ptr<tk::View> root_, container_, colorPane_, advancedPane_;
    std::vector<std::shared_ptr<tk::PopUpButton>> menus_;
    std::vector<std::shared_ptr<tk::Button>> checks_;
};

// "<queue identifier> <device URI or 'none'>" of the session's current printer.
std::string printerText(printing::PrintSession* session) {
    printing::Printer* printer = nullptr;
    // The printer pointer is used only after a status of 0; a null session and a failed query both
    // give "no printer".
    if (!session || session->getCurrentPrinter(&printer) != 0) return "no printer";
    std::optional<std::string> uri;
    printer->copyDeviceURI(&uri);
    return printer->identifier() + " " + uri.value_or("none");
}

class TestPrincipal final : public printing::PDEPlugInPrincipal {
public:
    bool initWithBundle(tk::Bundle* bundle) override {
        if (!bundle) return false;
        // Kept for later, because the print settings it is recorded in are only reachable through
        // the callback of a panel request.
        bundlePath_ = bundle->bundlePath();
        return true;
    }
    std::optional<std::vector<std::shared_ptr<PDEPanel>>> PDEPanelsForType(const std::string& type,
                                                                          PDEPluginCallback* callback) override {
        // Any other type gets no value rather than an empty list, and leaves the settings
        // untouched.
        if (type != printing::kPrinterDriverPanelType) return std::nullopt;
        callback->printSettings()->setValue(kBundleKey, bundlePath_);
        callback->printSettings()->setValue(kPrinterKey, printerText(callback->printSession()));
        return std::vector<std::shared_ptr<PDEPanel>>{std::make_shared<TestPanel>(callback)};
    }

private:
    std::string bundlePath_;
};

}  // namespace

// C linkage keeps the name unmangled so that it can be looked up in the loaded module, and default
// visibility exports it even in a build that hides symbols. Each call makes a new object and hands
// it to the caller by plain pointer.
extern "C" __attribute__((visibility("default"))) printing::PDEPlugInPrincipal* PDEPrincipalClassCreate() {
    return new TestPrincipal();
}
