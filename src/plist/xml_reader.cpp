// Property-list reader: turns a pugixml document of the XML property-list format into the
// value tree, refusing what the format does not allow and anything nested too deep.
#include "plist/xml_reader.h"

#include <pugixml.hpp>

#include <cstring>

#include "plist/xml_scalars.h"

namespace plist {

namespace {

// What the format needs of the XML parser: entity and character references, CDATA sections
// and the white space of an element that holds nothing else ("<string> </string>"). The XML
// declaration, DOCTYPE, comments and processing instructions are skipped; line ends are kept
// as they are, so a string's "\r" reads back as written.
constexpr unsigned kParseOptions = pugi::parse_escapes | pugi::parse_cdata | pugi::parse_ws_pcdata_single;

enum class Tag { Unknown, Key, String, Integer, Real, True, False, Date, Data, Array, Dict };

struct TagName {
    std::string_view name;
    Tag tag;
};

// Element names of the format, the most frequent in a catalogue first.
constexpr TagName kTags[] = {
    {"key", Tag::Key},   {"integer", Tag::Integer}, {"string", Tag::String}, {"dict", Tag::Dict},
    {"array", Tag::Array}, {"real", Tag::Real},     {"true", Tag::True},     {"false", Tag::False},
    {"date", Tag::Date}, {"data", Tag::Data},
};

Tag tagOf(pugi::xml_node element) {
    const std::string_view name = element.name();
    for (const auto& t : kTags)
        if (t.name == name) return t.tag;
    return Tag::Unknown;
}

bool isText(pugi::xml_node node) { return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata; }

bool isBlank(const char* text) { return text[std::strspn(text, " \t\r\n")] == '\0'; }

class Reader {
public:
    std::optional<Value> value(pugi::xml_node element, int depth);
    const std::string& error() const { return error_; }

    // Sets the reason of the failure, with the byte offset of `node`, and returns nullopt.
    std::nullopt_t fail(pugi::xml_node node, std::string_view what);

    // The sole element among the children of `parent` (blank text aside), or an empty node
    // after fail() when there is none, more than one, or text beside it. `where` names the parent.
    pugi::xml_node onlyElement(pugi::xml_node parent, std::string_view where);

private:
    std::optional<Value> dictionary(pugi::xml_node element, int depth);
    std::optional<Value> array(pugi::xml_node element, int depth);
    // The character content of a leaf element, or nullopt after fail() when it holds an element.
    std::optional<std::string_view> text(pugi::xml_node element);
    // Element children of a container, or -1 after fail() when it holds text that is not blank.
    std::ptrdiff_t countElements(pugi::xml_node container);

    std::string error_;
    std::string joined_;  // content of a leaf made of several text pieces
};

std::nullopt_t Reader::fail(pugi::xml_node node, std::string_view what) {
    error_ = "byte " + std::to_string(node.offset_debug()) + ": ";
    error_ += what;
    return std::nullopt;
}

std::optional<std::string_view> Reader::text(pugi::xml_node element) {
    const pugi::xml_node first = element.first_child();
    if (!first) return std::string_view();
    if (isText(first) && !first.next_sibling()) return std::string_view(first.value());
    joined_.clear();
    for (pugi::xml_node piece = first; piece; piece = piece.next_sibling()) {
        if (!isText(piece)) return fail(piece, "element inside <" + std::string(element.name()) + ">");
        joined_ += piece.value();
    }
    return std::string_view(joined_);
}

std::ptrdiff_t Reader::countElements(pugi::xml_node container) {
    std::ptrdiff_t count = 0;
    for (pugi::xml_node child = container.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            ++count;
        } else if (isText(child) && !isBlank(child.value())) {
            fail(child, "stray text between elements");
            return -1;
        }
    }
    return count;
}

pugi::xml_node Reader::onlyElement(pugi::xml_node parent, std::string_view where) {
    const std::ptrdiff_t count = countElements(parent);
    if (count < 0) return {};
    if (count != 1) {
        fail(parent, std::string(count == 0 ? "no element " : "more than one element ") + std::string(where));
        return {};
    }
    return parent.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
}

std::optional<Value> Reader::dictionary(pugi::xml_node element, int depth) {
    const std::ptrdiff_t count = countElements(element);
    if (count < 0) return std::nullopt;
    auto dict = Dictionary::create();
    dict->reserve(static_cast<std::size_t>(count / 2));
    pugi::xml_node child = element.first_child();
    // Steps to the next element child, skipping blank text.
    auto nextElement = [](pugi::xml_node n) {
        while (n && n.type() != pugi::node_element) n = n.next_sibling();
        return n;
    };
    for (child = nextElement(child); child; child = nextElement(child.next_sibling())) {
        if (tagOf(child) != Tag::Key) return fail(child, "<" + std::string(child.name()) + "> without a <key>");
        const auto key = text(child);
        if (!key) return std::nullopt;
        std::string name(*key);
        const pugi::xml_node valueElement = nextElement(child.next_sibling());
        if (!valueElement) return fail(child, "key \"" + name + "\" without a value");
        if (tagOf(valueElement) == Tag::Key) return fail(valueElement, "key \"" + name + "\" without a value");
        auto item = value(valueElement, depth);
        if (!item) return std::nullopt;
        dict->set(std::move(name), std::move(*item));
        child = valueElement;
    }
    return Value(std::move(dict));
}

std::optional<Value> Reader::array(pugi::xml_node element, int depth) {
    const std::ptrdiff_t count = countElements(element);
    if (count < 0) return std::nullopt;
    auto items = makeArray();
    items->reserve(static_cast<std::size_t>(count));
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        auto item = value(child, depth);
        if (!item) return std::nullopt;
        items->push_back(std::move(*item));
    }
    return Value(std::move(items));
}

