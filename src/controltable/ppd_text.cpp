// PPD text decoding: the LanguageEncoding table and the iconv conversion of PPD texts to UTF-8,
// one converter per call, owned and closed on every path.
#include "controltable/ppd_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

struct EncodingName {
    const char* languageEncoding;  // the PPD's LanguageEncoding value
    PPDTextEncoding encoding;
};

// kISOLatin1, kWindowsANSI, kJIS83_RKSJ, kUTF_8, kUTF8.
constexpr EncodingName kEncodingNames[] = {
    {"ISOLatin1", PPDTextEncoding::ISOLatin1},
    {"WindowsANSI", PPDTextEncoding::WindowsLatin1},
    {"JIS83-RKSJ", PPDTextEncoding::ShiftJIS},
    {"UTF-8", PPDTextEncoding::UTF8},
    {"UTF8", PPDTextEncoding::UTF8},
};

// glibc's converter name of each text encoding.
constexpr const char* iconvName(PPDTextEncoding encoding) {
    switch (encoding) {
        case PPDTextEncoding::ISOLatin1: return "ISO-8859-1";
        case PPDTextEncoding::WindowsLatin1: return "CP1252";
        case PPDTextEncoding::ShiftJIS: return "SHIFT_JIS";
        case PPDTextEncoding::UTF8: return "UTF-8";
        case PPDTextEncoding::MacRoman: return "MACINTOSH";
    }
    return "MACINTOSH";
}

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using Converter = std::unique_ptr<void, IconvCloser>;

// A converter from `encoding` to UTF-8, or null when glibc has none.
Converter openConverter(PPDTextEncoding encoding) {
    iconv_t cd = iconv_open("UTF-8", iconvName(encoding));
    if (cd == reinterpret_cast<iconv_t>(-1)) return Converter();
    return Converter(cd);
}

}  // namespace

PPDTextEncoding textEncodingNamed(const char* languageEncoding) {
    if (languageEncoding == nullptr) return PPDTextEncoding::MacRoman;
    for (const auto& name : kEncodingNames)
        if (std::strcmp(name.languageEncoding, languageEncoding) == 0) return name.encoding;
    return PPDTextEncoding::MacRoman;
}

std::optional<std::string> decodePPDText(std::string_view bytes, PPDTextEncoding encoding) {
    Converter converter = openConverter(encoding);
    if (!converter) return std::nullopt;

    std::string input(bytes);  // iconv takes a non-const input pointer
    std::string output(input.size() * 4 + 4, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    while (inLeft > 0) {
        if (iconv(static_cast<iconv_t>(converter.get()), &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
            continue;
        if (errno != E2BIG) return std::nullopt;  // an invalid or incomplete sequence
        const std::size_t used = output.size() - outLeft;
        output.resize(output.size() * 2);
        out = output.data() + used;
        outLeft = output.size() - used;
    }
    output.resize(output.size() - outLeft);
    return output;
}
