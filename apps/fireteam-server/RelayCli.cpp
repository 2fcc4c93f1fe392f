#include "apps/fireteam-server/RelayCli.h"

#include <CLI/CLI.hpp>

namespace fireteam {

namespace {

template <class T>
void Limit(CLI::App& app, const std::string& name, T& value, const std::string& what) {
    app.add_option(name, value, what)->capture_default_str()->check(CLI::PositiveNumber);
}

}  // namespace

RelayCli::RelayCli(CLI::App& app) {
    app.add_option("--port", m_relayPort, "UDP port of the relay (0: any free port)")->capture_default_str();
    app.add_option("--chat-port", m_chatPort, "UDP port of the chat service (0: any free port)")->capture_default_str();
    app.add_option("--regions", m_regions, "Region codes the relay serves, comma-separated; the first is the default")
        ->capture_default_str();
    app.add_option("--app-id", m_relay.appId, "Application id relay clients must send")->capture_default_str();
    app.add_option("--chat-app-id", m_chat.appId, "Application id chat clients must send")->capture_default_str();

    Limit(app, "--max-peers", m_relay.maxPeers, "Connections the relay and the chat each accept");
    Limit(app, "--max-connections-per-address", m_enet.maxConnectionsPerAddress,
          "Connections from one IP address, finished or not, per service");
    Limit(app, "--max-pending-per-address", m_enet.maxPendingPerAddress,
          "Connections from one IP address whose handshake is not finished, per service");
    Limit(app, "--max-sessions-per-account", m_relay.maxSessionsPerAccount,
          "Relay and chat sessions of one account; a newer login closes the oldest");
    Limit(app, "--auth-timeout", m_relay.authTimeoutSeconds, "Seconds a peer has to authenticate");
    Limit(app, "--max-message-bytes", m_relay.maxMessageBytes, "Largest message a relay peer may send");
    Limit(app, "--max-rate", m_relay.messagesPerSecond, "Messages per second per relay peer");

    Limit(app, "--max-rooms-per-region", m_relay.maxRoomsPerRegion, "Rooms per region");
    Limit(app, "--max-rooms-per-account", m_relay.maxRoomsPerAccount, "Open rooms one account has made");
    Limit(app, "--max-players-per-room", m_relay.maxPlayersPerRoom, "Players per room");
    Limit(app, "--max-cached-items-per-room", m_relay.maxCachedItemsPerRoom,
          "Events, kept calls and instantiations a room keeps for joiners");
    Limit(app, "--max-cached-bytes-per-room", m_relay.maxCachedBytesPerRoom, "The same, in bytes held in memory");
    Limit(app, "--max-cached-items-per-player", m_relay.maxCachedItemsPerPlayer,
          "One player's share of a room's kept items");
    Limit(app, "--max-cached-bytes-per-player", m_relay.maxCachedBytesPerPlayer,
          "One player's share of a room's kept bytes");
    Limit(app, "--max-property-bytes", m_relay.maxPropertyBytes,
          "One room's or player's properties, in bytes held in memory");

    Limit(app, "--chat-max-channels", m_chat.maxChannels, "Chat channels the service keeps");
    Limit(app, "--chat-max-subscriptions", m_chat.maxChannelsPerUser,
          "Chat channels one session is subscribed to at once");
    Limit(app, "--chat-max-opened-channels", m_chat.maxOpenedChannelsPerUser,
          "Chat channels one user has opened that still exist (below --chat-max-channels)");
    Limit(app, "--chat-channel-idle", m_chat.channelIdleSeconds,
          "Seconds after which a chat channel without subscribers goes, with its history");
    Limit(app, "--chat-history-lines", m_chat.maxHistory, "Lines a chat channel keeps");
    Limit(app, "--chat-history-bytes", m_chat.maxHistoryBytes, "The same, in bytes held in memory");
    Limit(app, "--chat-max-status-bytes", m_chat.maxStatusBytes, "One user's status message, in bytes held in memory");
}

std::string RelayCli::Finish() {
    m_relay.regions.clear();
    for (const std::string& code : CLI::detail::split(m_regions, ',')) {
        const std::string trimmed = CLI::detail::trim_copy(code);
        if (!trimmed.empty()) {
            m_relay.regions.push_back(trimmed);
        }
    }
    if (m_relay.regions.empty()) {
        return "--regions names no region";
    }
    if (m_chat.maxOpenedChannelsPerUser >= m_chat.maxChannels) {
        return "--chat-max-opened-channels must stay below --chat-max-channels, or one user fills the table";
    }
    if (m_enet.maxPendingPerAddress > m_enet.maxConnectionsPerAddress) {
        return "--max-pending-per-address cannot pass --max-connections-per-address";
    }
    m_enet.maxPeers = m_relay.maxPeers;
    m_enet.maxPacketBytes = m_relay.maxMessageBytes;
    m_chat.maxPeers = m_relay.maxPeers;
    m_chat.maxSessionsPerAccount = m_relay.maxSessionsPerAccount;
    m_chat.authTimeoutSeconds = m_relay.authTimeoutSeconds;
    return {};
}

}  // namespace fireteam
