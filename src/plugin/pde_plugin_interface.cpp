// The panel's lifecycle: created with the host's callback object, loaded on the first operation
// that needs its views, driven by the host through the pane controller, torn down with its tables.
#include "plugin/pde_plugin_interface.h"

#include <array>

#include "controltable/panel_bundle.h"
#include "controltable/pde_common.h"
#include "discovery/profile_discovery.h"
#include "panes/advanced_color_options.h"
#include "panes/color_options.h"
#include "plugin/main_view.h"
#include "plugin/pain_change_controller.h"
#include "plugin/panel_classes.h"
#include "profilewindow/profile_control.h"
#include "toolkit/bundle.h"
#include "toolkit/control.h"
#include "toolkit/view_description.h"

namespace {

constexpr char kViewDescriptionName[] = "PDEMain";
constexpr char kPanelNameKey[] = "Color Options";
constexpr char kNoBundle[] = "the panel's module lies in no bundle with a Resources folder";
// Room for the pane tables the controller hands over; it fills two.
constexpr std::int16_t kTableSlots = 5;

// Stores `object` in `field` when it is a `T`; true when it was.
template <class T>
bool connect(T*& field, const std::shared_ptr<tk::Object>& object) {
    field = dynamic_cast<T*>(object.get());
    return field != nullptr;
}

}  // namespace

PDEPlugInInterface::PDEPlugInInterface_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3() = default;

PDEPlugInInterface::~PDEPlugInInterface_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3() {
    if (painChange != nullptr) painChange->deallocPDEControlTableEachView();
}

void PDEPlugInInterface::initWithCallback(printing::PDEPluginCallback* callback) {
    pdePluginCallbackObject = callback;
    setting = callback != nullptr ? callback->printSettings() : nullptr;
    session = callback != nullptr ? callback->printSession() : nullptr;
}

void PDEPlugInInterface::myLoad() {
    if (pdeMainView != nullptr) return;

    // 1. The views, with this panel as their owner.
    views_.reset();
    clearOutlets();
    if (const auto bundle = panelBundle()) {
        auto loaded = bundle->loadViewDescription(kViewDescriptionName, *this, panelClasses());
        report_.viewLoadError = std::move(loaded.error);
        if (loaded) views_ = std::move(loaded.description);
        else clearOutlets();  // a failed load may have connected objects it then destroyed
    } else {
        report_.viewLoadError = kNoBundle;
    }
    // 2. The PPD.
    ppd = pdePluginCallbackObject != nullptr ? pdePluginCallbackObject->ppdFile() : nullptr;

    std::array<PDEControlItem*, kTableSlots> tables{};
    std::int16_t count = 0;
    if (painChange != nullptr) {
        // 3.-5. Print settings, session and PPD to both panes, then their tables.
        painChange->setPMPrintEachView(setting, session);
        painChange->setPPDFileEachView(ppd);
        painChange->creatPDEControlTableEachView();
        // 6. The Color table, then the Advanced table.
        count = painChange->getControlDataEachView(tables.data(), kTableSlots);
    }
    // 7. The compound table of both.
    compTable.reset(PDECommon::commonControlTableCompound(tables.data(), count));
    // 8. The profile-management controller's handles and table.
    if (profileControl != nullptr) {
        profileControl->setPMPrint(setting, session);
        profileControl->setConstTable(compTable.get());
    }
    // 9. Titles, menus from the PPD and the profile menus.
    if (painChange != nullptr) painChange->createPDEItemForPPDKeyEachView();
}

void PDEPlugInInterface::clearOutlets() {
    onColorView = nullptr;
    onAdvancedView = nullptr;
    profileControl = nullptr;
    pdeMainView = nullptr;
    painChange = nullptr;
}

tk::View* PDEPlugInInterface::panelView() {
    myLoad();
    discovery::WalkReport walk;
    PDECommon::commonGetProfilesFromMIB(session, &walk);
    report_.walked = walk.walked;
    report_.walkResult = walk.result;
    report_.catalogueWritten = walk.written;
    report_.writeFailure = std::move(walk.reason);
    return pdeMainView;
}

std::string PDEPlugInInterface::panelName() {
    const auto bundle = panelBundle();
    return bundle ? bundle->localizedStringForKey(kPanelNameKey) : kPanelNameKey;
}

std::vector<std::string> PDEPlugInInterface::supportedPPDOptionKeys() {
    myLoad();
    std::vector<std::string> keys;
    if (painChange != nullptr) painChange->addPPDArrayEachView(&keys);
    return keys;
}

void PDEPlugInInterface::willShow() {
    if (painChange != nullptr) painChange->ShowAdvancedToColorView();
}

bool PDEPlugInInterface::restoreValuesAndReturnError(std::string* /*error*/) {
    myLoad();
    if (painChange == nullptr) return true;
    if (onColorView != nullptr && onAdvancedView != nullptr) painChange->defaultFromPPDInfoEachView();
    if (setting != nullptr && session != nullptr) painChange->getControlValueFromTickettEachView();
    return true;
}

bool PDEPlugInInterface::saveValuesAndReturnError(std::string* /*error*/) {
    if (painChange != nullptr && onColorView != nullptr && onAdvancedView != nullptr && setting != nullptr &&
        session != nullptr)
        painChange->setControlValueToTicketEachView();
    return true;
}

plist::DictionaryRef PDEPlugInInterface::summaryInfo() {
    myLoad();
    auto order = plist::makeArray();
    auto summary = plist::Dictionary::create();
    if (painChange != nullptr && onColorView != nullptr && onAdvancedView != nullptr)
        painChange->getSummaryTextEachView(summary.get(), order.get());
    summary->set(printing::kSummaryDisplayOrder, plist::Value(order));
    return summary;
}

bool PDEPlugInInterface::shouldPrint() {
    if (onAdvancedView != nullptr) onAdvancedView->setControlValueToTicket();
    return true;
}

// The constraint rules are not part of the panel yet: a change has nothing further to run.
void PDEPlugInInterface::selectItem(tk::Object* /*sender*/) {}

// The constraint rules are not part of the panel yet: a change has nothing further to run.
void PDEPlugInInterface::constraints(tk::Object* /*sender*/) {}

bool PDEPlugInInterface::setOutlet(const std::string& name, std::shared_ptr<tk::Object> object) {
    if (name == "pdeMainView") return connect(pdeMainView, object);
    if (name == "painChange") return connect(painChange, object);
    if (name == "onColorView") return connect(onColorView, object);
    if (name == "onAdvancedView") return connect(onAdvancedView, object);
    if (name == "profileControl") return connect(profileControl, object);
    return tk::Object::setOutlet(name, std::move(object));
}

tk::ControlAction PDEPlugInInterface::actionNamed(const std::string& selector) {
    if (selector == "selectItem:") return [this](tk::Control& sender) { selectItem(&sender); };
    if (selector == "constraints:") return [this](tk::Control& sender) { constraints(&sender); };
    return tk::Object::actionNamed(selector);
}
