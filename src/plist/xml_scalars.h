// Text forms of the property-list scalars inside XML elements: integers, reals, dates and
// base64 data, read and written the way the platform's property-list writer spells them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "plist/value.h"

namespace plist {

// An <integer> text: optional XML white space around, optional sign, decimal digits or "0x" hex.
// nullopt when it is no integer or does not fit 64 signed bits.
std::optional<std::int64_t> parseIntegerText(std::string_view text);

// A <real> text: optional XML white space around, optional sign, decimal digits with optional
// fraction and exponent, or "inf"/"infinity"/"nan" in any case. nullopt when beyond double range.
std::optional<double> parseRealText(std::string_view text);

// A <date> text "YYYY-MM-DDTHH:MM:SSZ" (UTC) with a valid calendar date and time of day.
std::optional<Date> parseDateText(std::string_view text);

// A <data> text: base64 with white space anywhere and optional final padding.
std::optional<Data> decodeBase64Text(std::string_view text);

// Appends the decimal digits of `value`.
void appendInteger(std::string& out, std::int64_t value);

// Appends `value` with 17 significant digits; "0.0", "-0.0", "nan", "+infinity", "-infinity"
// for the special values. Independent of the process locale.
void appendReal(std::string& out, double value);

// Appends `date` as "YYYY-MM-DDTHH:MM:SSZ", whole seconds rounded down. Dates outside
// years 0000 to 9999 are written as the nearest date inside them, a NaN as the reference date.
void appendDate(std::string& out, Date date);

// Appends `bytes` as base64 in lines of at most `lineLength` characters (a multiple of 4),
// each line preceded by `indent` tabs and followed by '\n'.
void appendBase64Lines(std::string& out, const Data& bytes, std::size_t lineLength, int indent);

}  // namespace plist
