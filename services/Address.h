#pragma once
// Where a service runs, as the command lines give it: "host:port" (relay, chat) and "http://host:port" (back end).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace services {

struct HostPort {
    std::string host;
    std::uint16_t port = 0;
};

// "host:port": a host name or IPv4 address and a port 1..65535; nothing, and why in `error`, otherwise.
std::optional<HostPort> ParseHostPort(std::string_view text, std::string& error);
// "http://host:port", optionally ending in "/"; nothing, and why in `error`, otherwise.
std::optional<HostPort> ParseHttpUrl(std::string_view text, std::string& error);

}  // namespace services
