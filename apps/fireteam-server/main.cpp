// fireteam-server: the relay and the chat service over UDP, until SIGTERM or SIGINT.
//
// Services are started in the order they are added to the host and stopped in reverse. Another service (the
// back end) joins by adding its options next to the others and one host.Add(...) line in the order it needs.
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <memory>

#include "apps/fireteam-server/HostedService.h"
#include "apps/fireteam-server/UdpServices.h"

namespace {

// Without a ticket table (and until the back end's session check is plugged in) nobody gets in.
class RefuseAllVerifier final : public relay::TicketVerifier {
public:
    void Verify(const std::string&, std::function<void(relay::VerifyResult)> done) override {
        done(relay::VerifyResult{false, {}, relay::ErrorCode::VerifierUnavailable, "No ticket verifier configured."});
    }
};

int WaitForStopSignal(sigset_t& signals) {
    int received = 0;
    sigwait(&signals, &received);
    return received;
}

int Run(int argc, char** argv) {
    CLI::App app{"Fireteam server: relay and chat service over UDP"};
    relay::ServerSettings relaySettings;
    relay::chat::ChatSettings chatSettings;
    relay::EnetSettings enet;
    uint16_t relayPort = 5055, chatPort = 5056;
    std::string regions = "eu,us,asia";
    std::string ticketTable;
    std::string logLevel = "info";

    app.add_option("--port", relayPort, "UDP port of the relay (0: any free port)")->capture_default_str();
    app.add_option("--chat-port", chatPort, "UDP port of the chat service (0: any free port)")->capture_default_str();
    app.add_option("--regions", regions, "Region codes the relay serves, comma-separated; the first is the default")
        ->capture_default_str();
    app.add_option("--app-id", relaySettings.appId, "Application id relay clients must send")->capture_default_str();
    app.add_option("--chat-app-id", chatSettings.appId, "Application id chat clients must send")->capture_default_str();
    app.add_option("--ticket-table", ticketTable,
                   "JSON file {\"ticket\": \"display name\"} of accepted tickets (without it every login is refused)");
    app.add_option("--max-peers", relaySettings.maxPeers, "Connections the relay accepts")->capture_default_str();
    app.add_option("--max-message-bytes", relaySettings.maxMessageBytes, "Largest message a peer may send")
        ->capture_default_str();
    app.add_option("--max-rate", relaySettings.messagesPerSecond, "Messages per second per peer")
        ->capture_default_str();
    app.add_option("--max-rooms-per-region", relaySettings.maxRoomsPerRegion, "Rooms per region")
        ->capture_default_str();
    app.add_option("--max-players-per-room", relaySettings.maxPlayersPerRoom, "Players per room")
        ->capture_default_str();
    app.add_option("--auth-timeout", relaySettings.authTimeoutSeconds, "Seconds a peer has to authenticate")
        ->capture_default_str();
    app.add_option("--log-level", logLevel, "trace, debug, info, warn, error, critical or off")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    const spdlog::level::level_enum level = spdlog::level::from_str(logLevel);
    if (level == spdlog::level::off && logLevel != "off") {
        std::fprintf(stderr, "fireteam-server: unknown log level '%s'\n", logLevel.c_str());
        return 2;
    }
    spdlog::set_level(level);

    relaySettings.regions.clear();
    for (const std::string& code : CLI::detail::split(regions, ',')) {
        if (!code.empty()) {
            relaySettings.regions.push_back(CLI::detail::trim_copy(code));
        }
    }
    if (relaySettings.regions.empty()) {
        std::fprintf(stderr, "fireteam-server: --regions names no region\n");
        return 2;
    }
    enet.maxPeers = relaySettings.maxPeers;
    enet.maxPacketBytes = relaySettings.maxMessageBytes;
    chatSettings.maxPeers = relaySettings.maxPeers;
    chatSettings.authTimeoutSeconds = relaySettings.authTimeoutSeconds;

    std::unique_ptr<relay::TicketVerifier> verifier;
    if (ticketTable.empty()) {
        spdlog::warn("no --ticket-table: every login is refused");
        verifier = std::make_unique<RefuseAllVerifier>();
    } else {
        try {
            verifier = std::make_unique<relay::TableTicketVerifier>(relay::TableTicketVerifier::LoadFile(ticketTable));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "fireteam-server: %s\n", e.what());
            return 2;
        }
    }

    // Stop signals are taken by sigwait below, never by a handler in the middle of a service's work; the mask
    // is set before any service thread exists, so every thread inherits it.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    fireteam::ServiceHost host;
    auto relayService = std::make_unique<fireteam::RelayService>("relay", relayPort, relaySettings, enet, *verifier);
    auto chatService = std::make_unique<fireteam::ChatService>("chat", chatPort, chatSettings, enet, *verifier);
    fireteam::RelayService& relayRef = *relayService;
    fireteam::ChatService& chatRef = *chatService;
    host.Add(std::move(relayService));
    host.Add(std::move(chatService));
    try {
        host.StartAll();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fireteam-server: %s\n", e.what());
        return 1;
    }
    // One line for people and scripts: where to connect.
    std::printf("fireteam-server: relay on udp/%u, chat on udp/%u, regions %s\n", relayRef.Port(), chatRef.Port(),
                regions.c_str());
    std::fflush(stdout);

    const int signal = WaitForStopSignal(stopSignals);
    spdlog::info("signal {}: stopping", signal);
    host.StopAll();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fireteam-server: %s\n", e.what());
        return 1;
    }
}
