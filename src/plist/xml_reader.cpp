// Property-list reader: turns a pugixml document of the XML property-list format into the
// value tree, refusing what the format does not allow and anything nested too deep.
#include "plist/xml_reader.h"

#include <pugixml.hpp>

#include <cstring>

#include "plist/xml_scalars.h"

namespace plist {

namespace {

// What the format needs of the XML parser: entity and character references, CDATA sections
// and every piece of white space, since it may belong to a string ("<string> </string>",
// white space beside a CDATA section). The XML declaration, DOCTYPE, comments and processing
// instructions are skipped; line ends are kept as they are, so a string's "\r" reads back as written.
constexpr unsigned kParseOptions = pugi::parse_escapes | pugi::parse_cdata | pugi::parse_ws_pcdata;
// The same for a document whose elements hold no comment, CDATA section or processing instruction:
// there a text piece is always an element's whole content, so only blank text beside elements,
// which the format ignores, is left out. Halves the nodes of an indented document.
constexpr unsigned kPlainParseOptions = pugi::parse_escapes | pugi::parse_cdata | pugi::parse_ws_pcdata_single;

// True when no "<!" or "<?" follows the first "<plist" of `bytes`: no comment, CDATA section or
// processing instruction inside the root. Looks for the rare '!' and '?' rather than every '<'.
bool hasPlainElements(std::string_view bytes) {
    const std::size_t root = bytes.find("<plist");
    if (root == std::string_view::npos) return false;
    const char* const start = bytes.data() + root;
    const char* const end = bytes.data() + bytes.size();
    for (const char mark : {'!', '?'}) {
        for (const char* p = start; (p = static_cast<const char*>(std::memchr(p, mark, static_cast<std::size_t>(end - p)))); ++p)
            if (p[-1] == '<') return false;
    }
    return true;
}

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

// True when the NUL-terminated `text` equals `name`.
bool sameName(const char* text, std::string_view name) {
    for (const char c : name)
        if (*text++ != c) return false;
    return *text == '\0';
}

Tag tagOf(pugi::xml_node element) {
    const char* name = element.name();
    for (const auto& t : kTags)
        if (t.name[0] == name[0] && sameName(name, t.name)) return t.tag;
    return Tag::Unknown;
}

// `text` for an error message, cut to its first 40 bytes.
std::string quoted(std::string_view text) {
    constexpr std::size_t kMaxQuoted = 40;
    return text.size() <= kMaxQuoted ? std::string(text) : std::string(text.substr(0, kMaxQuoted)) + "...";
}

// Every pugixml accessor is a call into the library, so the walk asks each node for its type once.
bool isTextType(pugi::xml_node_type type) { return type == pugi::node_pcdata || type == pugi::node_cdata; }
bool isText(pugi::xml_node node) { return isTextType(node.type()); }

bool isBlank(const char* text) {
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    return *text == '\0';
}

class Reader {
public:
    std::optional<Value> value(pugi::xml_node element, Tag tag, int depth);
    const std::string& error() const { return error_; }

    // The sole element among the children of `parent` (blank text aside), or an empty node
    // after fail() when there is none, more than one, or text beside it. `where` names the parent.
    pugi::xml_node onlyElement(pugi::xml_node parent, std::string_view where);

private:
    // Sets the reason of the failure, with the byte offset of `node`, and returns nullopt.
    std::nullopt_t fail(pugi::xml_node node, std::string_view what);
    // Moves `node` over blank text to the next element, or to none; false after fail() on other text.
    bool skipBlank(pugi::xml_node& node);
    std::optional<Value> dictionary(pugi::xml_node element, int depth);
    // The value of a leaf element: string, integer, real, boolean, date or data.
    std::optional<Value> scalar(pugi::xml_node element, Tag tag);
    std::optional<Value> array(pugi::xml_node element, int depth);
    // The character content of a leaf element, or nullopt after fail() when it holds an element.
    std::optional<std::string_view> text(pugi::xml_node element);

