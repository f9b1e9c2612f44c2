// Protocol codes of a print queue: how the queue reaches its printer, read from the start of the
// device URI. Only LPD and Bonjour printers are walked for their profiles.
#pragma once

#include <cstdint>
#include <string>

namespace printing {
class PrintSession;
}

namespace discovery {

enum : std::int16_t {
    kProtocolUnknown = -1,
    kProtocolLPD = 0,
    kProtocolBonjour = 1,
    kProtocolAppleTalk = 2,
    kProtocolUSB = 3,
};

// Code of the device URI's scheme (case-sensitive prefix match); -1 for a null text or any other scheme.
std::int16_t iGetProtocolByUrl(const char* url);
// Device URI of the session's current printer; empty without session, printer or URI.
std::string currentDeviceURI(printing::PrintSession* session);
// Code of the session's current printer; -1 without session, printer or device URI.
std::int16_t iGetProtocol(printing::PrintSession* session);

}  // namespace discovery
