// Building the walk's argument vector, with the community from the host's environment. The
// community is never logged or shown, and its copy is wiped when the vector goes.
#include "discovery/walk_arguments.h"

#include <cstdlib>
#include <cstring>

#include "discovery/profile_table.h"

namespace discovery {
namespace {

inline constexpr int kCommunityArgument = 3;

// The community setting: the environment variable when set and not empty, else the default.
std::string_view community() {
    const char* setting = std::getenv(kCommunityVariable);
    return setting != nullptr && *setting != '\0' ? setting : kDefaultCommunity;
}

}  // namespace

WalkArguments::WalkArguments(std::string_view host) {
    const std::string_view texts[kCount] = {"snmpwalk", "-Os", "-c", community(), "-v", "1", host, kProfileTableRoot};
    for (int i = 0; i < kCount; ++i) {
        storage_[i].assign(texts[i].begin(), texts[i].end());
        storage_[i].push_back('\0');
        pointers_[i] = storage_[i].data();
    }
}

WalkArguments::~WalkArguments() {
    std::vector<char>& secret = storage_[kCommunityArgument];
    explicit_bzero(secret.data(), secret.size());
}

}  // namespace discovery