// The value of `element`, which sits inside `depth` containers.
std::optional<Value> Reader::value(pugi::xml_node element, int depth) {
    const Tag tag = tagOf(element);
    if (tag == Tag::Dict || tag == Tag::Array) {
        if (depth >= kMaxXmlDepth) return fail(element, "containers nested deeper than 64 levels");
        return tag == Tag::Dict ? dictionary(element, depth + 1) : array(element, depth + 1);
    }
    if (tag == Tag::Unknown) return fail(element, "unknown element <" + std::string(element.name()) + ">");
    if (tag == Tag::Key) return fail(element, "<key> outside a dictionary");
    const auto content = text(element);
    if (!content) return std::nullopt;
    switch (tag) {
    case Tag::String: return Value(*content);
    case Tag::Integer:
        if (const auto i = parseIntegerText(*content)) return Value(*i);
        return Value(MalformedInteger{std::string(*content)});
    case Tag::Real:
        if (const auto d = parseRealText(*content)) return Value(*d);
        return fail(element, "bad <real> \"" + std::string(*content) + "\"");
    case Tag::True:
    case Tag::False:
        if (content->find_first_not_of(" \t\r\n") != std::string_view::npos)
            return fail(element, "text inside <" + std::string(element.name()) + ">");
        return Value(tag == Tag::True);
    case Tag::Date:
        if (const auto d = parseDateText(*content)) return Value(*d);
        return fail(element, "bad <date> \"" + std::string(*content) + "\"");
    case Tag::Data:
        if (auto d = decodeBase64Text(*content)) return Value(std::move(*d));
        return fail(element, "bad base64 in <data>");
    default: return fail(element, "unexpected element");
    }
}

}  // namespace

std::optional<Value> parseXml(std::string_view bytes, std::string* error) {
    // Reports `why` through `error` and gives nullopt.
    auto refuse = [error](std::string why) -> std::optional<Value> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (bytes.size() > kMaxXmlBytes) return refuse("larger than 16 MiB");

    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_auto);
    if (!parsed) return refuse("byte " + std::to_string(parsed.offset) + ": " + parsed.description());

    Reader reader;
    const pugi::xml_node plistElement = reader.onlyElement(document, "in the document");
    if (!plistElement) return refuse(reader.error());
    if (std::strcmp(plistElement.name(), "plist") != 0)
        return refuse("root element <" + std::string(plistElement.name()) + "> is not <plist>");
    const pugi::xml_node root = reader.onlyElement(plistElement, "inside <plist>");
    if (!root) return refuse(reader.error());
    auto value = reader.value(root, 0);
    if (!value) return refuse(reader.error());
    return value;
}

}  // namespace plist