    std::string error_;
    std::string joined_;  // content of a leaf made of several text pieces
};

std::nullopt_t Reader::fail(pugi::xml_node node, std::string_view what) {
    error_ = "byte " + std::to_string(node.offset_debug()) + ": ";
    error_ += what;
    return std::nullopt;
}

bool Reader::skipBlank(pugi::xml_node& node) {
    for (pugi::xml_node_type type; (type = node.type()) != pugi::node_null && type != pugi::node_element;
         node = node.next_sibling()) {
        if (isTextType(type) && !isBlank(node.value())) {
            fail(node, "stray text between elements");
            return false;
        }
    }
    return true;
}

std::optional<std::string_view> Reader::text(pugi::xml_node element) {
    const pugi::xml_node first = element.first_child();
    const pugi::xml_node_type firstType = first.type();
    if (firstType == pugi::node_null) return std::string_view();
    if (isTextType(firstType) && first.next_sibling().type() == pugi::node_null) return std::string_view(first.value());
    joined_.clear();
    for (pugi::xml_node piece = first; piece; piece = piece.next_sibling()) {
        if (!isText(piece)) return fail(piece, "element inside <" + quoted(element.name()) + ">");
        joined_ += piece.value();
    }
    return std::string_view(joined_);
}

pugi::xml_node Reader::onlyElement(pugi::xml_node parent, std::string_view where) {
    pugi::xml_node only = parent.first_child();
    if (!skipBlank(only)) return {};
    pugi::xml_node next = only ? only.next_sibling() : only;
    if (!skipBlank(next)) return {};
    if (!only || next) {
        fail(only ? next : parent, std::string(only ? "more than one element " : "no element ") + std::string(where));
        return {};
    }
    return only;
}

std::optional<Value> Reader::dictionary(pugi::xml_node element, int depth) {
    auto dict = Dictionary::create();
    pugi::xml_node key = element.first_child();
    for (; skipBlank(key) && key; key = key.next_sibling()) {
        if (tagOf(key) != Tag::Key) return fail(key, "<" + quoted(key.name()) + "> without a <key>");
        const auto keyText = text(key);
        if (!keyText) return std::nullopt;
        std::string name(*keyText);
        pugi::xml_node valueElement = key.next_sibling();
        if (!skipBlank(valueElement)) return std::nullopt;
        const Tag valueTag = valueElement.type() == pugi::node_null ? Tag::Key : tagOf(valueElement);
        if (valueTag == Tag::Key) return fail(key, "key \"" + quoted(name) + "\" without a value");
        auto item = value(valueElement, valueTag, depth);
        if (!item) return std::nullopt;
        dict->set(std::move(name), std::move(*item));
        key = valueElement;
    }
    if (key) return std::nullopt;  // skipBlank failed
    return Value(std::move(dict));
}

std::optional<Value> Reader::array(pugi::xml_node element, int depth) {
    auto items = makeArray();
    pugi::xml_node child = element.first_child();
    for (; skipBlank(child) && child; child = child.next_sibling()) {
        auto item = value(child, tagOf(child), depth);
        if (!item) return std::nullopt;
        items->push_back(std::move(*item));
    }
    if (child) return std::nullopt;  // skipBlank failed
    return Value(std::move(items));
}

// The value of `element`, of element name `tag`, which sits inside `depth` containers.
std::optional<Value> Reader::value(pugi::xml_node element, Tag tag, int depth) {
    switch (tag) {
    case Tag::Dict:
    case Tag::Array:
        if (depth >= kMaxXmlDepth) return fail(element, "containers nested deeper than 64 levels");
        return tag == Tag::Dict ? dictionary(element, depth + 1) : array(element, depth + 1);
    case Tag::Key: return fail(element, "<key> outside a dictionary");
    case Tag::Unknown: return fail(element, "unknown element <" + quoted(element.name()) + ">");
    default: return scalar(element, tag);
    }
}

std::optional<Value> Reader::scalar(pugi::xml_node element, Tag tag) {
    const auto content = text(element);
    if (!content) return std::nullopt;
    if (tag == Tag::String) return Value(*content);
    if (tag == Tag::Integer) {
        if (const auto i = parseIntegerText(*content)) return Value(*i);
        return Value(MalformedInteger{std::string(*content)});
    }
    if (tag == Tag::Real) {
        if (const auto d = parseRealText(*content)) return Value(*d);
        return fail(element, "bad <real> \"" + quoted(*content) + "\"");
    }
    if (tag == Tag::Date) {
        if (const auto d = parseDateText(*content)) return Value(*d);
        return fail(element, "bad <date> \"" + quoted(*content) + "\"");
    }
    if (tag == Tag::Data) {
        if (auto d = decodeBase64Text(*content)) return Value(std::move(*d));
        return fail(element, "bad base64 in <data>");
    }
    // <true/> or <false/>
    if (content->find_first_not_of(" \t\r\n") != std::string_view::npos)
        return fail(element, "text inside <" + quoted(element.name()) + ">");
    return Value(tag == Tag::True);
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
        document.load_buffer(bytes.data(), bytes.size(), hasPlainElements(bytes) ? kPlainParseOptions : kParseOptions,
                             pugi::encoding_auto);
    if (!parsed) return refuse("byte " + std::to_string(parsed.offset) + ": " + parsed.description());

    Reader reader;
    const pugi::xml_node plistElement = reader.onlyElement(document, "in the document");
    if (!plistElement) return refuse(reader.error());
    if (std::strcmp(plistElement.name(), "plist") != 0)
        return refuse("root element <" + quoted(plistElement.name()) + "> is not <plist>");
    const pugi::xml_node root = reader.onlyElement(plistElement, "inside <plist>");
    if (!root) return refuse(reader.error());
    auto value = reader.value(root, tagOf(root), 0);
    if (!value) return refuse(reader.error());
    return value;
}

}  // namespace plist
