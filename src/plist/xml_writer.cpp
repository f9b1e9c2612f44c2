// Property-list writer: serialises the value tree as an XML property-list document
// in the platform writer's layout, appending into one string.
#include "plist/xml_writer.h"

#include <algorithm>
#include <cstdio>

#include "plist/utf8.h"
#include "plist/xml_scalars.h"

namespace plist {

namespace {

constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr std::string_view kFooter = "</plist>\n";

// Base64 lines are 76 columns wide, less the indentation counted as 8 columns per tab,
// which stops counting at 8 tabs.
constexpr std::size_t kBase64Columns = 76;
constexpr int kMaxBase64Indent = 8;

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}
    void value(const Value& v, int indent);
    // Why the document cannot be written, or empty while it can.
    const std::string& refusal() const { return refusal_; }

private:
    void indent(int tabs) { out_.append(static_cast<std::size_t>(tabs), '\t'); }
    // Appends `text` with '&', '<' and '>' escaped.
    void escaped(std::string_view text);
    // Appends <tag>text</tag> and a line end, `text` escaped, after refuseUnlessXmlText.
    void leaf(std::string_view tag, std::string_view text);
    // Notes the first text of the document that is no UTF-8 or holds a character XML forbids.
    void refuseUnlessXmlText(std::string_view tag, std::string_view text);
    void data(const Data& d, int tabs);
    void dictionary(const Dictionary& dict, int tabs);
    void array(const Array& items, int tabs);

    std::string& out_;
    std::string scratch_;  // text of a number or date before it is appended
    std::string refusal_;
};

void Writer::escaped(std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '&' && c != '<' && c != '>') continue;
        out_.append(text.data() + start, i - start);
        out_ += c == '&' ? "&amp;" : c == '<' ? "&lt;" : "&gt;";
        start = i + 1;
    }
    out_.append(text.data() + start, text.size() - start);
}

void Writer::refuseUnlessXmlText(std::string_view tag, std::string_view text) {
    const std::size_t at = firstNonXmlCharacter(text);
    if (at == std::string_view::npos || !refusal_.empty()) return;
    std::size_t next = at;
    const char32_t cp = decodeUtf8(text, next);
    char what[64];
    if (cp == kNoCharacter) {
        std::snprintf(what, sizeof what, "holds byte 0x%02X, which is no UTF-8 text",
                      static_cast<unsigned>(static_cast<unsigned char>(text[at])));
    } else {
        std::snprintf(what, sizeof what, "holds U+%04X, which XML 1.0 does not allow", static_cast<unsigned>(cp));
    }
    refusal_ = "<" + std::string(tag) + "> text " + what;
}

void Writer::leaf(std::string_view tag, std::string_view text) {
    refuseUnlessXmlText(tag, text);
    out_ += '<';
    out_ += tag;
    out_ += '>';
    escaped(text);
    out_ += "</";
    out_ += tag;
    out_ += ">\n";
}

void Writer::data(const Data& d, int tabs) {
    const int lineIndent = std::min(tabs, kMaxBase64Indent);
    out_ += "<data>\n";
    appendBase64Lines(out_, d, kBase64Columns - 8 * static_cast<std::size_t>(lineIndent), tabs);
    indent(tabs);
    out_ += "</data>\n";
}

void Writer::dictionary(const Dictionary& dict, int tabs) {
    if (dict.empty()) {
        out_ += "<dict/>\n";
        return;
    }
    out_ += "<dict>\n";
    for (const auto& [key, item] : dict.entries()) {
        if (!refusal_.empty()) return;
        indent(tabs + 1);
        leaf("key", key);
        value(item, tabs + 1);
    }
    indent(tabs);
    out_ += "</dict>\n";
}

void Writer::array(const Array& items, int tabs) {
    if (items.empty()) {
        out_ += "<array/>\n";
        return;
    }
    out_ += "<array>\n";
    for (const auto& item : items) {
        if (!refusal_.empty()) return;
        value(item, tabs + 1);
    }
    indent(tabs);
    out_ += "</array>\n";
}

// Appends `v` as one element (several lines for containers and data) at `tabs` indentation.
void Writer::value(const Value& v, int tabs) {
    indent(tabs);
    switch (v.type()) {
    case Type::String: leaf("string", *v.string()); break;
    case Type::Integer:
        scratch_.clear();
        appendInteger(scratch_, *v.integer());
        leaf("integer", scratch_);
        break;
    case Type::MalformedInteger: leaf("integer", v.malformedInteger()->text); break;
    case Type::Real:
        scratch_.clear();
        appendReal(scratch_, *v.real());
        leaf("real", scratch_);
        break;
    case Type::Boolean: out_ += *v.boolean() ? "<true/>\n" : "<false/>\n"; break;
    case Type::Date:
        scratch_.clear();
        appendDate(scratch_, *v.date());
        leaf("date", scratch_);
        break;
    case Type::Data: data(*v.data(), tabs); break;
    case Type::Array:
        if (const auto& items = v.array()) {
            array(*items, tabs);
        } else {
            out_ += "<array/>\n";
        }
        break;
    case Type::Dictionary:
        if (const auto& dict = v.dictionary()) {
            dictionary(*dict, tabs);
        } else {
            out_ += "<dict/>\n";
        }
        break;
    }
}

}  // namespace

std::optional<std::string> writeXml(const Value& root, std::string* error) {
    std::string out;
    out.reserve(4096);
    out += kHeader;
    Writer writer(out);
    writer.value(root, 0);
    if (!writer.refusal().empty()) {
        if (error) *error = writer.refusal();
        return std::nullopt;
    }
    out += kFooter;
    return out;
}

}  // namespace plist
