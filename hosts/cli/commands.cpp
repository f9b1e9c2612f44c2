// info, show, set, summary, settings and discover: what each asks of the panel and how it prints
// the answer.
#include "commands.h"

#include <algorithm>
#include <iomanip>

#include "catalogue_listing.h"
#include "controls.h"
#include "host_session.h"
#include "output.h"
#include "printing/pde_host.h"
#include "toolkit/button.h"
#include "toolkit/popup_button.h"

namespace cli {

namespace {

// One row of kCommands. runCommand finds the row by comparing `name` with the command word
// exactly, then calls `run`.
struct Command {
    const char* name;
    // Runs the command; failures are thrown as CommandFailure.
    void (*run)(const Options& options, std::ostream& out);
    // When false, runCommand refuses extra arguments before `run` is called, so those handlers
    // never look at options.arguments.
    bool takesArguments;
};

constexpr char kUnknownWriteFailure[] = "the panel gave no reason";

// One summary line: an item title and its value text.
struct SummaryLine {
    std::string title;
    std::string value;
};

// The lines of a summary dictionary in its display order.
std::vector<SummaryLine> summaryLines(const plist::DictionaryRef& summary) {
    std::vector<SummaryLine> lines;
    // A null summary gives a null `order`, which the next line turns into an empty list, so
    // callers need no null check of their own.
    const plist::Value* order = summary ? summary->find(printing::kSummaryDisplayOrder) : nullptr;
    if (!order || !order->isArray()) return lines;
    for (const auto& title : *order->array()) {
        // An entry of the order array that is not a string has no title to look up and is skipped.
        if (!title.string()) continue;
        const plist::Value* value = summary->find(*title.string());
        // A title whose value is missing or not a string keeps its line with an empty value, so
        // the output still shows that the item exists.
        lines.push_back({*title.string(), value && value->string() ? *value->string() : ""});
    }
    return lines;
}

// Writes only the array value. The caller must have written the key it belongs to, as runInfo and
// runSummary do with "summary".
void writeSummaryJson(JsonWriter& json, const std::vector<SummaryLine>& lines) {
    json.beginArray();
    for (const auto& line : lines) json.beginObject().field("title", line.title).field("value", line.value).endObject();
    json.endArray();
}

// `indent` must not be negative: the cast to std::size_t would turn -1 into an enormous length.
void printSummaryText(std::ostream& out, const std::vector<SummaryLine>& lines, int indent) {
    for (const auto& line : lines)
        out << std::string(static_cast<std::size_t>(indent), ' ') << printable(line.title) << ": "
            << printable(line.value) << '\n';
}

// ---- info

void runInfo(const Options& options, std::ostream& out) {
    HostSession session(options);
    auto opening = session.openPanel();
    // Everything is fetched before the first write to `out`, so a failure thrown while opening the
    // panel or reading the summary leaves no half-printed answer.
    auto lines = summaryLines(session.summaryInfo());
    if (options.json) {
        JsonWriter json(out);
        json.beginObject().field("name", opening.name).field("kind", opening.kind);
        json.key("supportedPPDOptionKeys").stringArray(opening.supportedKeys);
        json.key("summary");
        writeSummaryJson(json, lines);
        json.endObject();
        return;
    }
    out << "Panel: " << printable(opening.name) << "\nKind: " << printable(opening.kind)
        << "\nSupported PPD option keys:\n";
    for (const auto& key : opening.supportedKeys) out << "  " << printable(key) << '\n';
    out << "Summary:\n";
    printSummaryText(out, lines, 2);
}

// ---- show

void writeControlJson(JsonWriter& json, const ControlInfo& c) {
    // These fields are written for every control; the ones below depend on the kind, so a reader
    // of the JSON should look at "kind" first.
    json.beginObject().field("identifier", c.identifier).field("tag", c.tag).field("kind", kindName(c.kind));
    json.field("title", c.title).field("enabled", c.enabled);
    // `selected` is an index into `items` counted from 0, and -1 when nothing is selected.
    if (c.kind == ControlKind::PopUp || c.kind == ControlKind::TabView) {
        json.key("items").stringArray(c.items);
        json.field("selected", c.selected);
    }
    // A table reports its selected row but no items, because describe() does not collect row
    // contents.
    if (c.kind == ControlKind::Table) json.field("selected", c.selected);
    if (c.kind == ControlKind::CheckBox) json.field("checked", c.checked);
    json.endObject();
}

// One line for a person: tag, identifier, kind, then the state as the control shows it.
void printControlText(std::ostream& out, const ControlInfo& c) {
    // setw holds for the next output only, but std::left stays in force, hence the std::right at
    // the end that restores alignment for the next control's tag. An identifier longer than 32
    // characters is not cut; it pushes the rest of the line to the right.
    out << std::setw(6) << c.tag << "  " << std::left << std::setw(32) << printable(c.identifier) << ' '
        << std::setw(12) << kindName(c.kind) << std::right;
    if (c.kind == ControlKind::CheckBox) out << (c.checked ? "[x] " : "[ ] ");
    if (!c.title.empty()) out << '"' << printable(c.title) << '"';
    for (std::size_t i = 0; i < c.items.size(); ++i) {
        // With `selected` at -1 no index matches and no item gets a star. Items A and B with
        // `selected` 1 print as A | *B.
        bool selected = static_cast<int>(i) == c.selected;
        out << (i ? " | " : "") << (selected ? "*" : "") << printable(c.items[i]);
    }
    if (c.items.empty() && (c.kind == ControlKind::PopUp || c.kind == ControlKind::TabView)) out << "(no items)";
    if (!c.enabled) out << "  (greyed out)";
    out << '\n';
}

void runShow(const Options& options, std::ostream& out) {
    HostSession session(options);
    auto opening = session.openPanel();
    // Each ControlInfo holds a plain pointer to its view, so `session` has to stay alive while the
    // list is in use.
    const auto panes = listPanes(opening.view);
    if (options.json) {
        JsonWriter json(out);
        json.beginObject().key("panes").beginArray();
        for (const auto& pane : panes) {
            json.beginObject().field("name", pane.name).field("identifier", pane.identifier).field("visible", pane.shown);
            json.key("controls").beginArray();
            for (const auto& c : pane.controls) writeControlJson(json, c);
            json.endArray().endObject();
        }
        json.endArray().endObject();
        return;
    }
    for (const auto& pane : panes) {
        out << printable(pane.name) << " pane (" << (pane.shown ? "visible" : "hidden") << ")\n";
        for (const auto& c : pane.controls) printControlText(out, c);
    }
}

// ---- set

// One NAME=VALUE argument of set.
struct Assignment {
    std::string name;
    std::string value;
};

// Splits at the first equals sign, so a value may contain more of them: A=B=C gives name A and
// value B=C. A= is accepted with an empty value, while =B and a bare A are refused.
Assignment parseAssignment(const std::string& argument) {
    auto equals = argument.find('=');
    if (equals == std::string::npos || equals == 0)
        throw CommandFailure(kExitUsage, "'" + quotable(argument) + "' is no NAME=VALUE setting");
    return {argument.substr(0, equals), argument.substr(equals + 1)};
}

// The menu position that `value` names: a choice keyword of the control's PPD option (its
// choices are the menu's items in order), else the title of a menu item.
int menuPositionFor(const HostSession& session, const ControlInfo& control, const std::string& value) {
    auto choices = session.ppd().choicesOfOption(control.identifier);
    // Keywords are tried before titles, so a word that is both a choice keyword and another item's
    // title selects by keyword. The bound on items.size() keeps the returned position inside the
    // menu: with three choices and two items, the keyword at index 2 does not match here and the
    // search falls through to the titles.
    if (choices) {
        for (std::size_t i = 0; i < choices->size(); ++i)
            if ((*choices)[i].keyword == value && static_cast<int>(i) < static_cast<int>(control.items.size()))
                return static_cast<int>(i);
    }
    auto title = std::find(control.items.begin(), control.items.end(), value);
    if (title != control.items.end()) return static_cast<int>(title - control.items.begin());
    // Gathers the keywords for the error message, separated by commas. For a control without a PPD
    // option the list stays empty and the message leaves out the parenthesis.
    std::string known;
    if (choices)
        for (const auto& choice : *choices) known += (known.empty() ? "" : ", ") + choice.keyword;
    throw CommandFailure(kExitUsage, "'" + quotable(value) + "' is no choice of " + quotable(control.identifier) +
                                         (known.empty() ? "" : " (choices: " + printable(known) + ")"));
}

// The check state that `value` names: on/off or the keyword of the option's True/False choice.
bool checkStateFor(const ControlInfo& control, const std::string& value) {
    // The comparison is exact, so "On" or "true" is refused.
    if (value == "on" || value == "True") return true;
    if (value == "off" || value == "False") return false;
    throw CommandFailure(kExitUsage, "'" + quotable(value) + "' is no state of check box " +
                                         quotable(control.identifier) + " (on or off)");
}

// What the control shows, in the words set accepts.
std::string shownValue(const ControlInfo& control) {
    // For a pop-up this is the item title, which menuPositionFor accepts as well as the keyword. A
    // selection of -1 or past the last item gives an empty string.
    if (control.kind == ControlKind::CheckBox) return control.checked ? "on" : "off";
    return control.selected >= 0 && control.selected < static_cast<int>(control.items.size())
               ? control.items[static_cast<std::size_t>(control.selected)]
               : "";
}

// Operates the control named by `assignment` as a person would; returns the control as it was.
ControlInfo apply(const HostSession& session, tk::View* root, const Assignment& assignment) {
    // The controls are listed afresh for each assignment, because an earlier one may have changed
    // what is enabled, selected or checked.
    const auto panes = listPanes(root);
    const ControlInfo* found = findControl(panes, assignment.name);
    if (!found) throw CommandFailure(kExitUsage, "the panel has no control named " + quotable(assignment.name));
    const ControlInfo& control = *found;
    // The static_casts below rely on this check: describe() sets PopUp only for a tk::PopUpButton
    // and CheckBox only for a tk::Button.
    if (control.kind != ControlKind::PopUp && control.kind != ControlKind::CheckBox)
        throw CommandFailure(kExitUsage, quotable(control.identifier) + " is a " + kindName(control.kind) + ", not a setting");

    bool popUp = control.kind == ControlKind::PopUp;
    // The value is resolved before the enabled check, so an unknown value ends with kExitUsage
    // even on a greyed out control. The -1 for a check box is never used as a position.
    int position = popUp ? menuPositionFor(session, control, assignment.value) : -1;
    bool on = !popUp && checkStateFor(control, assignment.value);
    if (!control.enabled) throw CommandFailure(kExitRefused, quotable(control.identifier) + " is greyed out");
    // A click toggles a check box, so it is clicked only when its state differs from the wanted
    // one; asking for "on" when it is already checked counts as done. A pop-up is always operated,
    // even when the position is already selected.
    bool done = popUp ? static_cast<tk::PopUpButton*>(control.view)->userSelectItemAtIndex(position)
                      : on == control.checked || static_cast<tk::Button*>(control.view)->userClick();
    if (!done) throw CommandFailure(kExitRefused, quotable(control.identifier) + " refused the change");
    // Returns a copy of what was listed before the action, since `panes` ends with this call. Its
    // state fields therefore still hold the old values, which the caller reports as `from`.
    return control;
}

// What one set changed: the control and what it showed before and after.
struct ControlChange {
    std::string identifier;
    std::string from;
    // Empty until setOnOpenedPanel lists the controls again after all assignments.
    std::string to;
};

void runSet(const Options& options, std::ostream& out) {
    if (options.arguments.empty()) throw CommandFailure(kExitUsage, "set needs at least one NAME=VALUE");
    // Checked before the session is created, so a user without a settings file gets the usage
    // failure before any panel work.
    requireSettingsFile(options);
    HostSession session(options);
    auto opening = session.openPanel();
    setOnOpenedPanel(session, opening, options.arguments, out);
}

// ---- summary

void runSummary(const Options& options, std::ostream& out) {
    HostSession session(options);
    session.openPanel();
    auto lines = summaryLines(session.summaryInfo());
    if (options.json) {
        JsonWriter json(out);
        json.beginObject().key("summary");
        writeSummaryJson(json, lines);
        json.endObject();
        return;
    }
    printSummaryText(out, lines, 0);
}

// ---- settings

void runSettings(const Options& options, std::ostream& out) {
    // This command creates no HostSession; it reads the file directly, so it shows what is stored
    // and not what a panel would make of it.
    requireSettingsFile(options);
    plist::Value root(readPrintSettings(options.settings).root());
    if (options.json) {
        JsonWriter json(out);
        json.beginObject().field("file", options.settings).key("settings").tree(root).endObject();
        return;
    }
    out << "Print settings in " << printable(options.settings) << ":\n";
    printTree(out, root, 1);
}

// ---- discover

// The one line that says what became of the printer's profiles, when the walk did not read them.
std::string walkNote(const printing::PanelReport& report, const std::string& uri) {
    const std::string printer = "the printer at " + quotable(uri);
    switch (report.walkResult) {
        // An empty note tells runDiscover to print nothing.
        case 0: return {};
        case 1: return printer + " did not answer; its profiles were not read";
        case 2: return printer + " answered with an error; its profiles were not read";
        default: return printer + " could not be asked (walk result " + std::to_string(report.walkResult) + ")";
    }
}

void writeWalkJson(JsonWriter& json, const printing::PanelReport& report) {
    json.key("walk");
    // The "walk" key is present either way; null means that no walk took place, as distinct from a
    // walk with a non-zero result.
    if (!report.walked) {
        json.null();
        return;
    }
    json.beginObject().field("result", report.walkResult).field("written", report.catalogueWritten);
    json.field("reason", report.writeFailure).endObject();
}

// Opens the panel on the printer of --device-uri, whose view request walks the printer's profile
// table and merges it into the catalogue, then lists the catalogue as the panel left it. A walk
// whose merge could not write the catalogue fails the command; a printer that did not answer is
// noted on standard error, as the panel goes on without its profiles.
void runDiscover(const Options& options, std::ostream& out) {
    if (!options.deviceUri) throw CommandFailure(kExitUsage, "discover needs --device-uri URI");
    HostSession session(options);
    session.openPanel();
    const printing::PanelReport& report = session.panelReport();
    const std::string path = userCataloguePath();
    // A panel that did not walk at all does not count as a failed update.
    const bool notUpdated = report.walked && !report.catalogueWritten;
    const std::string failure = "the profile catalogue " + printable(path) + " was not updated: " +
                                (report.writeFailure.empty() ? kUnknownWriteFailure : printable(report.writeFailure));
    // Text output stops here with nothing printed. With --json the command goes on, so that the
    // document can carry the walk result and the reason, and fails after it is written.
    if (notUpdated && !options.json) throw CommandFailure(kExitRefused, failure);

    Catalogue catalogue;
    try {
        catalogue = readUserCatalogue();
    } catch (const CommandFailure&) {
        // When the catalogue can be neither updated nor read, the failed update is the one
        // reported; a read failure on its own is passed on unchanged.
        if (notUpdated) throw CommandFailure(kExitRefused, failure);
        throw;
    }
    if (options.json) {
        {
            // The inner block destroys the writer before the failure below is thrown or the note
            // is printed.
            JsonWriter json(out);
            json.beginObject().field("deviceUri", *options.deviceUri);
            writeWalkJson(json, report);
            writeCatalogueJson(json, catalogue);
            json.endObject();
        }
        if (notUpdated) throw CommandFailure(kExitRefused, failure);
    } else {
        out << "Device URI " << printable(*options.deviceUri) << '\n';
        printCatalogue(out, catalogue);
    }
    // Reached only when no update failed. The note goes to standard error, so JSON on `out` stays
    // parseable.
    if (const std::string note = walkNote(report, *options.deviceUri); !note.empty()) printNote(note);
}

// The lookup takes the first row whose name matches, so names must be unique; the order of the
// rows has no other effect.
constexpr Command kCommands[] = {
    {"info", runInfo, false},
    {"show", runShow, false},
    {"set", runSet, true},
    {"summary", runSummary, false},
    {"settings", runSettings, false},
    {"discover", runDiscover, false},
};

}  // namespace

// Checks the command word first and its arguments second, so an unknown command with arguments is
// reported as unknown. The handler runs only after both checks pass.
void runCommand(const Options& options, std::ostream& out) {
    const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [&](const Command& c) { return options.command == c.name; });
    if (command == std::end(kCommands))
        throw CommandFailure(kExitUsage, "unknown command '" + quotable(options.command) + "'; see --help");
    if (!command->takesArguments && !options.arguments.empty())
        throw CommandFailure(kExitUsage, std::string(command->name) + " takes no arguments");
    command->run(options, out);
}

