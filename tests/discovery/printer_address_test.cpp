// Protocol codes and the walk's host from device URIs: the scheme table, the LPD net location,
// and Bonjour service names handed to a stand-in resolver.
#include <gtest/gtest.h>

#include <memory>

#include "discovery/printer_host.h"
#include "discovery/protocol.h"
#include "printing/print_session.h"

namespace {

using discovery::ServiceName;

// The code is the number expected for the URI's scheme, with -1 for any text that matches no
// scheme in the table.
struct ProtocolCase {
    const char* uri;
    std::int16_t code;
    const char* why;
};
// Both Bonjour schemes share code 1. The negative cases differ from a valid prefix by letter case,
// by one missing slash or by the whole scheme, so a looser comparison would fail here.
constexpr ProtocolCase kProtocols[] = {
    {"lpd://10.0.0.5/queue", 0, "LPD"},
    {"mdns://TQ46._printer._tcp.local./", 1, "Bonjour, old scheme"},
    {"dnssd://TQ46%20Colour._ipp._tcp.local./?uuid=1", 1, "Bonjour as CUPS writes it"},
    {"pap://zone/printer", 2, "AppleTalk"},
    {"usb://Maker/TQ46-2", 3, "USB"},
    {"LPD://10.0.0.5/queue", -1, "schemes compare case-sensitively"},
    {"ipp://10.0.0.5/printers/q", -1, "a scheme outside the table"},
    {"lpd:/10.0.0.5", -1, "a prefix is the whole \"lpd://\""},
    {"", -1, "empty text"},
};

TEST(ProtocolCode, SchemeTable) {
    for (const auto& c : kProtocols) EXPECT_EQ(discovery::iGetProtocolByUrl(c.uri), c.code) << c.why;
    // A null pointer gives the same answer as empty text.
    EXPECT_EQ(discovery::iGetProtocolByUrl(nullptr), -1);
}

// Walks down the chain that can break at three places: no session, a session without a printer, a
// printer without a URI. Each gives -1, and only the last session reaches the scheme table.
TEST(ProtocolCode, FromSession) {
    EXPECT_EQ(discovery::iGetProtocol(nullptr), -1);
    printing::PrintSession noPrinter;
    EXPECT_EQ(discovery::iGetProtocol(&noPrinter), -1);
    printing::PrintSession noUri(std::make_shared<printing::Printer>("q", std::nullopt));
    EXPECT_EQ(discovery::iGetProtocol(&noUri), -1);
    printing::PrintSession usb(std::make_shared<printing::Printer>("q", "usb://Maker/TQ46-2"));
    EXPECT_EQ(discovery::iGetProtocol(&usb), 3);
}

// Records what it was asked and answers a fixed address (or nothing).
class StandInResolver : public discovery::ServiceResolver {
public:
    explicit StandInResolver(std::optional<std::string> answer) : answer_(std::move(answer)) {}
    // The limit is recorded but not waited for; a resolver built with no answer stands for a
    // service that was not resolved in time.
    std::optional<std::string> resolveIPv4(const ServiceName& service, std::chrono::milliseconds limit) override {
        asked = service;
        limitAsked = limit;
        ++calls;
        return answer_;
    }
    // Public so that tests can read the last request; a later call overwrites it, while the call
    // counter adds up.
    ServiceName asked;
    // Starts at zero, so a limit of 1000 ms found here must have come from a call.
    std::chrono::milliseconds limitAsked{0};
    int calls = 0;

private:
    std::optional<std::string> answer_;
};

// Wraps the URI in a printer and session that live only for this call; the host is returned by
// value and outlives them.
std::optional<std::string> hostOf(const char* uri, discovery::ServiceResolver& resolver) {
    printing::PrintSession session(std::make_shared<printing::Printer>("q", std::string(uri)));
    return discovery::printerHost(&session, resolver);
}

// An empty host means that no walk is to be made for this URI.
struct LpdCase {
    const char* uri;
    std::optional<std::string> host;
    const char* why;
};
const LpdCase kLpdHosts[] = {
    {"lpd://10.0.0.5:515/queue", "10.0.0.5", "the port is dropped"},
    {"lpd://10.0.0.5/queue", "10.0.0.5", "without a port the whole net location"},
    {"lpd://printer.example/queue?reserve=yes", "printer.example", "a name, query after the path"},
    {"lpd://printer.example", "printer.example", "no path at all"},
    {"lpd:///queue", std::nullopt, "no net location: no walk"},
    {"lpd://:515/queue", std::nullopt, "an empty host: no walk"},
    {"lpd://-Cc/queue", std::nullopt, "a host that would read as an option of the walk"},
    {"lpd://host name/queue", std::nullopt, "a space cannot be in a host"},
    {"lpd://caf\xc3\xa9/queue", std::nullopt, "bytes outside ASCII do not convert"},
    {"ipp://10.0.0.5/printers/q", std::nullopt, "other schemes are not walked"},
    {"usb://Maker/TQ46-2", std::nullopt, "USB is not walked"},
};

TEST(PrinterHost, LpdNetLocation) {
    // The canned address is not an expected host in the table, so an answer taken from the
    // resolver by mistake would show up as a wrong host too.
    StandInResolver resolver("192.0.2.1");
    for (const auto& c : kLpdHosts) EXPECT_EQ(hostOf(c.uri, resolver), c.host) << c.why;
    EXPECT_EQ(resolver.calls, 0) << "LPD needs no resolver";
}

// 254 characters pass and 255 are refused, not shortened.
TEST(PrinterHost, LpdNetLocationOfAtMost254Characters) {
    StandInResolver resolver(std::nullopt);
    const std::string longest(254, 'a');
    EXPECT_EQ(hostOf(("lpd://" + longest + "/q").c_str(), resolver), longest);
    EXPECT_EQ(hostOf(("lpd://" + longest + "a/q").c_str(), resolver), std::nullopt);
    // The host alone would fit with 250 characters, but with ":51515" the net location has 256.
    EXPECT_EQ(hostOf(("lpd://" + std::string(250, 'a') + ":51515/q").c_str(), resolver), std::nullopt)
        << "the limit applies to the net location, port included";
}

// The resolver has an address ready, so an empty result shows that its answer was not used when
// there is no URI to work from.
TEST(PrinterHost, NoSessionPrinterOrUri) {
    StandInResolver resolver("192.0.2.1");
    EXPECT_EQ(discovery::printerHost(nullptr, resolver), std::nullopt);
    printing::PrintSession noPrinter;
    EXPECT_EQ(discovery::printerHost(&noPrinter, resolver), std::nullopt);
    printing::PrintSession noUri(std::make_shared<printing::Printer>("q", std::nullopt));
    EXPECT_EQ(discovery::printerHost(&noUri, resolver), std::nullopt);
}

// Name, type and domain are the three parts that the resolver is expected to be asked for, after
// percent-decoding.
struct BonjourCase {
    const char* uri;
    const char* name;
    const char* type;
    const char* domain;
    const char* why;
};
// Components count from the left: the first is the name, the next two the type, the fourth the
// domain. "Floor%202.West._ipp._tcp.local." therefore gives "Floor 2", "West._ipp" and "_tcp", and
// "local" is left over.
const BonjourCase kBonjourNames[] = {
    {"dnssd://TQ46%20Colour._ipp._tcp.local./?uuid=4d2c", "TQ46 Colour", "_ipp._tcp", "local", "as CUPS writes it"},
    {"mdns://TQ46._printer._tcp.local", "TQ46", "_printer._tcp", "local", "old scheme, no trailing dot"},
    {"dnssd://Office%20%E2%80%93%201._ipp._tcp.local./", "Office \xE2\x80\x93 1", "_ipp._tcp", "local",
     "escaped UTF-8 is decoded"},
    {"dnssd://Floor%202.West._ipp._tcp.local./", "Floor 2", "West._ipp", "_tcp",
     "a dot in the name shifts the components: not the printer's service"},
    {"dnssd://TQ46._ipp._tcp.local.:631/", "TQ46", "_ipp._tcp", "local", "a port is not part of the host"},
};

TEST(PrinterHost, BonjourServiceNameByPosition) {
    for (const auto& c : kBonjourNames) {
        // A new resolver for each case, so the recorded request cannot be one left by the case
        // before.
        StandInResolver resolver("192.0.2.7");
        EXPECT_EQ(hostOf(c.uri, resolver), "192.0.2.7") << c.why;
        EXPECT_EQ(resolver.asked.name, c.name) << c.why;
        EXPECT_EQ(resolver.asked.type, c.type) << c.why;
        EXPECT_EQ(resolver.asked.domain, c.domain) << c.why;
        EXPECT_EQ(resolver.limitAsked, std::chrono::milliseconds(1000)) << c.why;
    }
}

// Two kinds of failure: a URI that yields no service must be refused before the resolver is asked,
// and a good URI may still find no address.
TEST(PrinterHost, BonjourWithoutUsableServiceIsNotWalked) {
    const char* const uris[] = {
        "dnssd://TQ46._ipp._tcp/",           // three components
        "dnssd:///queue",                    // no host part
        "dnssd://TQ46%2._ipp._tcp.local./",  // broken escape
        "dnssd://TQ46%00x._ipp._tcp.local./",  // an escaped NUL would cut the name
    };
    for (const char* uri : uris) {
        // This resolver would answer, so an empty host can only come from rejecting the URI; the
        // zero call count confirms it.
        StandInResolver resolver("192.0.2.7");
        EXPECT_EQ(hostOf(uri, resolver), std::nullopt) << uri;
        EXPECT_EQ(resolver.calls, 0) << uri;
    }
    StandInResolver unresolved(std::nullopt);
    EXPECT_EQ(hostOf("dnssd://TQ46._ipp._tcp.local./", unresolved), std::nullopt) << "not resolved in time";
    // Exactly one request: an unresolved service is not tried again.
    EXPECT_EQ(unresolved.calls, 1);
}

}  // namespace
