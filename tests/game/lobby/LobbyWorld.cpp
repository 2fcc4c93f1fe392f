#include "LobbyWorld.h"

#include "GameTestWorld.h"
#include "backend/client/CatalogueService.h"
#include "backend/client/InProcessTransport.h"
#include "game/lobby/WorldConnections.h"

namespace lobbytest {

namespace {
engine::WorldOptions ClientWorld(const std::filesystem::path& profile) {
    engine::WorldOptions options = gametest::QuietWorld();
    options.profileDir = profile;
    return options;
}
}  // namespace

backend::BackendConfig EmbeddedConfig(const backend::Clock& clock, backend::RandomSource& random) {
    backend::BackendConfig config;
    config.databaseUrl = "sqlite::memory:";
    config.settings.passwordCost = backend::PasswordCost::Minimum();
    config.settings.catalogue = backend::Catalogue::FromJsonText(kTestCatalogue);
    config.clock = &clock;
    config.random = &random;
    return config;
}

LobbyWorld::LobbyWorld()
    : embedded(std::make_unique<backend::Backend>(EmbeddedConfig(clock, random))),
      gateway(std::make_unique<backend::client::InProcessTransport>(embedded->GetDispatcher())),
      world(ClientWorld(profile.Path())) {
    game::AttachGateway(world, &gateway);
}

LobbyWorld::~LobbyWorld() {
    game::AttachGateway(world, nullptr);
}

void LobbyWorld::Settle() {
    for (int i = 0; i < 20 && gateway.Pending() > 0; ++i) {
        gateway.Poll();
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
    ASSERT_TRUE(embedded->GetService().Economy().AdjustCurrency(accountId, currency, delta));
}

std::int64_t LobbyWorld::ServerBalance(const char* currency) {
    auto inventory = embedded->GetService().Economy().GetInventory(backend::Caller{accountId});
    EXPECT_TRUE(inventory);
    return inventory ? inventory.Value().currencies[currency] : -1;
}

std::string LobbyWorld::ServerData(const std::string& key) {
    auto data = embedded->GetService().Players().GetPlayerData(backend::Caller{accountId}, {"", {key}});
    EXPECT_TRUE(data);
    if (!data) {
        return {};
    }
    const auto it = data.Value().find(key);
    return it == data.Value().end() ? "<absent>" : it->second;
}

std::int32_t LobbyWorld::ServerStatistic(const std::string& name) {
    auto profileResult = embedded->GetService().Accounts().GetProfile(backend::Caller{accountId}, {accountId});
    EXPECT_TRUE(profileResult);
    if (!profileResult) {
        return -1;
    }
    const auto it = profileResult.Value().statistics.find(name);
    return it == profileResult.Value().statistics.end() ? -1 : it->second;
}

game::DBManager& LobbyWorld::StartDatabase(bool memoryOnly, bool encipher) {
    engine::GameObject& holder = world.CreateGameObject("Database");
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

void LobbyWorld::Frame() {
    world.Step(1.0 / 60);
    Settle();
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
