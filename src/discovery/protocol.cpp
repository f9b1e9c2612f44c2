// Protocol codes from device URIs: the scheme prefixes in the order they are tested, and the
// lookup through the print session's current printer.
#include "discovery/protocol.h"

#include <optional>
#include <string_view>
#include <utility>

#include "printing/print_session.h"

namespace discovery {
namespace {

struct SchemeCode {
    std::string_view prefix;
    std::int16_t code;
};

inline constexpr SchemeCode kSchemes[] = {
    {"mdns://", kProtocolBonjour},
    {"dnssd://", kProtocolBonjour},
    {"lpd://", kProtocolLPD},
    {"pap://", kProtocolAppleTalk},
    {"usb://", kProtocolUSB},
};

}  // namespace

std::int16_t iGetProtocolByUrl(const char* url) {
    if (url == nullptr) return kProtocolUnknown;
    const std::string_view text(url);
    for (const SchemeCode& scheme : kSchemes)
        if (text.starts_with(scheme.prefix)) return scheme.code;
    return kProtocolUnknown;
}

std::string currentDeviceURI(printing::PrintSession* session) {
    if (session == nullptr) return {};
    printing::Printer* printer = nullptr;
    if (session->getCurrentPrinter(&printer) != 0 || printer == nullptr) return {};
    std::optional<std::string> uri(std::in_place);  // engaged: keeps GCC's sanitizer build from a false warning
    if (printer->copyDeviceURI(&uri) != 0 || !uri.has_value()) return {};
    return std::move(*uri);
}

std::int16_t iGetProtocol(printing::PrintSession* session) {
    return iGetProtocolByUrl(currentDeviceURI(session).c_str());
}

}  // namespace discovery
