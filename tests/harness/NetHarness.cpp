/*
 * Runs client worlds against back-end, relay and chat services embedded in the same process.
 * Worlds step first and the services after them, so a request is answered while the harness keeps
 * stepping. The helpers turn such asynchronous calls into blocking ones: they send the request,
 * step until it has an outcome or the time limit passes, and return whether it worked. A world has
 * to come from AddClient, then sign in, then connect, before it can create or join a room.
 */
#include "NetHarness.h"

#include <fmt/format.h>

#include "backend/client/Gateway.h"
#include "relay/chat/ChatClient.h"

namespace harness {

namespace {

// What an asynchronous back-end call came to; shared with its handlers, which may outlive a helper that gave up.
struct Outcome {
    // Set on success and on failure alike, so that waiting ends either way; while it is false, no
    // final answer has come.
    bool done = false;
    bool ok = false;
    std::string error;
};

// Starts from the test defaults. An empty region list keeps the default regions, and the game
// catalogue is loaded only when the assets have a "backend" directory, so the harness also works
// without assets.
services::EmbeddedServicesOptions ServiceOptions(const NetHarnessOptions& options) {
    auto serviceOptions = services::EmbeddedServicesOptions::ForTests(options.seed);
    if (!options.regions.empty()) {
        serviceOptions.regions = options.regions;
    }
    if (std::filesystem::is_directory(options.assetsRoot / "backend")) {
        serviceOptions.LoadGameCatalogue(options.assetsRoot);
    }
    return serviceOptions;
}

}  // namespace

// The base class is initialised first and reads the frame time before the options are moved from;
// the services are then built from the member, not from the emptied parameter.
NetHarness::NetHarness(NetHarnessOptions options)
    : Harness(options.frameTime),
      m_options(std::move(options)),
      m_services(std::make_unique<services::EmbeddedServices>(ServiceOptions(m_options))) {}

NetHarness::~NetHarness() {
    // The worlds' connections lead into the services: they go first.
    DestroyWorlds();
}

engine::World& NetHarness::AddClient(const std::string& name) {
    // Gives each client its own seed, derived from the harness seed: seed 7 and a client count of
    // 2 make 7002. SignIn uses this number as the device's identity, so clients differ from each
    // other but stay the same from run to run.
    const std::uint64_t seed = m_options.seed * 1000 + static_cast<std::uint64_t>(++m_clients);
    engine::World& world = AddWorld({name, seed, m_options.assetsRoot, {}});
    engine::net::Network::Attach(world, m_services->Endpoints(m_options.link));
    return world;
}

// Throws for a world that has no network attached, so a mix-up in a test stops at once with the
// world's name.
engine::net::Network& NetHarness::Net(engine::World& world) {
    engine::net::Network* network = engine::net::Network::Of(world);
    if (!network) {
        throw std::logic_error("world '" + world.Options().name + "' is not a client of this harness");
    }
    return *network;
}

void NetHarness::AfterFrame() {
    m_services->Step(FrameTime());
}

// Signs in and, if the account has another display name, sets the wanted one with a second
// request. Returns false after an error or when the time limit passes, with a note in the trace.
bool NetHarness::SignIn(engine::World& world, const std::string& displayName) {
    backend::client::Gateway& gateway = Net(world).Backend();
    // The world's own device, the same on every run of one seed.
    const std::string& name = world.Options().name;
    const std::uint64_t id = world.Options().seed;
    backend::DeviceSignInRequest request{fmt::format("harness-device-{}", id),
                                         fmt::format("harness-secret-{:016x}", id * 0x9E3779B97F4A7C15ull),
                                         true,
                                         {}};
    // The handlers hold shared ownership, so an answer that arrives after this method has returned
    // still writes to valid memory.
    auto outcome = std::make_shared<Outcome>();
    auto fail = [outcome](const backend::Error& e) {
        outcome->done = true;
        outcome->error = e.message;
    };
    gateway.SignInWithDevice(
        request,
        [&gateway, outcome, fail, displayName](const backend::SignInResult& result) {
            if (result.displayName == displayName) {
                outcome->done = outcome->ok = true;
                return;
            }
            // The outcome is left undone here, so the wait below goes on until the name request is
            // answered too.
            gateway.SetDisplayName(
                {displayName}, [outcome](const backend::DisplayNameRequest&) { outcome->done = outcome->ok = true; },
                fail);
        },
        fail);
    RunUntil([&] { return outcome->done; }, kHelperSeconds);
    if (!outcome->ok) {
        Note(fmt::format("{} not signed in as {}: {}", name, displayName,
                         outcome->done ? outcome->error : std::string("no answer")));
    }
    return outcome->ok;
}

// Needs the ticket that a sign-in leaves in the gateway. Chat is asked to connect only after the
// relay has accepted its request, and success then needs both to be up.
bool NetHarness::Connect(engine::World& world, bool chat) {
    engine::net::Network& network = Net(world);
    const std::string ticket = network.Backend().Ticket();
    if (ticket.empty() || !network.Relay().Connect(ticket) || (chat && !network.Chat().Connect(ticket))) {
        Note(world.Options().name + " cannot connect: not signed in, or connected already");
        return false;
    }
    auto connected = [&] { return network.Relay().IsConnectedAndReady() && (!chat || network.Chat().IsConnected()); };
    // Ends the wait as soon as a connection is dropped, instead of stepping on to the time limit.
    auto ended = [&] {
        return network.Relay().State() == relay::ClientState::Disconnected ||
               (chat && network.Chat().State() == relay::chat::ChatState::Disconnected);
    };
    RunUntil([&] { return connected() || ended(); }, kHelperSeconds);
    if (!connected()) {
        Note(fmt::format("{} not connected: {}", world.Options().name, network.Relay().LastErrorMessage()));
    }
    return connected();
}

bool NetHarness::SignInAndConnect(engine::World& world, const std::string& displayName, bool chat) {
    return SignIn(world, displayName) && Connect(world, chat);
}

// A true result from the client only means that the request was accepted. The wait runs until the
// client leaves the Joining state, which can also happen on a refusal, so the answer is taken from
// InRoom.
bool NetHarness::CreateRoom(engine::World& world, const std::string& room, const relay::RoomOptions& options) {
    relay::RelayClient& client = Net(world).Relay();
    if (!client.CreateRoom(room, options)) {
        Note(world.Options().name + " cannot create a room: not connected and ready");
        return false;
    }
    RunUntil([&] { return client.State() != relay::ClientState::Joining; }, kHelperSeconds);
    return client.InRoom();
}

// Works like CreateRoom. A request that could not be sent leaves a note, while a refused join or a
// passed time limit just returns false.
bool NetHarness::JoinRoom(engine::World& world, const std::string& room) {
    relay::RelayClient& client = Net(world).Relay();
    if (!client.JoinRoom(room)) {
        Note(world.Options().name + " cannot join a room: not connected and ready");
        return false;
    }
    RunUntil([&] { return client.State() != relay::ClientState::Joining; }, kHelperSeconds);
    return client.InRoom();
}

}  // namespace harness
