/*
 * Turns command-line options into the settings that the relay and the chat service start from. The
 * constructor binds each option to a field of m_relay or m_chat, or to a plain member, so parsing
 * writes straight into the object. Finish then splits the region list, checks limits that depend
 * on one another, and copies the shared limits from the relay's settings to the chat and the ENet
 * transport. The accessors give complete settings only after Finish has returned an empty string.
 */
#include "apps/fireteam-server/RelayCli.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

namespace fireteam {

namespace {

// PositiveNumber refuses zero and negative values during parsing, so 0 cannot be used to mean "no
// limit". The default shown in --help is what value holds when the option is added.
template <class T>
void Limit(CLI::App& app, const std::string& name, T& value, const std::string& what) {
    app.add_option(name, value, what)->capture_default_str()->check(CLI::PositiveNumber);
}

}  // namespace

// CLI11 keeps references to the members bound here, so this object must stay at its address until
// the app has parsed.
RelayCli::RelayCli(CLI::App& app) {
    app.add_option("--port", m_relay.port, "UDP port of the relay (0: any free port)")->capture_default_str();
    app.add_option("--relay-threads", m_relay.hosts,
                   "Relay hosts, each with its own thread, rooms and UDP port: --port and the ports after it")
        ->capture_default_str()
        ->check(CLI::Range(1, 64));
    app.add_option("--chat-port", m_chatPort, "UDP port of the chat service (0: any free port)")->capture_default_str();
    app.add_option("--regions", m_regions, "Region codes the relay serves, comma-separated; the first is the default")
        ->capture_default_str();
    app.add_option("--app-id", m_relay.server.appId, "Application id relay clients must send")->capture_default_str();
    app.add_option("--chat-app-id", m_chat.appId, "Application id chat clients must send")->capture_default_str();

    Limit(app, "--max-peers", m_relay.server.maxPeers,
          "Connections the chat and each relay thread accept (one ENet host holds at most " +
              std::to_string(relay::kMaxPeersPerHost) + ")");
    Limit(app, "--max-connections-per-address", m_relay.enet.maxConnectionsPerAddress,
          "Connections from one IP address, finished or not, per service");
    Limit(app, "--max-pending-per-address", m_relay.enet.maxPendingPerAddress,
          "Connections from one IP address whose handshake is not finished, per service");
    Limit(app, "--max-sessions-per-account", m_relay.server.maxSessionsPerAccount,
          "Relay and chat sessions of one account; a newer login closes the oldest");
    Limit(app, "--auth-timeout", m_relay.server.authTimeoutSeconds, "Seconds a peer has to authenticate");
    Limit(app, "--max-message-bytes", m_relay.server.maxMessageBytes, "Largest message a relay peer may send");
    Limit(app, "--max-rate", m_relay.server.messagesPerSecond, "Messages per second per relay peer");

    Limit(app, "--max-rooms-per-region", m_relay.server.maxRoomsPerRegion, "Rooms per region");
    Limit(app, "--max-rooms-per-account", m_relay.server.maxRoomsPerAccount, "Open rooms one account has made");
    Limit(app, "--max-players-per-room", m_relay.server.maxPlayersPerRoom, "Players per room");
    Limit(app, "--max-cached-items-per-room", m_relay.server.maxCachedItemsPerRoom,
          "Events, kept calls and instantiations a room keeps for joiners");
    Limit(app, "--max-cached-bytes-per-room", m_relay.server.maxCachedBytesPerRoom,
          "The same, in bytes held in memory");
    Limit(app, "--max-cached-items-per-player", m_relay.server.maxCachedItemsPerPlayer,
          "One player's share of a room's kept items");
    Limit(app, "--max-cached-bytes-per-player", m_relay.server.maxCachedBytesPerPlayer,
          "One player's share of a room's kept bytes");
    Limit(app, "--max-property-bytes", m_relay.server.maxPropertyBytes,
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
    relay::ServerSettings& server = m_relay.server;
    // Regions already in the settings are dropped, so the option alone decides the list and a
    // second call does not double it.
    server.regions.clear();
    // Spaces around a code and empty entries are dropped: "eu, ,us" gives eu and us. The order is
    // kept because the first region is the default.
    for (const std::string& code : CLI::detail::split(m_regions, ',')) {
        const std::string trimmed = CLI::detail::trim_copy(code);
        if (!trimmed.empty()) {
            server.regions.push_back(trimmed);
        }
    }
    if (server.regions.empty()) {
        return "--regions names no region";
    }
    if (server.maxPeers > relay::kMaxPeersPerHost) {
        return "--max-peers " + std::to_string(server.maxPeers) + " is more than one ENet host holds (" +
               std::to_string(relay::kMaxPeersPerHost) +
               "); for more players run more --relay-threads (each holds --max-peers) or more processes";
    }
    // The hosts take consecutive ports: from 65533, three hosts end at 65535 and pass, while a
    // fourth would need 65536. Port 0 skips the check because the system then picks the port.
    if (m_relay.port != 0 && m_relay.port + m_relay.hosts - 1 > UINT16_MAX) {
        return "--port and --relay-threads ask for ports past 65535";
    }
    // Equality is refused too: with 100 channels in the table, 99 is the highest accepted value,
    // which leaves one that a single user cannot take.
    if (m_chat.maxOpenedChannelsPerUser >= m_chat.maxChannels) {
        return "--chat-max-opened-channels must stay below --chat-max-channels, or one user fills the table";
    }
    relay::EnetSettings& enet = m_relay.enet;
    // Unfinished connections count towards the address's total, so a higher pending limit could
    // never be reached.
    if (enet.maxPendingPerAddress > enet.maxConnectionsPerAddress) {
        return "--max-pending-per-address cannot pass --max-connections-per-address";
    }
    // Enet() hands these same transport settings to the chat, so --max-message-bytes sets the
    // packet limit there as well.
    enet.maxPeers = server.maxPeers;
    enet.maxPacketBytes = server.maxMessageBytes;
    m_chat.maxPeers = server.maxPeers;
    m_chat.maxSessionsPerAccount = server.maxSessionsPerAccount;
    m_chat.authTimeoutSeconds = server.authTimeoutSeconds;
    return {};
}

}  // namespace fireteam
