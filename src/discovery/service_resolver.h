// Resolution of a Bonjour (DNS-SD) service to the IPv4 address of its host. An interface, so that
// the walk's host determination can run on a stand-in in tests.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace discovery {

struct ServiceName {
    std::string name;    // the instance name, escapes decoded ("TQ46 Colour")
    std::string type;    // "_ipp._tcp"
    std::string domain;  // "local"
};

class ServiceResolver {
public:
    virtual ~ServiceResolver() = default;
    // Dotted-decimal IPv4 address of the service's host, or nullopt when it does not resolve in time.
    virtual std::optional<std::string> resolveIPv4(const ServiceName& service, std::chrono::milliseconds limit) = 0;
};

}  // namespace discovery
