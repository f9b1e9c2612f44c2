// Text forms of the property-list scalars inside XML elements: integers, reals, dates and
// base64 data, read and written the way the platform's property-list writer spells them.
#include "plist/xml_scalars.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace plist {

namespace {

// Turns the text of scalar elements into typed values and back. The integer and real parsers trim
// white space, take off one sign and then insist that the conversion uses up the whole text, while
// the date parser wants an exact shape and the base64 decoder skips white space as it goes. Dates
// pass through day counts: daysFromCivil and civilFromDays are inverses based on 1970, and
// kReferenceDay shifts between that base and the reference date. The append functions only add to
// the caller's string, and no state is kept between calls.
constexpr bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// `text` without the XML white space at either end.
std::string_view trimXmlSpace(std::string_view text) {
    while (!text.empty() && isXmlSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isXmlSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Removes a leading '+' or '-' from `text`; true when it was '-'.
bool takeSign(std::string_view& text) {
    // Takes at most one sign. Text that is empty or unsigned stays as it is and counts as
    // positive, so callers must refuse a second sign themselves.
    if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Lies outside the digit values 0 to 63, so it cannot be mistaken for one.
constexpr std::uint8_t kNotBase64 = 0xFF;

// Value of each byte as a base64 digit, kNotBase64 for the others.
constexpr std::array<std::uint8_t, 256> kBase64Digits = [] {
    std::array<std::uint8_t, 256> digits{};
    digits.fill(kNotBase64);
    // Built from the alphabet itself, so decoding always mirrors encoding: 'A' maps to 0 and '/'
    // to 63.
    for (std::uint8_t i = 0; i < 64; ++i) digits[static_cast<unsigned char>(kBase64Alphabet[i])] = i;
    return digits;
}();

// The property-list reference date, 2001-01-01, in days since 1970-01-01.
constexpr std::int64_t kReferenceDay = 11323;
constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
constexpr std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
    // Years are counted from March, which puts the leap day at the end of the year. January and
    // February therefore belong to the year before: 2001-01-01 is handled as day 306 of year 2000,
    // giving 5 * 146097 + 306 - 719468 = 11323.
    year -= month <= 2;
    // Rounds the era down for negative years too. January of year 0 has become year -1 here, which
    // must give era -1 and yearOfEra 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // The term with 153 gives the days before a month counted from March: 0 for March, 31 for
    // April, 61 for May.
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    std::int64_t year;
    int month;
    int day;
};

// The calendar date of a day counted from 1970-01-01.
constexpr CivilDate civilFromDays(std::int64_t days) {
    // Moves day 0 to 0000-03-01, the start of a 400-year era of 146097 days.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. Day 1460 is the 29 February that ends the
    // fourth year: 1460 - 1 = 1459 gives year 3, where a plain division would give 4.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February go back to the following calendar year, undoing the shift in
    // daysFromCivil.
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

constexpr bool isLeapYear(std::int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// `month` must be 1 to 12, because it indexes the table. parseDateText tests the month earlier in
// the same condition for this reason.
constexpr int daysInMonth(std::int64_t year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Seconds from the reference date to the first and the last second that a date text can hold.
constexpr double kFirstDateSecond = static_cast<double>((daysFromCivil(0, 1, 1) - kReferenceDay) * kSecondsPerDay);
constexpr double kLastDateSecond =
    static_cast<double>((daysFromCivil(9999, 12, 31) - kReferenceDay) * kSecondsPerDay + kSecondsPerDay - 1);

// The value of the `width` decimal digits at `text[at]`, or -1 when one of them is no digit.
int fixedDigits(std::string_view text, std::size_t at, int width) {
    // The caller guarantees that `at + width` lies within `text`; parseDateText does so by
    // checking the length first.
    int value = 0;
    for (int i = 0; i < width; ++i) {
        const char c = text[at + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Appends `value` as `width` decimal digits with leading zeros.
void appendFixedDigits(std::string& out, std::int64_t value, int width) {
    // Holds at most 8 digits, so `width` must not exceed that. `value` must not be negative, and
    // digits beyond `width` are dropped from the left.
    char digits[8];
    for (int i = width - 1; i >= 0; --i, value /= 10) digits[i] = static_cast<char>('0' + value % 10);
    out.append(digits, static_cast<std::size_t>(width));
}

}  // namespace

std::optional<std::int64_t> parseIntegerText(std::string_view text) {
    text = trimXmlSpace(text);
    const bool negative = takeSign(text);
    int base = 10;
    // A bare "0x" is too short to count as hex. It is then read as decimal, stops at the 'x' and
    // is refused below.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    // The magnitude is read unsigned because that of the lowest 64-bit integer,
    // 9223372036854775808, is one more than a signed value can hold.
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (!negative) {
        if (magnitude > kMax) return std::nullopt;
        return static_cast<std::int64_t>(magnitude);
    }
    if (magnitude > kMax + 1) return std::nullopt;
    // The lowest value is returned directly, since its magnitude has no positive signed form to
    // negate.
    return magnitude == kMax + 1 ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
}

std::optional<double> parseRealText(std::string_view text) {
    text = trimXmlSpace(text);
    const bool negative = takeSign(text);
    // from_chars would accept a '-' here, so without this test "--5" would be read as 5.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Negating afterwards keeps the sign of zero: "-0.0" gives negative zero, which appendReal
    // writes back as "-0.0".
    return negative ? -value : value;
}

std::optional<Date> parseDateText(std::string_view text) {
    // "YYYY-MM-DDTHH:MM:SSZ"
    constexpr std::string_view kShape = "0000-00-00T00:00:00Z";
    // The exact length makes the fixed offsets below valid. White space around the date is not
    // trimmed, so it leads to nullopt.
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] != '0' && text[i] != kShape[i]) return std::nullopt;
    const int year = fixedDigits(text, 0, 4), month = fixedDigits(text, 5, 2), day = fixedDigits(text, 8, 2);
    const int hour = fixedDigits(text, 11, 2), minute = fixedDigits(text, 14, 2), second = fixedDigits(text, 17, 2);
    // A -1 from fixedDigits fails these lower bounds, so non-digits need no test of their own.
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    // Dates before the reference date give negative days, and the time of day is still added
    // forwards.
    const std::int64_t days = daysFromCivil(year, month, day) - kReferenceDay;
    return Date{static_cast<double>(days * kSecondsPerDay + hour * 3600 + minute * 60 + second)};
}

std::optional<Data> decodeBase64Text(std::string_view text) {
    Data data;
    data.bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int digits = 0;
    int padding = 0;
    for (const char c : text) {
        if (isXmlSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        // The cast keeps bytes above 0x7F from becoming negative indexes where char is signed.
        const std::uint8_t digit = kBase64Digits[static_cast<unsigned char>(c)];
        if (digit == kNotBase64 || padding > 0) return std::nullopt;  // a stray byte, or digits after '='
        group = group << 6 | digit;
        if (++digits == 4) {
            data.bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            data.bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            data.bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            digits = 0;
        }
    }
    // A last group of 2 or 3 digits holds 1 or 2 bytes; its padding, when present, must complete it.
    if (digits == 1 || (padding > 0 && digits + padding != 4)) return std::nullopt;
    // Two digits carry 12 bits, of which the upper 8 are the byte: "QQ" is 16 and 16, so the group
    // is 1040, and 1040 >> 4 is 65. The spare low bits are dropped.
    if (digits == 2) data.bytes.push_back(static_cast<std::uint8_t>(group >> 4));
    if (digits == 3) {
        data.bytes.push_back(static_cast<std::uint8_t>(group >> 10));
        data.bytes.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    return data;
}

void appendInteger(std::string& out, std::int64_t value) {
    // The longest result, "-9223372036854775808", has 20 characters. to_chars writes no
    // terminating zero, hence the end pointer.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void appendReal(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "nan";
    } else if (std::isinf(value)) {
        out += value > 0 ? "+infinity" : "-infinity";
    } else if (value == 0) {
        // Both zeros compare equal to 0, so only signbit tells them apart.
        out += std::signbit(value) ? "-0.0" : "0.0";
    } else {
        char digits[32];
        // 17 significant digits are enough to read the same double back, at the price of longer
        // text: 0.1 becomes 0.10000000000000001.
        const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 17).ptr;
        out.append(digits, end);
    }
}

void appendDate(std::string& out, Date date) {
    // NaN is replaced first because clamp cannot order it. Clamping must come before the cast
    // below, which is undefined for doubles outside the 64-bit range.
    const double clamped = std::isnan(date.seconds) ? 0.0 : std::clamp(date.seconds, kFirstDateSecond, kLastDateSecond);
    const auto seconds = static_cast<std::int64_t>(std::floor(clamped));
    // Division rounded down, so times before the reference date keep a non-negative second of day:
    // -1 gives day -1 and second 86399, written as 2000-12-31T23:59:59Z.
    const std::int64_t days = (seconds >= 0 ? seconds : seconds - (kSecondsPerDay - 1)) / kSecondsPerDay;
    const std::int64_t secondOfDay = seconds - days * kSecondsPerDay;
    const CivilDate civil = civilFromDays(days + kReferenceDay);
    appendFixedDigits(out, civil.year, 4);
    out += '-';
    appendFixedDigits(out, civil.month, 2);
    out += '-';
    appendFixedDigits(out, civil.day, 2);
    out += 'T';
    appendFixedDigits(out, secondOfDay / 3600, 2);
    out += ':';
    appendFixedDigits(out, secondOfDay / 60 % 60, 2);
    out += ':';
    appendFixedDigits(out, secondOfDay % 60, 2);
    out += 'Z';
}

void appendBase64Lines(std::string& out, const Data& data, std::size_t lineLength, int indent) {
    const auto& bytes = data.bytes;
    std::size_t column = 0;
    // Appends one base64 digit, starting a new indented line where needed.
    auto put = [&](std::uint32_t digit) {
        // The indent is written only when a digit follows, so empty data adds nothing and a line
        // that is exactly full leaves no blank one behind.
        if (column == 0) out.append(static_cast<std::size_t>(indent), '\t');
        out += kBase64Alphabet[digit & 0x3F];
        if (++column == lineLength) {
            out += '\n';
            column = 0;
        }
    };
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
        put(group >> 18);
        put(group >> 12);
        put(group >> 6);
        put(group);
    }
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        const std::uint32_t group = std::uint32_t{bytes[i]} << 16 | (rest == 2 ? std::uint32_t{bytes[i + 1]} << 8 : 0);
        put(group >> 18);
        put(group >> 12);
        if (rest == 2) put(group >> 6);
        // Padding bypasses `put`. It still fits on the line because `lineLength` is a multiple of
        // 4 and each group starts at a multiple of 4.
        out += rest == 2 ? "=" : "==";
        column += rest == 2 ? 1 : 2;
    }
    // Ends a last line that `put` has not ended, including one that the padding has just filled.
    if (column != 0) out += '\n';
}

}  // namespace plist
