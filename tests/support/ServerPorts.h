#pragma once
// The ports a fireteam-server started by a test reports as it comes up, in lines such as
// "fireteam-server: back end on http/40000" and "fireteam-server: relay on udp/40001, chat on udp/40002, ...".
#include <chrono>
#include <optional>
#include <string>

#include "tests/support/ChildProcess.h"

namespace testsupport {

// The number after `marker` in `line`; 0 when there is none.
int PortAfter(const std::optional<std::string>& line, const std::string& marker);

struct ServerPorts {
    int http = 0;  // 0 when the server runs no back end of its own
    int relay = 0;
    int chat = 0;
};

// Waits for the server's port lines; `withBackend`: it runs its own back end, whose line comes first.
ServerPorts ReadServerPorts(ChildProcess& server, bool withBackend, std::chrono::milliseconds timeout);

}  // namespace testsupport
