/*
 * Picks port numbers out of a started server's output, waiting for its lines in the order printed;
 * a port not found is 0.
 */
#include "tests/support/ServerPorts.h"

#include <cstdlib>

namespace testsupport {

int PortAfter(const std::optional<std::string>& line, const std::string& marker) {
    const std::size_t at = line ? line->find(marker) : std::string::npos;
    // atoi stops at the first non-digit, so "relay on udp/40001, chat" gives 40001.
    return at == std::string::npos ? 0 : std::atoi(line->c_str() + at + marker.size());
}

ServerPorts ReadServerPorts(ChildProcess& server, bool withBackend, std::chrono::milliseconds timeout) {
    ServerPorts ports;
    if (withBackend) {
        ports.http = PortAfter(server.WaitForLine("back end on http/", timeout), "back end on http/");
    }
    // WaitForLine returns a line only once, so both ports are parsed from this one.
    const std::optional<std::string> udp = server.WaitForLine("relay on udp/", timeout);
    ports.relay = PortAfter(udp, "relay on udp/");
    ports.chat = PortAfter(udp, "chat on udp/");
    return ports;
}

}  // namespace testsupport
