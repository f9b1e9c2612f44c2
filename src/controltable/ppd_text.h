// PPD text decoding: the text encoding named by a PPD's LanguageEncoding value, and the conversion
// of PPD bytes in that encoding to UTF-8 through iconv.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "controltable/pde_common.h"

// The encoding that a LanguageEncoding value names (exact, case-sensitive); Mac OS Roman for any
// other value and for null.
PPDTextEncoding textEncodingNamed(const char* languageEncoding);

// `bytes` converted from `encoding` to UTF-8, or nullopt when they are not valid in that encoding.
std::optional<std::string> decodePPDText(std::string_view bytes, PPDTextEncoding encoding);
