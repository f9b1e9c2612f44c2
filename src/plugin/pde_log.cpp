// Diagnostics for the system log and for a stream. The object's description is inserted as text,
// after the caller's format has been filled, so a "%" in a description is never read as a directive.
#include "plugin/pde_log.h"

#include <iconv.h>
#include <langinfo.h>
#include <syslog.h>

#include <cerrno>
#include <memory>
#include <string_view>
#include <vector>

#include "plist/utf8.h"
#include "toolkit/object.h"

namespace {

constexpr char kLogTemplate[] = "LOG self(%@): %@";
constexpr char kPrologTemplate[] = "BEGIN self(%@) %@";
constexpr char kEpilogTemplate[] = "END self(%@) %@";

struct IconvCloser {
    void operator()(iconv_t cd) const { iconv_close(cd); }
};
using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser>;

// `format` filled with `args`.
__attribute__((format(printf, 1, 0))) std::string formatted(const char* format, std::va_list args) {
    if (format == nullptr) return {};
    std::va_list probe;
    va_copy(probe, args);
    const int length = std::vsnprintf(nullptr, 0, format, probe);
    va_end(probe);
    if (length <= 0) return {};
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::va_list fill;
    va_copy(fill, args);
    std::vsnprintf(buffer.data(), buffer.size(), format, fill);
    va_end(fill);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// `pattern` with its two "%@" replaced by `first` and `second`, in that order.
std::string fillTemplate(std::string_view pattern, std::string_view first, std::string_view second) {
    std::string out;
    const std::string_view fills[] = {first, second};
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.compare(i, 2, "%@") == 0 && next < 2) {
            out += fills[next++];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// The number of bytes of the character that starts `text`, one for a byte that starts none.
std::size_t characterLength(std::string_view text) {
    std::size_t length = 0;
    plist::decodeUtf8(text, length);
    return length;
}

// `text` with every byte outside ASCII replaced, one "?" per UTF-8 character or malformed byte.
std::string asciiOnly(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = plist::decodeUtf8(text, i);
        out += cp < 0x80 ? static_cast<char>(cp) : '?';
    }
    return out;
}

__attribute__((format(printf, 3, 0))) void writeSystemLog(const char* pattern, const tk::Object* self,
                                                           const char* format, std::va_list args) {
    const std::string line = pdeLogLine(pattern, self, format, args);
    syslog(LOG_NOTICE, "%s", line.c_str());
}

}  // namespace

std::string pdeLogLine(const char* opening, const tk::Object* self, const char* format, std::va_list args) {
    const std::string description = self != nullptr ? self->description() : "(null)";
    return fillTemplate(opening, description, formatted(format, args));
}

std::string textInLocaleEncoding(const std::string& text) {
    const iconv_t raw = iconv_open(nl_langinfo(CODESET), "UTF-8");
    if (raw == reinterpret_cast<iconv_t>(-1)) return asciiOnly(text);
    const Converter converter(raw);

    std::string out;
    std::vector<char> chunk(64);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    while (inLeft > 0) {
        char* outPtr = chunk.data();
        std::size_t outLeft = chunk.size();
        const std::size_t done = iconv(converter.get(), &in, &inLeft, &outPtr, &outLeft);
        out.append(chunk.data(), chunk.size() - outLeft);
        if (done != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
        // A character the encoding lacks, or a byte that is no UTF-8: one "?" and go on after it.
        out += '?';
        const std::size_t skip = characterLength({in, inLeft});
        in += skip;
        inLeft -= skip;
    }
    return out;
}

void PDELog(const tk::Object* self, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    writeSystemLog(kLogTemplate, self, format, args);
    va_end(args);
}

void PDEProlog(const tk::Object* self, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    writeSystemLog(kPrologTemplate, self, format, args);
    va_end(args);
}

void PDEEpilog(const tk::Object* self, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    writeSystemLog(kEpilogTemplate, self, format, args);
    va_end(args);
}

void MyLog(std::FILE* stream, const char* format, ...) {
    if (stream == nullptr) return;
    std::va_list args;
    va_start(args, format);
    const std::string text = textInLocaleEncoding(formatted(format, args));
    va_end(args);
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}
