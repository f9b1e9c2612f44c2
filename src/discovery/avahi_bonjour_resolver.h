// The Bonjour resolver of the panel: avahi's client library on the system's avahi daemon. Without a
// running daemon every resolution fails at once and quietly.
#pragma once

#include "discovery/service_resolver.h"

namespace discovery {

class AvahiBonjourResolver final : public ServiceResolver {
public:
    std::optional<std::string> resolveIPv4(const ServiceName& service, std::chrono::milliseconds limit) override;
};

}  // namespace discovery
