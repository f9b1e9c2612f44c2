// Tests of the controls: person operations against program operations, the pop-up selection
// rules, check-box states and the change notifications every widget sends.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/button.h"
#include "toolkit/popup_button.h"
#include "toolkit/table_view.h"
#include "toolkit/text_field.h"
#include "toolkit/text_label.h"

namespace {

// Checks controls from two sides: person operations, which may be refused and send the action, and
// program operations, which change state without sending it. A table of cases gives each person
// operation a factory, an operation and a state reader, and two tests run the whole table, once
// with the control disabled and once enabled. Other tests cover selection limits, button states,
// and the order and number of change notifications. Menus are filled and selected by one helper
// before a test attaches its actions or observers, so that setup is neither counted nor logged.
std::shared_ptr<tk::PopUpButton> menuOf(std::vector<std::string> titles, int selected) {
    auto menu = std::make_shared<tk::PopUpButton>();
    for (auto& t : titles) menu->addItemWithTitle(std::move(t));
    menu->selectItemAtIndex(selected);
    return menu;
}

// A data source of three rows whose "value" column stores what a click sends.
struct ThreeRows : tk::TableDataSource {
    // Starts at zero so that a stored click value stands out from the untouched rows.
    std::vector<plist::Value> values{plist::Value(0), plist::Value(0), plist::Value(0)};
    int numberOfRowsInTableView(tk::TableView&) override { return 3; }
    plist::Value tableView(tk::TableView&, tk::TableColumn*, int row) override {
        // Indexes without a range check, so row must be 0 to 2, in line with the row count
        // reported above.
        return values[static_cast<std::size_t>(row)];
    }
    // The storing overload: clicking cell "value" in row 1 with 7 ends up here, and the reading
    // overload then returns 7 for that row. The column is ignored because there is only one.
    void tableView(tk::TableView&, const plist::Value& object, tk::TableColumn*, int row) override {
        values[static_cast<std::size_t>(row)] = object;
    }
};

// One way a person operates one kind of control, and how to read the state it changes.
struct PersonOpCase {
    const char* what;
    // Builds a fresh control for each run, so no case starts from what another test left behind.
    std::function<std::shared_ptr<tk::Control>()> make;
    // Returns whether the control accepted the operation, which the tests compare with its enabled
    // state.
    std::function<bool(tk::Control&)> operate;
    // Gives the state as text, so selections, button states and typed strings can share one
    // comparison.
    std::function<std::string(tk::Control&)> state;
    const char* changed;  // the state once the operation is done
};

std::vector<PersonOpCase> personOps() {
    static ThreeRows rows;  // outlives every table below
    // These readers cast down without a check. Each case must pair a reader with the control type
    // that its make function builds, or the cast is undefined behaviour.
    auto popupState = [](tk::Control& c) { return std::to_string(static_cast<tk::PopUpButton&>(c).indexOfSelectedItem()); };
    auto buttonState = [](tk::Control& c) { return std::to_string(static_cast<tk::Button&>(c).state()); };
    auto fieldState = [](tk::Control& c) { return static_cast<tk::TextField&>(c).stringValue(); };
    auto tableState = [](tk::Control& c) {
        auto& t = static_cast<tk::TableView&>(c);
        // Joins the selected row and the value stored in row 1, so one string shows both effects.
        // Selecting row 2 gives "2/0", and clicking a cell in row 1 gives "-1/7": the value is
        // stored and no row gets selected.
        return std::to_string(t.selectedRow()) + "/" + std::to_string(*rows.values[1].integer());
    };
    auto table = [] {
        // The tables share one static data source, so it is reset for each new table. Otherwise
        // the 7 stored by the cell click would still be there for the next table.
        rows.values = {plist::Value(0), plist::Value(0), plist::Value(0)};
        auto t = std::make_shared<tk::TableView>();
        t->addTableColumn(std::make_shared<tk::TableColumn>("value"));
        t->setDataSource(&rows);
        return t;
    };
    // The last string of a case is the state after success and may equal the starting one: the
    // push button reads "0" before and after, yet its action must still be sent.
    return {
        {"pop-up chooses by index", [] { return menuOf({"A", "B", "C"}, 0); },
         [](tk::Control& c) { return static_cast<tk::PopUpButton&>(c).userSelectItemAtIndex(2); }, popupState, "2"},
        {"pop-up chooses by title", [] { return menuOf({"A", "B", "C"}, 0); },
         [](tk::Control& c) { return static_cast<tk::PopUpButton&>(c).userSelectItemWithTitle("B"); }, popupState, "1"},
        {"check box toggles on", [] { return std::make_shared<tk::Button>(tk::ButtonType::CheckBox); },
         [](tk::Control& c) { return static_cast<tk::Button&>(c).userClick(); }, buttonState, "1"},
        {"check box toggles off",
         [] {
             auto b = std::make_shared<tk::Button>(tk::ButtonType::CheckBox);
             // Starts the box on, so the single click takes it from 1 to 0.
             b->setState(1);
             return b;
         },
         [](tk::Control& c) { return static_cast<tk::Button&>(c).userClick(); }, buttonState, "0"},
        {"push button keeps its state", [] { return std::make_shared<tk::Button>(); },
         [](tk::Control& c) { return static_cast<tk::Button&>(c).userClick(); }, buttonState, "0"},
        {"text field ends editing after typing", [] { return std::make_shared<tk::TextField>(); },
         [](tk::Control& c) {
             auto& f = static_cast<tk::TextField&>(c);
             // A refusal at typing skips the end of editing. When enabled, typing must not send
             // the action itself, or the enabled test would record more than one.
             return f.userType("ab") && f.userEndEditing();
         },
         fieldState, "ab"},
        {"table selects a row", table, [](tk::Control& c) { return static_cast<tk::TableView&>(c).userSelectRow(2); },
         tableState, "2/0"},
        {"table cell click stores the value", table,
         [](tk::Control& c) { return static_cast<tk::TableView&>(c).userClickCell("value", 1, plist::Value(7)); },
         tableState, "-1/7"},
    };
}

TEST(PersonOperation, DisabledControlRefusesAndStaysAsItWas) {
    for (const auto& c : personOps()) {
        auto control = c.make();
        control->setEnabled(false);
        int actions = 0;
        control->setAction([&](tk::Control&) { ++actions; });
        // Read after disabling and compared later, because the cases start from different states,
        // such as "0", "1" or an empty text.
        const std::string before = c.state(*control);
        EXPECT_FALSE(c.operate(*control)) << c.what;
        EXPECT_EQ(c.state(*control), before) << c.what;
        EXPECT_EQ(actions, 0) << c.what;
    }
}

TEST(PersonOperation, ChangesStateThenSendsActionOnce) {
    for (const auto& c : personOps()) {
        auto control = c.make();
        std::vector<std::string> seenByAction;
        // The action captures control by reference, not as a shared pointer, so the control does
        // not keep itself alive through its own action.
        control->setAction([&](tk::Control& sender) {
            EXPECT_EQ(&sender, control.get()) << c.what;
            seenByAction.push_back(c.state(sender));
        });
        EXPECT_TRUE(c.operate(*control)) << c.what;
        // Comparing the whole list checks number and timing at once. An action sent before the
        // change would record the old state, for example "0" instead of "2", and a repeated one
        // would add a second entry.
        EXPECT_EQ(seenByAction, std::vector<std::string>{c.changed}) << c.what << ": the action sees the new state";
    }
}

TEST(ProgramOperation, SendsNoAction) {
    int actions = 0;
    auto count = [&](tk::Control&) { ++actions; };
    // Starts with nothing selected, so selecting item 1 below is a real change and not a repeat.
    auto menu = menuOf({"A", "B"}, -1);
    menu->setAction(count);
    menu->selectItemAtIndex(1);
    menu->removeAllItems();
    menu->addItemWithTitle("C");
    tk::Button box(tk::ButtonType::CheckBox);
    box.setAction(count);
    box.setState(1);
    box.setTitle("x");
    tk::TextField field;
    field.setAction(count);
    field.setStringValue("typed by program");
    // Declared before the table, so it is destroyed after it; the table is given only its address.
    ThreeRows rows;
    tk::TableView table;
    table.setAction(count);
    table.setDataSource(&rows);
    table.selectRow(1, false);
    table.deselectAll();
    table.reloadData();
    // Menu, box, field and table share one counter, so an action from any of them fails the test.
    EXPECT_EQ(actions, 0);
}

TEST(PersonOperation, NoSuchItemIsRefusedWithoutAction) {
    auto menu = menuOf({"A", "B"}, 0);
    int actions = 0;
    menu->setAction([&](tk::Control&) { ++actions; });
    EXPECT_FALSE(menu->userSelectItemAtIndex(2));
    // The program call takes -1 as a request to clear the selection, but the person call must
    // refuse it.
    EXPECT_FALSE(menu->userSelectItemAtIndex(-1)) << "a person cannot choose 'nothing'";
    EXPECT_FALSE(menu->userSelectItemWithTitle("Z"));
    EXPECT_EQ(menu->indexOfSelectedItem(), 0);
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(menu->userSelectItemAtIndex(0)) << "choosing the chosen item again is still a choice";
    EXPECT_EQ(actions, 1);
}

// index is what the program asks for on a menu of three items with item 1 selected; selected is
// the index expected afterwards.
struct SelectCase {
    int index;
    int selected;
    const char* why;
};
// Since the menu starts at 1, an expected 1 means the request was ignored. Index 3 is the first
// one past the end, and -1 is the one value outside 0 to 2 that has an effect.
constexpr SelectCase kSelects[] = {
    {-1, -1, "-1 clears the selection"},
    {0, 0, "first item"},
    {2, 2, "last item"},
    {3, 1, "the item count leaves the selection"},
    {99, 1, "far beyond the items leaves the selection"},
    {-2, 1, "below -1 leaves the selection"},
};

TEST(PopUpButton, SelectByIndex) {
    for (const auto& c : kSelects) {
        auto menu = menuOf({"A", "B", "C"}, 1);
        menu->selectItemAtIndex(c.index);
        EXPECT_EQ(menu->indexOfSelectedItem(), c.selected) << c.why;
        // Also holds for a cleared selection: both sides then give the empty title that index -1
        // yields.
        EXPECT_EQ(menu->titleOfSelectedItem(), menu->itemTitleAtIndex(c.selected)) << c.why;
    }
}

TEST(PopUpButton, ItemsAndTitles) {
    auto menu = menuOf({"A", "B", "C"}, 2);
    EXPECT_EQ(menu->numberOfItems(), 3);
    EXPECT_EQ(menu->itemTitleAtIndex(-1), "");
    EXPECT_EQ(menu->itemTitleAtIndex(3), "");
    EXPECT_EQ(menu->indexOfItemWithTitle("B"), 1);
    // Item 2 is selected at this point, so removing the items must also reset the selection to -1.
    menu->removeAllItems();
    EXPECT_EQ(menu->numberOfItems(), 0);
    EXPECT_EQ(menu->indexOfSelectedItem(), -1) << "no selection survives its items";
    EXPECT_EQ(menu->titleOfSelectedItem(), "");
    menu->addItemWithTitle("D");
    EXPECT_EQ(menu->indexOfSelectedItem(), -1) << "appending selects nothing";
    EXPECT_EQ(menu->itemTitles(), std::vector<std::string>{"D"});
}

struct StateCase {
    tk::ButtonType type;
    int set;
    int read;
    const char* why;
};
// On a check box, 2 and -1 both read back as 1, while a push button returns 5 unchanged.
constexpr StateCase kStates[] = {
    {tk::ButtonType::CheckBox, 0, 0, "off"},
    {tk::ButtonType::CheckBox, 1, 1, "on"},
    {tk::ButtonType::CheckBox, 2, 1, "a check box has only off and on"},
    {tk::ButtonType::CheckBox, -1, 1, "no mixed state: it reads as on"},
    {tk::ButtonType::Push, 5, 5, "a push button keeps any state"},
};

TEST(Button, States) {
    for (const auto& c : kStates) {
        tk::Button button(c.type);
        button.setState(c.set);
        EXPECT_EQ(button.state(), c.read) << c.why;
    }
}

// Records the property of every change an object reports.
struct ChangeLog {
    std::vector<std::string> properties;
    void watch(tk::Object& object) {
        // The observer keeps a pointer to this log, so the log must outlive any notification. The
        // tests declare it before the objects it watches, or those objects end first.
        object.addObserver([this](tk::Object&, const tk::Change& change) { properties.push_back(change.property); });
    }
};

TEST(Observers, SeeEveryChangeOnceAndNoNonChange) {
    ChangeLog log;
    auto menu = menuOf({"A", "B"}, 0);
    log.watch(*menu);
    menu->selectItemAtIndex(1);
    menu->selectItemAtIndex(1);  // no change
    menu->selectItemAtIndex(5);  // ignored
    menu->setEnabled(false);
    menu->setEnabled(false);  // no change
    menu->addItemWithTitle("C");
    // Reports two changes, "items" and then "selectedIndex", because item 1 was selected and the
    // selection falls back to -1.
    menu->removeAllItems();
    menu->setHidden(true);
    // One call gives both "frame" and "bounds", since the bounds take on the new size.
    menu->setFrame({{1, 2}, {3, 4}});
    EXPECT_EQ(log.properties, (std::vector<std::string>{"selectedIndex", "enabled", "items", "items", "selectedIndex",
                                                          "hidden", "frame", "bounds"}));

    ChangeLog buttonLog;
    tk::Button box(tk::ButtonType::CheckBox);
    buttonLog.watch(box);
    box.userClick();
    box.setTitle("Gray");
    tk::TextLabel label;
    buttonLog.watch(label);
    label.setStringValue("caption");
    EXPECT_EQ(buttonLog.properties, (std::vector<std::string>{"state", "title", "text"}));
}

TEST(Observers, RemovedDuringNotificationIsNotCalled) {
    tk::Button button;
    std::vector<int> calls;
    // Declared ahead of both observers because the first one needs the id that only the second
    // registration returns; it is captured by reference and filled in afterwards.
    tk::Object::ObserverId second = 0;
    button.addObserver([&](tk::Object& o, const tk::Change&) {
        calls.push_back(1);
        // Removes the second observer while the notification that would reach it is still running.
        // At the second title change the same id is removed again, which must do no harm, so the
        // log is 1, 1.
        o.removeObserver(second);
    });
    second = button.addObserver([&](tk::Object&, const tk::Change&) { calls.push_back(2); });
    button.setTitle("a");
    button.setTitle("b");
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

TEST(Object, DescriptionNamesClassAndAddress) {
    tk::PopUpButton menu;
    const std::string text = menu.description();
    // A search limited to position 0 is a "starts with" test; the rest of the address differs from
    // run to run.
    EXPECT_EQ(text.rfind("<PopUpButton: 0x", 0), 0u) << text;
}

}  // namespace
