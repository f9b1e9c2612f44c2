// A test program that resolves Bonjour services with the panel's avahi resolver and prints, per
// service, "NAME -> ADDRESS" or "NAME -> none". Run inside a network namespace of the test's own.
//
// usage: resolve_probe TYPE DOMAIN NAME...
#include <cstdio>

#include "discovery/avahi_bonjour_resolver.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: resolve_probe TYPE DOMAIN NAME...\n");
        return 2;
    }
    discovery::AvahiBonjourResolver resolver;
    for (int i = 3; i < argc; ++i) {
        const auto address = resolver.resolveIPv4({argv[i], argv[1], argv[2]}, std::chrono::milliseconds(1000));
        std::printf("%s -> %s\n", argv[i], address ? address->c_str() : "none");
    }
    return 0;
}
