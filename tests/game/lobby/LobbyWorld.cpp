/*
 * Builds a game client and its back end in one process and steps both by hand, so a test decides
 * when time passes. A test signs up first, which stores the account id that the balance change and
 * the server-side readers then use. Requests from the client go through the gateway and are
 * answered while frames run; the Server methods skip that path and ask the back end directly,
 * without a frame.
 */
#include "LobbyWorld.h"

#include "GameTestWorld.h"

namespace lobbytest {

namespace {
constexpr double kFrame = 1.0 / 60;

engine::WorldOptions ClientWorld(const std::filesystem::path& profile) {
    engine::WorldOptions options = gametest::QuietWorld();
    options.profileDir = profile;
    return options;
}
}  // namespace

services::EmbeddedServicesOptions TestServices() {
    services::EmbeddedServicesOptions options = services::EmbeddedServicesOptions::ForTests(7);
    options.backend.catalogue = backend::Catalogue::FromJsonText(kTestCatalogue);
    return options;
}

// The member order in the class matters here: the services and the profile directory come before
// the world, which takes the profile's path, and the network needs both the world and the
// services' endpoints.
LobbyWorld::LobbyWorld()
    : world(ClientWorld(profile.Path())),
      network(engine::net::Network::Attach(world, services.Endpoints())),
      gateway(network.Backend()) {}

void LobbyWorld::Frame() {
    world.Step(kFrame);
    services.Step(kFrame);
}

void LobbyWorld::Settle() {
    // At most 30 frames, half a second of stepped time, so a request that gets no answer fails
    // below instead of hanging the test.
    for (int i = 0; i < 30 && gateway.Pending() > 0; ++i) {
        Frame();
    }
    ASSERT_EQ(gateway.Pending(), 0u) << "replies still pending";
}

std::string LobbyWorld::SignUp(const std::string& name) {
    gateway.RegisterWithEmail({name + "@example.com", name, "password-" + name, ""}, {},
                              [](const backend::Error& e) { ADD_FAILURE() << e.message; });
    Settle();
    accountId = gateway.AccountId();
    return accountId;
}

void LobbyWorld::AdjustServerBalance(const char* currency, std::int64_t delta) {
    ASSERT_TRUE(Service().Economy().AdjustCurrency(accountId, currency, delta));
}

std::int64_t LobbyWorld::ServerBalance(const char* currency) {
    auto inventory = Service().Economy().GetInventory(backend::Caller{accountId});
    EXPECT_TRUE(inventory);
    return inventory ? inventory.Value().currencies[currency] : -1;
}

std::string LobbyWorld::ServerData(const std::string& key) {
    auto data = Service().Players().GetPlayerData(backend::Caller{accountId}, {"", {key}});
    EXPECT_TRUE(data);
    if (!data) {
        return {};
    }
    const auto it = data.Value().find(key);
    // A missing key gives a marker, so it can be told from a stored empty value.
    return it == data.Value().end() ? "<absent>" : it->second;
}

std::int32_t LobbyWorld::ServerStatistic(const std::string& name) {
    auto profileResult = Service().Accounts().GetProfile(backend::Caller{accountId}, {accountId});
    EXPECT_TRUE(profileResult);
    if (!profileResult) {
        return -1;
    }
    const auto it = profileResult.Value().statistics.find(name);
    return it == profileResult.Value().statistics.end() ? -1 : it->second;
}

game::DBManager& LobbyWorld::StartDatabase(bool memoryOnly, bool encipher) {
    engine::GameObject& holder = world.CreateGameObject("Database");
    // The object stays inactive until both flags are set, so the component does not start with its
    // default values.
    holder.SetActive(false);
    auto& db = holder.AddComponent<game::DBManager>();
    db.m_MemoryOnly = memoryOnly;
    db.m_Encipher = encipher;
    holder.SetActive(true);
    for (int i = 0; i < 10 && !game::DBManager::GetInstance(); ++i) {
        Frame();
    }
    EXPECT_EQ(game::DBManager::GetInstance(), &db) << "the database is set up";
    return db;
}

std::string LinesOf(engine::World& world, engine::LogLevel level) {
    std::string out;
    for (const engine::LogLine& line : world.Log().Lines()) {
        if (line.level == level) {
            out += line.text + "\n";
        }
    }
    return out;
}

}  // namespace lobbytest