void setOnOpenedPanel(HostSession& session, const printing::PanelOpening& opening,
                      const std::vector<std::string>& assignments, std::ostream& out) {
    // Comes before any control is touched, so a refusal here leaves the panel as it was opened.
    requireStorableSettings(session.settings(), session.options());
    std::vector<Assignment> parsed;
    // All arguments are parsed before the first is applied, so a malformed third one stops the
    // command before the first two have operated anything.
    for (const auto& argument : assignments) parsed.push_back(parseAssignment(argument));
    std::vector<ControlChange> changes;
    for (const auto& assignment : parsed) {
        // Assignments run in the order given, and a later one sees the effects of those before it.
        // If one throws, the loop ends before commitPanel and writeSettings, so earlier changes
        // are not saved by this function.
        ControlInfo before = apply(session, opening.view, assignment);
        changes.push_back({before.identifier, shownValue(before), ""});
    }
    // The panel's values must be committed before the file is written, or the file would lack the
    // changes just made.
    session.commitPanel();
    session.writeSettings();

    // Report what the controls show now, after every action and the rules it ran.
    const auto now = listPanes(opening.view);
    // findControl returns a pointer into `now`, which is why the list is a named local; passing a
    // temporary does not compile. A control that is no longer found keeps an empty `to`. Because
    // `to` is read after all actions, it may differ from the requested value if a later assignment
    // changed the control again.
    for (auto& change : changes)
        if (const ControlInfo* c = findControl(now, change.identifier)) change.to = shownValue(*c);
    if (session.options().json) {
        JsonWriter json(out);
        json.beginObject().field("settings", session.options().settings).key("changes").beginArray();
        for (const auto& c : changes) json.beginObject().field("name", c.identifier).field("from", c.from).field("to", c.to).endObject();
        json.endArray().endObject();
        return;
    }
    for (const auto& c : changes) out << printable(c.identifier) << ": " << printable(c.from) << " -> " << printable(c.to) << '\n';
    out << "Saved to " << printable(session.options().settings) << '\n';
}

}  // namespace cli
