// Text fields: the text, editing sessions through a text editor, and a person's typing.
// Ranges count UTF-16 units; a surrogate pair is typed and deleted as one character.
#include "toolkit/text_field.h"

#include "toolkit/utf16.h"

namespace tk {

namespace {

// Edits text held as UTF-8 by converting it to UTF-16 for each change, so that positions match the
// editor's selected range. A session exists exactly while the field holds an editor. The person's
// operations start one when needed, except for ending, and text changes by typing, pasting or
// deleting pass through replaceSelection, which updates text, caret and hook in that order.
bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

const std::string& TextEditor::string() const { return field_.stringValue(); }

void TextEditor::setSelectedRange(Range range) {
    const std::size_t length = toUtf16(field_.text_).size();
    range.location = std::min(range.location, length);
    // The location is clamped first so that this subtraction cannot wrap below zero. In a text of
    // 5 units, {3, 10} becomes {3, 2} and {9, 1} becomes {5, 0}.
    range.length = std::min(range.length, length - range.location);
    if (!updateProperty(selection_, range, "selectedRange")) return;
    field_.notifyChange("selectedRange");
}

void TextField::setStringValue(std::string text) {
    // The round trip through UTF-16 replaces malformed bytes before the text is stored. If
    // updateProperty returns false, the caret stays where it is.
    if (!updateProperty(text_, toUtf8(toUtf16(text)), "text")) return;
    if (editor_) editor_->setSelectedRange({toUtf16(text_).size(), 0});
}

void TextField::setEnabled(bool enabled) {
    if (!enabled && editor_) {
        // The session ends without sending the action, unlike in userEndEditing.
        editor_.reset();
        notifyChange("editing");
    }
    Control::setEnabled(enabled);
}

bool TextField::textShouldBeginEditing(TextEditor&) { return true; }

bool TextField::textShouldEndEditing(TextEditor&) { return true; }

void TextField::textDidChange(const Notification&) {}

bool TextField::beginEditing() {
    if (editor_) return true;
    auto editor = std::make_unique<TextEditor>(*this);
    // The new editor is still local here, so currentEditor() is null during the hook, and a
    // refusal simply discards it.
    if (!textShouldBeginEditing(*editor)) return false;
    editor_ = std::move(editor);
    editor_->setSelectedRange({toUtf16(text_).size(), 0});
    notifyChange("editing");
    return true;
}

// Needs a running session; callers go through beginEditing first. The text must be stored before
// the caret moves, because setSelectedRange clamps to the stored text: typing "d" after "abc"
// would otherwise leave the caret at 3 instead of 4.
void TextField::replaceSelection(const std::u16string& text) {
    std::u16string units = toUtf16(text_);
    const Range selection = editor_->selectedRange();
    units.replace(selection.location, selection.length, text);
    updateProperty(text_, toUtf8(units), "text");
    editor_->setSelectedRange({selection.location + text.size(), 0});
    textDidChange({kControlTextDidChangeNotification, this});
}

bool TextField::userType(const std::string& text) {
    if (!isEnabled() || !beginEditing()) return false;
    const std::u16string units = toUtf16(text);
    // The hook run after each character may end the session, for example by disabling the field;
    // the rest of the text is then dropped.
    for (std::size_t at = 0; at < units.size() && editor_;) {
        // A surrogate pair is one character.
        const std::size_t length = isHighSurrogate(units[at]) && at + 1 < units.size() && isLowSurrogate(units[at + 1]) ? 2 : 1;
        replaceSelection(units.substr(at, length));
        at += length;
    }
    return true;
}

bool TextField::userPaste(const std::string& text) {
    if (!isEnabled() || !beginEditing()) return false;
    replaceSelection(toUtf16(text));
    return true;
}

bool TextField::userDeleteBackward() {
    if (!isEnabled() || !beginEditing()) return false;
    const Range selection = editor_->selectedRange();
    if (selection.length == 0) {
        if (selection.location == 0) return true;
        const std::u16string units = toUtf16(text_);
        const std::size_t at = selection.location;
        // With "a" followed by a surrogate pair and the caret at 3, units 2 and 1 form the pair,
        // so {1, 2} is selected and then replaced by nothing, leaving "a" with the caret at 1.
        const std::size_t length = at >= 2 && isLowSurrogate(units[at - 1]) && isHighSurrogate(units[at - 2]) ? 2 : 1;
        editor_->setSelectedRange({at - length, length});
    }
    replaceSelection({});
    return true;
}

bool TextField::userSetCaret(Range range) {
    if (!isEnabled() || !beginEditing()) return false;
    editor_->setSelectedRange(range);
    return true;
}

bool TextField::userEndEditing() {
    if (!editor_) return true;
    // The hook needs the live editor, so it runs before the reset. The action goes out last, when
    // the field no longer counts as editing.
    if (!textShouldEndEditing(*editor_)) return false;
    editor_.reset();
    notifyChange("editing");
    sendAction();
    return true;
}

}  // namespace tk
