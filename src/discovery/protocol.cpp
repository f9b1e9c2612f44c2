// Protocol codes from device URIs: the scheme prefixes in the order they are tested, and the
// lookup through the print session's current printer.
#include "discovery/protocol.h"

#include <string_view>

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

std::optional<std::string> currentDeviceURI(printing::PrintSession* session) {
    if (session == nullptr) return std::nullopt;
    printing::Printer* printer = nullptr;
    if (session->getCurrentPrinter(&printer) != 0 || printer == nullptr) return std::nullopt;
    std::optional<std::string> uri;
    if (printer->copyDeviceURI(&uri) != 0) return std::nullopt;
    return uri;
}

std::int16_t iGetProtocol(printing::PrintSession* session) {
    const std::optional<std::string> uri = currentDeviceURI(session);
    return uri ? iGetProtocolByUrl(uri->c_str()) : std::int16_t{kProtocolUnknown};
}

}  // namespace discovery
