// Property-list values: typed access, equality, and the sorted dictionary.
#include "plist/value.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plist {

// Goes through integer(), so a real or a malformed integer gives nullopt as well. The range check
// runs on the 64-bit value before narrowing: 2147483648 is refused instead of changing its value
// in the cast.
std::optional<std::int32_t> Value::int32() const {
    const auto i = integer();
    if (!i || *i < std::numeric_limits<std::int32_t>::min() || *i > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*i);
}

// No conversion between number types: a value holding the integer 5 gives nullopt here.
std::optional<double> Value::real() const {
    if (const auto* d = std::get_if<double>(&v_)) return *d;
    return std::nullopt;
}

std::optional<bool> Value::boolean() const {
    if (const auto* b = std::get_if<bool>(&v_)) return *b;
    return std::nullopt;
}

const ArrayRef& Value::array() const {
    // Gives the returned reference something to refer to when the value is of another type; it
    // stays null.
    static const ArrayRef none;
    const auto* a = std::get_if<ArrayRef>(&v_);
    return a ? *a : none;
}

const DictionaryRef& Value::dictionary() const {
    static const DictionaryRef none;
    const auto* d = std::get_if<DictionaryRef>(&v_);
    return d ? *d : none;
}

bool operator==(const Value& a, const Value& b) {
    // Values of different types are unequal even when the numbers match, as with integer 1 and
    // real 1.0. The std::get calls below rely on this check, since they throw on another type.
    if (a.v_.index() != b.v_.index()) return false;
    if (const auto* x = std::get_if<ArrayRef>(&a.v_)) {
        const auto& y = std::get<ArrayRef>(b.v_);
        // Two null references are equal, a null and a container are not; past this line both can
        // be dereferenced.
        if (!*x || !y) return !*x == !y;
        return **x == *y;
    }
    if (const auto* x = std::get_if<DictionaryRef>(&a.v_)) {
        const auto& y = std::get<DictionaryRef>(b.v_);
        if (!*x || !y) return !*x == !y;
        return **x == *y;
    }
    if (const auto* x = std::get_if<double>(&a.v_)) {
        const double y = std::get<double>(b.v_);
        return *x == y || (std::isnan(*x) && std::isnan(y));  // a NaN read back equals the NaN written
    }
    return a.v_ == b.v_;
}

namespace {
// First entry whose key is not less than `key`.
template <class Entries>
auto lowerBound(Entries& entries, std::string_view key) {
    // Needs entries sorted by key. Bytes compare as unsigned, so "Z" sorts before "a" and
    // non-ASCII UTF-8 after both.
    return std::lower_bound(entries.begin(), entries.end(), key,
                            [](const auto& e, std::string_view k) { return std::string_view(e.first) < k; });
}
}  // namespace

const Value* Dictionary::find(std::string_view key) const {
    auto it = lowerBound(entries_, key);
    return it != entries_.end() && it->first == key ? &it->second : nullptr;
}

Value* Dictionary::find(std::string_view key) {
    // The pointer goes into the vector, so a later set or erase can invalidate it.
    auto it = lowerBound(entries_, key);
    return it != entries_.end() && it->first == key ? &it->second : nullptr;
}

void Dictionary::set(std::string key, Value value) {
    // A key above the last one is appended without a search. With keys "a" and "c", "d" takes this
    // path, while "b" is inserted before "c" and "c" has its value replaced below.
    if (entries_.empty() || std::string_view(entries_.back().first) < key) {
        entries_.emplace_back(std::move(key), std::move(value));
        return;
    }
    auto it = lowerBound(entries_, key);
    if (it != entries_.end() && it->first == key)
        it->second = std::move(value);
    else
        entries_.emplace(it, std::move(key), std::move(value));
}

bool Dictionary::erase(std::string_view key) {
    auto it = lowerBound(entries_, key);
    if (it == entries_.end() || it->first != key) return false;
    entries_.erase(it);
    return true;
}

namespace {
// Recurses together with Dictionary::deepCopy. A container referenced from two places becomes two
// separate copies, and a null reference falls through to the plain copy.
Value deepCopyValue(const Value& v) {
    if (const auto& d = v.dictionary()) return Value(d->deepCopy());
    if (const auto& a = v.array()) {
        auto copy = makeArray();
        copy->reserve(a->size());
        for (const auto& item : *a) copy->push_back(deepCopyValue(item));
        return Value(copy);
    }
    return v;
}
}  // namespace

DictionaryRef Dictionary::deepCopy() const {
    auto copy = create();
    copy->entries_.reserve(entries_.size());
    // The source is already sorted without duplicates, so appending in order keeps the invariant
    // without set().
    for (const auto& [k, v] : entries_) copy->entries_.emplace_back(k, deepCopyValue(v));
    return copy;
}

DictionaryRef Dictionary::create() { return std::make_shared<Dictionary>(); }

ArrayRef makeArray(Array items) { return std::make_shared<Array>(std::move(items)); }

}  // namespace plist
