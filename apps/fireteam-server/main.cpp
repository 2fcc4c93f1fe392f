// fireteam-server: the back end (its HTTP door when asked for), the relay and the chat service over UDP, until
// SIGTERM or SIGINT; or one of the back end's admin commands.
//
// Services are started in the order they are added to the host and stopped in reverse: the back end first, so
// that the relay and the chat can check tickets against its sessions from their first login.
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/fireteam-server/HostedService.h"
#include "apps/fireteam-server/RelayCli.h"
#include "apps/fireteam-server/UdpServices.h"
#include "backend/cli/BackendCli.h"
#include "backend/core/Backend.h"
#include "services/Address.h"
#include "services/SessionVerifier.h"

namespace {

// The back end's HTTP door as a service of the host.
class BackendHttpService final : public fireteam::HostedService {
public:
    explicit BackendHttpService(backend::cli::BackendCli& cli) : m_cli(cli) {}
    std::string Name() const override { return "back end"; }
    void Start() override { m_cli.StartHttp(); }
    void Stop() override { m_cli.StopHttp(); }

private:
    backend::cli::BackendCli& m_cli;
};

int WaitForStopSignal(sigset_t& signals) {
    int received = 0;
    sigwait(&signals, &received);
    return received;
}

int Run(int argc, char** argv) {
    CLI::App app{"Fireteam server: back end, relay and chat service"};
    backend::cli::BackendCli backendCli(app);
    fireteam::RelayCli relayCli(app);
    std::string ticketTable;
    std::string backendUrl;
    std::string logLevel = "info";

    auto* tableOption = app.add_option("--ticket-table", ticketTable,
                                       "JSON file {\"ticket\": \"display name\"} of accepted tickets, in place of the "
                                       "back end's sessions (for tests)");
    app.add_option("--backend-url", backendUrl,
                   "check tickets against the sessions of a back end elsewhere (http://host:port) instead of the "
                   "one of --db")
        ->excludes(tableOption);
    app.add_option("--log-level", logLevel, "trace, debug, info, warn, error, critical or off")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    if (backendCli.AdminRequested()) {
        return backendCli.RunAdmin(std::cout, std::cerr);
    }

    const spdlog::level::level_enum level = spdlog::level::from_str(logLevel);
    if (level == spdlog::level::off && logLevel != "off") {
        std::fprintf(stderr, "fireteam-server: unknown log level '%s'\n", logLevel.c_str());
        return 2;
    }
    spdlog::set_level(level);

    if (const std::string error = relayCli.Finish(); !error.empty()) {
        std::fprintf(stderr, "fireteam-server: %s\n", error.c_str());
        return 2;
    }

    // Who checks tickets: a table (tests), a back end elsewhere, or the back end of this program.
    std::unique_ptr<relay::TicketVerifier> verifier;
    try {
        if (!ticketTable.empty()) {
            verifier = std::make_unique<relay::TableTicketVerifier>(relay::TableTicketVerifier::LoadFile(ticketTable));
        } else if (!backendUrl.empty()) {
            if (backendCli.HttpRequested()) {
                std::fprintf(stderr, "fireteam-server: --backend-url and --http-port exclude each other\n");
                return 2;
            }
            std::string error;
            const auto address = services::ParseHttpUrl(backendUrl, error);
            if (!address) {
                std::fprintf(stderr, "fireteam-server: --backend-url: %s\n", error.c_str());
                return 2;
            }
            backend::client::HttpTransportSettings http;
            http.host = address->host;
            http.port = address->port;
            verifier = services::SessionVerifier::OverHttp(http);
        } else {
            verifier = services::SessionVerifier::InProcess(backendCli.Open().GetService(), true);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fireteam-server: %s\n", e.what());
        return 2;
    }

    // Stop signals are taken by sigwait below, never by a handler in the middle of a service's work; the mask
    // is set before any service thread exists, so every thread inherits it.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    fireteam::ServiceHost host;
    if (backendCli.HttpRequested()) {
        host.Add(std::make_unique<BackendHttpService>(backendCli));
    }
    auto relayService = std::make_unique<fireteam::RelayService>("relay", relayCli.Relay(), *verifier);
    auto chatService = std::make_unique<fireteam::ChatService>("chat", relayCli.ChatPort(), relayCli.Chat(),
                                                               relayCli.Enet(), *verifier);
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
    // One line for people and scripts per service: where to connect.
    if (backendCli.HttpRequested()) {
        std::printf("fireteam-server: back end on http/%d\n", backendCli.HttpPort());
    }
    const std::vector<uint16_t> relayPorts = relayRef.Ports();
    std::printf("fireteam-server: relay on udp/%u, chat on udp/%u, regions %s\n", relayPorts.front(), chatRef.Port(),
                relayCli.RegionList().c_str());
    if (relayPorts.size() > 1) {
        std::string more;
        for (size_t i = 1; i < relayPorts.size(); ++i) {
            more += (i > 1 ? ", udp/" : "udp/") + std::to_string(relayPorts[i]);
        }
        std::printf("fireteam-server: relay threads on %s as well\n", more.c_str());
    }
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
