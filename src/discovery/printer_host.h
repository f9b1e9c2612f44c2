// The printer's host for the profile walk: the LPD net location, or the IPv4 address of a Bonjour
// service, from the device URI of the print session's current printer.
#pragma once

#include <optional>
#include <string>

#include "discovery/service_resolver.h"

namespace printing {
class PrintSession;
}

namespace discovery {

inline constexpr std::size_t kHostMaxLength = 254;

// The host to walk, or nullopt when there is none: no session, printer or URI, a scheme other than
// LPD or Bonjour, or a net location or service that gives no usable host.
std::optional<std::string> printerHost(printing::PrintSession* session, ServiceResolver& resolver);

}  // namespace discovery
