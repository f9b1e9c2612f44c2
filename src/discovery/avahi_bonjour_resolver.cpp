// Bonjour resolution with avahi: one client on a simple poll, one IPv4 service resolver, and a timer
// of our own, since avahi keeps looking for an unknown service for ever.
#include "discovery/avahi_bonjour_resolver.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/address.h>
#include <avahi-common/simple-watch.h>
#include <avahi-common/timeval.h>

#include <memory>

namespace discovery {
namespace {

using SimplePoll = std::unique_ptr<AvahiSimplePoll, decltype(&avahi_simple_poll_free)>;
using Client = std::unique_ptr<AvahiClient, decltype(&avahi_client_free)>;
using Resolver = std::unique_ptr<AvahiServiceResolver, decltype(&avahi_service_resolver_free)>;

// What the callbacks hand back to the loop.
struct Outcome {
    AvahiSimplePoll* poll;
    std::optional<std::string> address;
};

// Keeps the IPv4 address of a found service, and ends the wait whatever the event.
void onResolved(AvahiServiceResolver*, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event, const char*,
                const char*, const char*, const char*, const AvahiAddress* address, uint16_t, AvahiStringList*,
                AvahiLookupResultFlags, void* context) {
    auto* outcome = static_cast<Outcome*>(context);
    if (event == AVAHI_RESOLVER_FOUND && address != nullptr && address->proto == AVAHI_PROTO_INET) {
        char text[AVAHI_ADDRESS_STR_MAX];
        if (avahi_address_snprint(text, sizeof text, address) != nullptr) outcome->address = text;
    }
    avahi_simple_poll_quit(outcome->poll);
}

// Our own time limit: ends the wait.
void onTimeout(AvahiTimeout*, void* context) { avahi_simple_poll_quit(static_cast<Outcome*>(context)->poll); }

// A client whose daemon goes away ends the wait as well.
void onClientState(AvahiClient*, AvahiClientState state, void* context) {
    if (state == AVAHI_CLIENT_FAILURE) avahi_simple_poll_quit(static_cast<AvahiSimplePoll*>(context));
}

}  // namespace

std::optional<std::string> AvahiBonjourResolver::resolveIPv4(const ServiceName& service,
                                                             std::chrono::milliseconds limit) {
    SimplePoll poll(avahi_simple_poll_new(), &avahi_simple_poll_free);
    if (!poll) return std::nullopt;
    const AvahiPoll* api = avahi_simple_poll_get(poll.get());

    int error = 0;
    Client client(avahi_client_new(api, AvahiClientFlags(0), onClientState, poll.get(), &error), &avahi_client_free);
    if (!client) return std::nullopt;  // no daemon

    Outcome outcome{poll.get(), std::nullopt};
    Resolver resolver(avahi_service_resolver_new(client.get(), AVAHI_IF_UNSPEC, AVAHI_PROTO_INET,
                                                 service.name.c_str(), service.type.c_str(),
                                                 service.domain.c_str(), AVAHI_PROTO_INET, AvahiLookupFlags(0),
                                                 onResolved, &outcome),
                      &avahi_service_resolver_free);
    if (!resolver) return std::nullopt;

    struct timeval deadline;
    avahi_elapse_time(&deadline, static_cast<unsigned>(limit.count()), 0);
    // The timer belongs to the poll, which frees it with itself.
    if (api->timeout_new(api, &deadline, onTimeout, &outcome) == nullptr) return std::nullopt;

    while (avahi_simple_poll_iterate(poll.get(), -1) == 0) {
    }
    return outcome.address;
}

}  // namespace discovery
