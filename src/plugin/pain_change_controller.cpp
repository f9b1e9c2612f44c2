// The pane controller: the swap of the two panes in the container view, and the forwarding of
// the panel's per-pane operations to both panes in their fixed order.
#include "plugin/pain_change_controller.h"

#include "panes/advanced_color_options.h"
#include "panes/color_options.h"
#include "toolkit/control.h"
#include "toolkit/view.h"

namespace {

// Calls `operation` on `first`, then on `second`, skipping a missing pane.
template <class Operation>
void eachPane(PDEPaneView* first, PDEPaneView* second, Operation operation) {
    // The panes arrive separately through setOutlet, so either pointer can still be null. The
    // order of the arguments is the order of the calls, which is how each forwarder fixes its own.
    if (first != nullptr) operation(*first);
    if (second != nullptr) operation(*second);
}

}  // namespace

// Without an Advanced pane, or while it has no control data, the click does nothing and the
// current pane stays visible.
void PainChangeController::ColorToAdvancedView(tk::Object* /*sender*/) {
    if (onAdvancedView && onAdvancedView->getControlData() != nullptr) SHowColorToAdvancedView();
}

void PainChangeController::AdvancedToColorView(tk::Object* /*sender*/) {
    if (onColorView && onColorView->getControlData() != nullptr) ShowAdvancedToColorView();
}

// Unlike the button action, this does not look for a control table. showPane copes with a missing
// pane.
void PainChangeController::SHowColorToAdvancedView() { showPane(onAdvancedView.get(), onColorView.get()); }

void PainChangeController::ShowAdvancedToColorView() { showPane(onColorView.get(), onAdvancedView.get()); }

void PainChangeController::showPane(PDEPaneView* shown, PDEPaneView* hidden) {
    // Returns before anything changes, so a missing container or target pane never leaves the
    // other pane hidden with nothing in its place.
    if (onMainCustomView == nullptr || shown == nullptr) return;
    // The bounds are taken at every switch, so a pane follows a container that was resized while
    // the pane was hidden.
    shown->setViewBounds(onMainCustomView->bounds());
    // A pane is added only when it is not in the container yet. addSubview is given a shared
    // pointer, so the owning member is found by comparing addresses; `shown` must therefore be one
    // of the two outlets.
    if (shown->superview() != onMainCustomView)
        onMainCustomView->addSubview(shown == onColorView.get() ? std::shared_ptr<tk::View>(onColorView)
                                                                : std::shared_ptr<tk::View>(onAdvancedView));
    // The other pane is only hidden, not removed, and this happens before the new one appears.
    if (hidden != nullptr) hidden->setHidden(true);
    shown->setHidden(false);
}

void PainChangeController::creatPDEControlTableEachView() {
    eachPane(onAdvancedView.get(), onColorView.get(), [](PDEPaneView& pane) { pane.createPDEControlTable(); });
}

void PainChangeController::deallocPDEControlTableEachView() {
    eachPane(onAdvancedView.get(), onColorView.get(), [](PDEPaneView& pane) { pane.deallocPDEControlTable(); });
}

// Both panes receive the same pointer, and the controller keeps no copy. A pane connected later
// does not get it from here.
void PainChangeController::setPPDFileEachView(ppd_file_s* ppd) {
    eachPane(onAdvancedView.get(), onColorView.get(), [ppd](PDEPaneView& pane) { pane.setPPDFile(ppd); });
}

void PainChangeController::setPMPrintEachView(printing::PrintSettings* setting, printing::PrintSession* session) {
    eachPane(onAdvancedView.get(), onColorView.get(),
             [setting, session](PDEPaneView& pane) { pane.setPMPrint(setting, session); });
}

void PainChangeController::createPDEItemForPPDKeyEachView() {
    eachPane(onAdvancedView.get(), onColorView.get(), [](PDEPaneView& pane) { pane.createPDEItemForPPDKey(); });
}

// Both panes work on the same vector, so the Color pane sees whatever the Advanced pane's call has
// done to it.
void PainChangeController::addPPDArrayEachView(std::vector<std::string>* array) {
    eachPane(onAdvancedView.get(), onColorView.get(), [array](PDEPaneView& pane) { pane.addPPDArray(array); });
}

void PainChangeController::defaultFromPPDInfoEachView() {
    eachPane(onColorView.get(), onAdvancedView.get(), [](PDEPaneView& pane) { pane.defaultFromPPDInfo(); });
}

void PainChangeController::getControlValueFromTickettEachView() {
    eachPane(onAdvancedView.get(), onColorView.get(), [](PDEPaneView& pane) { pane.getControlValueFromTicket(); });
}

void PainChangeController::setControlValueToTicketEachView() {
    eachPane(onAdvancedView.get(), onColorView.get(), [](PDEPaneView& pane) { pane.setControlValueToTicket(); });
}

std::int16_t PainChangeController::getControlDataEachView(PDEControlItem** tables, std::int16_t capacity) {
    if (tables == nullptr || capacity <= 0) return 0;
    // Slots beyond the two tables stay null, whatever the caller's array held before.
    for (std::int16_t i = 0; i < capacity; ++i) tables[i] = nullptr;
    tables[0] = onColorView ? onColorView->getControlData() : nullptr;
    if (capacity < 2) return 1;
    tables[1] = onAdvancedView ? onAdvancedView->getControlData() : nullptr;
    // Counts the slots handled, not the tables found: a missing pane leaves a null entry that is
    // still counted, so callers must test each one.
    return 2;
}

void PainChangeController::getSummaryTextEachView(plist::Dictionary* summaryDict, plist::Array* order) {
    // Without the Color pane nothing is added, not even the Advanced lines, because the Quick
    // Color value that decides on them comes from that pane.
    if (!onColorView) return;
    onColorView->getSummaryText(summaryDict, order);
    if (onColorView->getQuickColorValue() == kQuickColorCustom && onAdvancedView)
        onAdvancedView->getSummaryText(summaryDict, order);
}

bool PainChangeController::setOutlet(const std::string& name, std::shared_ptr<tk::Object> object) {
    if (name == "onColorView") {
        // An object of another type casts to null, so the call returns false and the outlet
        // connected before is released.
        onColorView = std::dynamic_pointer_cast<ColorOptions>(object);
        return onColorView != nullptr;
    }
    if (name == "onAdvancedView") {
        onAdvancedView = std::dynamic_pointer_cast<AdvancedColorOptions>(object);
        return onAdvancedView != nullptr;
    }
    if (name == "onMainCustomView") {
        // Held as a plain pointer, unlike the panes: the controller does not keep the container
        // alive, so it must outlive every later showPane call.
        onMainCustomView = dynamic_cast<tk::View*>(object.get());
        return onMainCustomView != nullptr;
    }
    return tk::Object::setOutlet(name, std::move(object));
}

tk::ControlAction PainChangeController::actionNamed(const std::string& selector) {
    // The returned action captures `this`, so it must not be called once the controller is gone.
    // The colon is part of the selector name that is matched.
    if (selector == "ColorToAdvancedView:") return [this](tk::Control& sender) { ColorToAdvancedView(&sender); };
    if (selector == "AdvancedToColorView:") return [this](tk::Control& sender) { AdvancedToColorView(&sender); };
    return tk::Object::actionNamed(selector);
}
