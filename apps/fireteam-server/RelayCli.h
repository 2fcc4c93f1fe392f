#pragma once
// The relay's and the chat service's part of fireteam-server: ports, regions, application ids and every limit
// against hostile peers, as options with their defaults in --help.
//
//   CLI::App app{"fireteam-server"};
//   fireteam::RelayCli relayCli(app);   // before parsing
//   CLI11_PARSE(app, argc, argv);
//   if (std::string error = relayCli.Finish(); !error.empty()) ...   // after parsing
#include <cstdint>
#include <string>

#include "relay/chat/ChatServer.h"
#include "relay/server/UdpRelay.h"
#include "relay/transport/EnetTransport.h"

namespace CLI {
class App;
}

namespace fireteam {

class RelayCli {
public:
    explicit RelayCli(CLI::App& app);

    // Reads the region list and passes the shared limits on to both services and their hosts; the reason
    // when the options do not fit together, else empty.
    std::string Finish();

    // The relay's hosts, ports and limits.
    const relay::UdpRelaySettings& Relay() const { return m_relay; }
    const relay::chat::ChatSettings& Chat() const { return m_chat; }
    const relay::EnetSettings& Enet() const { return m_relay.enet; }
    uint16_t ChatPort() const { return m_chatPort; }
    const std::string& RegionList() const { return m_regions; }

private:
    relay::UdpRelaySettings m_relay;
    relay::chat::ChatSettings m_chat;
    uint16_t m_chatPort = 5056;
    std::string m_regions = "eu,us,asia";
};

}  // namespace fireteam
