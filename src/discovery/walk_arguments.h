// The walk's argument vector: the eight strings of a command-line walk of the profile table, held
// as writable copies (the SNMP library's parser overwrites the community in place).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace discovery {

// The community setting: this environment variable of the host process, else "public".
inline constexpr const char* kCommunityVariable = "TQ46_SNMP_COMMUNITY";
inline constexpr const char* kDefaultCommunity = "public";

class WalkArguments {
public:
    static constexpr int kCount = 8;

    // "snmpwalk -Os -c COMMUNITY -v 1 HOST ROOT".
    explicit WalkArguments(std::string_view host);
    ~WalkArguments();
    WalkArguments(const WalkArguments&) = delete;
    WalkArguments& operator=(const WalkArguments&) = delete;

    int count() const { return kCount; }
    char** vector() { return pointers_.data(); }

private:
    std::array<std::vector<char>, kCount> storage_;
    std::array<char*, kCount + 1> pointers_{};
};

}  // namespace discovery
