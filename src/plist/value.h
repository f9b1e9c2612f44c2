// Property-list values: one tree type for strings, integers, reals, booleans, dates, data,
// arrays and dictionaries. Arrays and dictionaries are shared by reference, like the platform's.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace plist {

// The kind of a value; declared before the types of the same names so that it does not shadow them.
enum class Type { String, Integer, MalformedInteger, Real, Boolean, Date, Data, Array, Dictionary };

class Value;
class Dictionary;
using Array = std::vector<Value>;
using ArrayRef = std::shared_ptr<Array>;
using DictionaryRef = std::shared_ptr<Dictionary>;

// Seconds since 2001-01-01 00:00:00 UTC, the reference date of property lists.
struct Date {
    double seconds = 0;
    friend bool operator==(const Date&, const Date&) = default;
};

// Raw bytes of a <data> element.
struct Data {
    std::vector<std::uint8_t> bytes;
    friend bool operator==(const Data&, const Data&) = default;
};

// An <integer> whose text is no integer, or does not fit 64 bits. It stays in the tree so that
// readers can treat that one value as "wrong type" instead of losing the whole document.
struct MalformedInteger {
    std::string text;
    friend bool operator==(const MalformedInteger&, const MalformedInteger&) = default;
};

class Value {
public:
    Value() : v_(std::string()) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(std::int64_t i) : v_(i) {}
    Value(int i) : v_(std::int64_t{i}) {}
    Value(double d) : v_(d) {}
    Value(bool b) : v_(b) {}
    Value(Date d) : v_(d) {}
    Value(Data d) : v_(std::move(d)) {}
    Value(MalformedInteger m) : v_(std::move(m)) {}
    Value(ArrayRef a) : v_(std::move(a)) {}
    Value(DictionaryRef d) : v_(std::move(d)) {}
    // Any other pointer would silently become the Boolean true.
    template <typename T>
        requires(!std::is_same_v<std::remove_cv_t<T>, char>)
    Value(T*) = delete;

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isString() const { return type() == Type::String; }
    bool isDictionary() const { return type() == Type::Dictionary; }
    bool isArray() const { return type() == Type::Array; }

    // Typed access: null or nullopt when the value is of another type.
    const std::string* string() const { return std::get_if<std::string>(&v_); }
    std::optional<std::int64_t> integer() const {
        if (const auto* i = std::get_if<std::int64_t>(&v_)) return *i;
        return std::nullopt;
    }
    std::optional<std::int32_t> int32() const;  // also nullopt when it does not fit 32 bits
    std::optional<double> real() const;
    std::optional<bool> boolean() const;
    const Date* date() const { return std::get_if<Date>(&v_); }
    const Data* data() const { return std::get_if<Data>(&v_); }
    const MalformedInteger* malformedInteger() const { return std::get_if<MalformedInteger>(&v_); }
    const ArrayRef& array() const;           // empty reference for other types
    const DictionaryRef& dictionary() const;  // empty reference for other types

    // Structural equality; shared containers compare by content, and two NaN reals are equal.
    friend bool operator==(const Value& a, const Value& b);

private:
    using Storage = std::variant<std::string, std::int64_t, MalformedInteger, double, bool, Date, Data, ArrayRef,
                                 DictionaryRef>;

    // type() reads the variant's index as a Type, so the two orders must agree.
    template <Type type, typename T>
    static constexpr bool kStoredAs = std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(type), Storage>, T>;
    static_assert(std::variant_size_v<Storage> == static_cast<std::size_t>(Type::Dictionary) + 1);
    static_assert(kStoredAs<Type::String, std::string> && kStoredAs<Type::Integer, std::int64_t> &&
                  kStoredAs<Type::MalformedInteger, MalformedInteger> && kStoredAs<Type::Real, double> &&
                  kStoredAs<Type::Boolean, bool> && kStoredAs<Type::Date, Date> && kStoredAs<Type::Data, Data> &&
                  kStoredAs<Type::Array, ArrayRef> && kStoredAs<Type::Dictionary, DictionaryRef>);

    Storage v_;
};

// A string-keyed dictionary. Entries are kept sorted by key in byte order, the order that
// property-list writers use, so lookups are binary searches and appending sorted keys is cheap.
class Dictionary {
public:
    using Entry = std::pair<std::string, Value>;
    using Entries = std::vector<Entry>;

    // Created in the platform library, so that a dictionary made by a bundle outlives the bundle.
    static DictionaryRef create();

    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    void set(std::string key, Value value);  // replaces the value of an existing key
    void reserve(std::size_t n) { entries_.reserve(n); }
    bool erase(std::string_view key);
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const Entries& entries() const { return entries_; }

    // A copy of this dictionary whose nested dictionaries and arrays are copied too.
    DictionaryRef deepCopy() const;

    friend bool operator==(const Dictionary& a, const Dictionary& b) { return a.entries_ == b.entries_; }

private:
    Entries entries_;
};

ArrayRef makeArray(Array items = {});

}  // namespace plist
