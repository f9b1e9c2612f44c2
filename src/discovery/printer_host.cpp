// Host determination for the walk: splits the device URI's authority into net location and host,
// takes the LPD host before its port, and resolves a Bonjour service named by the URI's host part.
#include "discovery/printer_host.h"

#include <chrono>
#include <string_view>
#include <vector>

#include "discovery/protocol.h"

namespace discovery {
namespace {

inline constexpr std::chrono::milliseconds kBonjourLimit{1000};

// The authority of "scheme://authority/path?query#fragment": empty when the URI has none.
std::string_view netLocation(std::string_view uri) {
    const std::size_t start = uri.find("://");
    if (start == std::string_view::npos) return {};
    const std::string_view rest = uri.substr(start + 3);
    return rest.substr(0, rest.find_first_of("/?#"));
}

// The host part of the authority: without user information and without the port.
std::string_view hostPart(std::string_view authority) {
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    return authority.substr(0, authority.find(':'));
}

// Text with every "%XX" replaced by its byte; nullopt for a broken escape or an escaped NUL.
std::optional<std::string> decodePercentEscapes(std::string_view text) {
    auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

// A host handed to the walk must be printable ASCII, fit 254 characters, and not look like an option.
bool isUsableHost(std::string_view host) {
    if (host.empty() || host.size() > kHostMaxLength || host.front() == '-') return false;
    for (char c : host)
        if (c <= ' ' || c > '~') return false;
    return true;
}

// The LPD host: the net location before its port, when it is usable.
std::optional<std::string> lpdHost(std::string_view uri) {
    const std::string_view location = netLocation(uri);
    if (location.size() > kHostMaxLength) return std::nullopt;
    const std::string_view host = location.substr(0, location.find(':'));
    if (!isUsableHost(host)) return std::nullopt;
    return std::string(host);
}

// Resolves the service named by components 0 to 3 of the URI's host part: name, type (two parts), domain.
std::optional<std::string> bonjourHost(std::string_view uri, ServiceResolver& resolver) {
    const std::string_view host = hostPart(netLocation(uri));
    if (host.empty()) return std::nullopt;
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t dot = host.find('.', from);
        parts.push_back(host.substr(from, dot - from));
        if (dot == std::string_view::npos) break;
        from = dot + 1;
    }
    if (parts.size() < 4) return std::nullopt;
    std::optional<std::string> name = decodePercentEscapes(parts[0]);
    if (!name || name->empty()) return std::nullopt;
    const ServiceName service{*name, std::string(parts[1]) + "." + std::string(parts[2]), std::string(parts[3])};
    return resolver.resolveIPv4(service, kBonjourLimit);
}

}  // namespace

std::optional<std::string> printerHost(printing::PrintSession* session, ServiceResolver& resolver) {
    const std::string uri = currentDeviceURI(session);
    switch (iGetProtocolByUrl(uri.c_str())) {
    case kProtocolLPD: return lpdHost(uri);
    case kProtocolBonjour: return bonjourHost(uri, resolver);
    default: return std::nullopt;
    }
}

}  // namespace discovery
