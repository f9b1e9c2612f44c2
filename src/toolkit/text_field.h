// Editable text fields. Editing runs through a text editor, created when a person starts typing
// and dropped when editing ends; its selected range counts UTF-16 units. Subclasses watch the
// editing through the three hooks.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "toolkit/control.h"
#include "toolkit/notification.h"

namespace tk {

class TextField;

// A run of UTF-16 units: `length` units from `location`.
struct Range {
    std::size_t location = 0;
    std::size_t length = 0;
    friend bool operator==(const Range&, const Range&) = default;
};

// The editor of one editing session of a field; it shows the field's text.
class TextEditor : public Object {
public:
    explicit TextEditor(TextField& field) : field_(field) {}

    std::string className() const override { return "TextEditor"; }

    const std::string& string() const;
    Range selectedRange() const { return selection_; }
    // Clamped to the text; notifies "selectedRange" on the field and the editor.
    void setSelectedRange(Range range);
    TextField& field() const { return field_; }

private:
    TextField& field_;
    Range selection_;
};

class TextField : public Control {
public:
    std::string className() const override { return "TextField"; }

    const std::string& stringValue() const { return text_; }
    // Sets the text (UTF-8; malformed sequences become U+FFFD). While editing, the caret moves to
    // the end of the new text.
    void setStringValue(std::string text);

    // The editor of the running editing session, or null.
    TextEditor* currentEditor() const { return editor_.get(); }
    // Disabling a field that is being edited ends the session at once, asking no hook.
    void setEnabled(bool enabled) override;

    // Editing hooks: before the first change of a session (false keeps the field from editing),
    // before the session ends (false keeps it editing), and after every change of the text.
    virtual bool textShouldBeginEditing(TextEditor& editor);
    virtual bool textShouldEndEditing(TextEditor& editor);
    virtual void textDidChange(const Notification& notification);

    // A person types `text`, one character at a time: each replaces the selection, moves the
    // caret behind it and is followed by textDidChange. Starts editing when needed.
    bool userType(const std::string& text);
    // A person pastes `text`: one change, like typing it at once.
    bool userPaste(const std::string& text);
    // A person presses backspace: deletes the selection, or the character before the caret.
    bool userDeleteBackward();
    // A person moves the caret or selects; starts editing when needed.
    bool userSetCaret(Range range);
    // A person leaves the field: ends editing (unless textShouldEndEditing refuses), then sends
    // the action. True when the field is not editing afterwards.
    bool userEndEditing();

private:
    friend class TextEditor;
    // Starts an editing session unless one runs or the hook refuses; true when editing.
    bool beginEditing();
    // Replaces the editor's selection by `text` as one change and runs textDidChange.
    void replaceSelection(const std::u16string& text);

    std::string text_;
    std::unique_ptr<TextEditor> editor_;
};

}  // namespace tk
