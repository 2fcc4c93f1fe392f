/*
 * Turns command-line text into a host and a port without looking the host up. The URL form takes
 * off its scheme and at most one trailing slash, then leaves the rest to the host:port parser, so
 * both accept the same hosts and ports.
 */
#include "services/Address.h"

#include <charconv>

#include <fmt/format.h>

namespace services {

std::optional<HostPort> ParseHostPort(std::string_view text, std::string& error) {
    // The last colon splits the text: "a:b:80" gives the host "a:b", which the character check
    // below refuses, as it does a literal IPv6 address.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) {
        error = fmt::format("'{}' is not host:port", text);
        return std::nullopt;
    }
    HostPort out;
    out.host = std::string(text.substr(0, colon));
    if (out.host.size() > 253) {
        error = "the host name is too long";
        return std::nullopt;
    }
    for (const char c : out.host) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!ok) {
            error = "'" + out.host + "' is not a host name or IPv4 address";
            return std::nullopt;
        }
    }
    const std::string_view port = text.substr(colon + 1);
    unsigned value = 0;
    // Parsing stops at the first non-digit, so "80x" yields 80 with `end` before the x; comparing
    // `end` with the end of the text refuses it.
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (port.empty() || ec != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535) {
        error = fmt::format("'{}' is not a port (1 to 65535)", port);
        return std::nullopt;
    }
    out.port = static_cast<std::uint16_t>(value);
    return out;
}

std::optional<HostPort> ParseHttpUrl(std::string_view text, std::string& error) {
    constexpr std::string_view scheme = "http://";
    if (text.substr(0, scheme.size()) != scheme) {
        error = fmt::format("'{}' is not http://host:port", text);
        return std::nullopt;
    }
    std::string_view rest = text.substr(scheme.size());
    if (!rest.empty() && rest.back() == '/') {
        rest.remove_suffix(1);
    }
    return ParseHostPort(rest, error);
}

}  // namespace services
