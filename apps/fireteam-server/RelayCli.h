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
#include "relay/server/ServerSettings.h"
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

    const relay::ServerSettings& Relay() const { return m_relay; }
    const relay::chat::ChatSettings& Chat() const { return m_chat; }
    const relay::EnetSettings& Enet() const { return m_enet; }
    uint16_t RelayPort() const { return m_relayPort; }
    uint16_t ChatPort() const { return m_chatPort; }
    const std::string& RegionList() const { return m_regions; }

private:
    relay::ServerSettings m_relay;
    relay::chat::ChatSettings m_chat;
    relay::EnetSettings m_enet;
    uint16_t m_relayPort = 5055, m_chatPort = 5056;
    std::string m_regions = "eu,us,asia";
};

}  // namespace fireteam
