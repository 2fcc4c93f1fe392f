#pragma once
// The platform in one process: a relay server and a chat service on an in-process network, and a back end
// whose sessions their ticket checks use. The default run and the test harness share it; client worlds reach
// it through in-process connections (Endpoints) and it serves them when it is stepped:
//
//     services::EmbeddedServices services(services::EmbeddedServicesOptions::ForTests(7));
//     engine::net::Network::Attach(world, services.Endpoints());
//     // each frame, after the worlds' frames:
//     services.Step(dt);
//
// Virtual time (tests): the network's clock, and the back end's clock and randomness, move only with Step and
// the seed, so one seed gives one run. Real time (the default run): Step with each real frame time; the back end
// uses the system clock and the system's randomness and keeps its database in a file.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/core/Settings.h"
#include "engine/net/NetworkEndpoints.h"
#include "relay/chat/ChatServer.h"
#include "relay/server/ServerSettings.h"
#include "relay/transport/InProcessNetwork.h"

namespace backend {
class Backend;
class ManualClock;
class SeededRandom;
}  // namespace backend
namespace relay {
class RelayServer;
}

namespace services {

class ServerLogFile;
class SessionVerifier;

struct EmbeddedServicesOptions {
    // The relay's regions, the first serving connections that name none: those of the menu's region buttons.
    std::vector<std::string> regions = {"eu", "us", "asia"};
    // "sqlite::memory:" or "sqlite:PATH".
    std::string databaseUrl = "sqlite::memory:";
    // The back end's clock and randomness follow Step and the seed (else the system's).
    bool virtualTime = true;
    std::uint64_t seed = 1;
    backend::ServiceSettings backend;
    relay::ServerSettings relay;
    relay::chat::ChatSettings chat;
    // The servers' log lines go to this file while the services run, warnings and errors to the console as well
    // (ServerLogFile.h); empty: to the process's log as they are.
    std::filesystem::path logFile;

    // In memory, on virtual time, with the cheapest password hashing.
    static EmbeddedServicesOptions ForTests(std::uint64_t seed);
    // The default run's: the back end's database is `<profileDir>/backend.db`, on real time.
    static EmbeddedServicesOptions ForProfile(const std::filesystem::path& profileDir);

    // The game's item catalogue and reserved names, from `<assetsRoot>/backend/catalogue.json` and
    // `reserved-names.json`; throws std::runtime_error naming the file that is missing or malformed.
    void LoadGameCatalogue(const std::filesystem::path& assetsRoot);
};

class EmbeddedServices {
public:
    // Opens the back end (throws std::runtime_error with the reason) and starts listening.
    explicit EmbeddedServices(EmbeddedServicesOptions options);
    ~EmbeddedServices();
    EmbeddedServices(const EmbeddedServices&) = delete;
    EmbeddedServices& operator=(const EmbeddedServices&) = delete;

    // Serves what has arrived, then moves the clocks on by `seconds`.
    void Step(double seconds);
    // Seconds of service time so far.
    double Now() const;

    // In-process connections for one client world; `link` adds latency, jitter and loss to its traffic.
    engine::net::NetworkEndpoints Endpoints(relay::LinkConditions link = {});

    backend::Backend& GetBackend() { return *m_backend; }
    const relay::RelayServer& Relay() const { return *m_relay; }
    const relay::chat::ChatServer& Chat() const { return *m_chat; }

private:
    EmbeddedServicesOptions m_options;
    std::unique_ptr<ServerLogFile> m_log;  // the first in, the last out: the servers log until they are gone
    std::unique_ptr<backend::ManualClock> m_backendClock;
    std::unique_ptr<backend::SeededRandom> m_backendRandom;
    std::unique_ptr<backend::Backend> m_backend;
    std::unique_ptr<SessionVerifier> m_verifier;
    relay::InProcessNetwork m_network;
    std::unique_ptr<relay::ServerTransport> m_relayTransport;
    std::unique_ptr<relay::ServerTransport> m_chatTransport;
    std::unique_ptr<relay::RelayServer> m_relay;
    std::unique_ptr<relay::chat::ChatServer> m_chat;
    double m_backendLag = 0;  // seconds not yet passed on to the back end's whole-second clock
};

}  // namespace services
