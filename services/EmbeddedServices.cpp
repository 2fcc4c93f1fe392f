/*
 * Builds the back end, the relay and the chat server in dependency order and joins the two servers
 * to their clients by an in-process network. Both servers check tickets through one verifier,
 * which asks the back end directly. Nothing here runs by itself: traffic is served and time moves
 * when the owner calls Step.
 */
#include "services/EmbeddedServices.h"

#include <cmath>
#include <stdexcept>

#include "backend/client/InProcessTransport.h"
#include "backend/core/Backend.h"
#include "backend/core/Clock.h"
#include "backend/core/Random.h"
#include "relay/server/RelayServer.h"
#include "services/ServerLogFile.h"
#include "services/SessionVerifier.h"

namespace services {

namespace {
constexpr const char* kRelayAddress = "relay";
constexpr const char* kChatAddress = "chat";
}  // namespace

EmbeddedServicesOptions EmbeddedServicesOptions::ForTests(std::uint64_t seed) {
    EmbeddedServicesOptions o;
    o.seed = seed;
    o.backend.passwordCost = backend::PasswordCost::Minimum();
    return o;
}

EmbeddedServicesOptions EmbeddedServicesOptions::ForProfile(const std::filesystem::path& profileDir) {
    EmbeddedServicesOptions o;
    o.databaseUrl = "sqlite:" + (profileDir / "backend.db").string();
    o.virtualTime = false;
    return o;
}

void EmbeddedServicesOptions::LoadGameCatalogue(const std::filesystem::path& assetsRoot) {
    const std::filesystem::path folder = assetsRoot / "backend";
    backend.catalogue = backend::Catalogue::FromFile((folder / "catalogue.json").string());
    backend.reservedNames = backend::ReservedNames::FromFile((folder / "reserved-names.json").string());
}

EmbeddedServices::EmbeddedServices(EmbeddedServicesOptions options)
    : m_options(std::move(options)), m_network(m_options.seed) {
    if (m_options.regions.empty()) {
        throw std::invalid_argument("the embedded relay needs at least one region");
    }
    // Comes before the back end and the servers are made, so that what they log while starting
    // goes to the file too.
    if (!m_options.logFile.empty()) {
        m_log = std::make_unique<ServerLogFile>(m_options.logFile);
    }
    backend::BackendConfig config;
    config.databaseUrl = m_options.databaseUrl;
    config.settings = m_options.backend;
    if (m_options.virtualTime) {
        m_backendClock = std::make_unique<backend::ManualClock>();
        m_backendRandom = std::make_unique<backend::SeededRandom>(m_options.seed);
        // The config gets bare pointers; this object keeps the clock and the randomness and, by
        // member order, destroys them after the back end.
        config.clock = m_backendClock.get();
        config.random = m_backendRandom.get();
    }
    try {
        m_backend = std::make_unique<backend::Backend>(std::move(config));
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("the embedded back end could not open its database: ") + e.what());
    }
    // Without a worker thread the check runs inside Verify, so a ticket served in a Step is
    // answered in that Step.
    m_verifier = SessionVerifier::InProcess(m_backend->GetService());

    relay::ServerSettings relaySettings = m_options.relay;
    // The regions of the options replace any set in the relay's own settings.
    relaySettings.regions = m_options.regions;
    m_relayTransport = m_network.Listen(kRelayAddress);
    m_chatTransport = m_network.Listen(kChatAddress);
    m_relay = std::make_unique<relay::RelayServer>(relaySettings, *m_relayTransport, *m_verifier, m_network.GetClock());
    m_chat =
        std::make_unique<relay::chat::ChatServer>(m_options.chat, *m_chatTransport, *m_verifier, m_network.GetClock());
}

// Defined here, where the types the header only declares are complete, as the unique_ptr members
// need.
EmbeddedServices::~EmbeddedServices() = default;

void EmbeddedServices::Step(double seconds) {
    m_relay->Service();
    m_chat->Service();
    m_network.Advance(seconds);
    if (m_backendClock && seconds > 0) {
        // The back end's clock takes whole seconds, so fractions are saved up: three steps of 0.4
        // make 1.2, which moves it by 1 and keeps 0.2 for later.
        m_backendLag += seconds;
        const double whole = std::floor(m_backendLag);
        if (whole >= 1) {
            m_backendClock->Advance(static_cast<backend::Timestamp>(whole));
            m_backendLag -= whole;
        }
    }
}

double EmbeddedServices::Now() const {
    return m_network.Now();
}

engine::net::NetworkEndpoints EmbeddedServices::Endpoints(relay::LinkConditions link) {
    engine::net::NetworkEndpoints endpoints;
    endpoints.relay = m_network.Factory(kRelayAddress, link);
    endpoints.chat = m_network.Factory(kChatAddress, link);
    // Calls go to the dispatcher and not through the network, so `link` has no effect on them.
    endpoints.backend = std::make_unique<backend::client::InProcessTransport>(m_backend->GetDispatcher());
    // The clock is lent by address, so the services must outlive the endpoints' use of it.
    endpoints.clock = &m_network.GetClock();
    endpoints.relaySettings.appId = m_options.relay.appId;
    endpoints.chatSettings.appId = m_options.chat.appId;
    return endpoints;
}

}  // namespace services
