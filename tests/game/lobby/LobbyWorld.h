#pragma once
// A client world on the embedded services (relay, chat and a back end in memory, on virtual time) with a
// signed-in player: the lobby's services reach the back end through the world's network as in a game.
#include <gtest/gtest.h>

#include <string>

#include "backend/client/Gateway.h"
#include "backend/core/Backend.h"
#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "game/lobby/DBManager.h"
#include "services/EmbeddedServices.h"
#include "tests/engine/TempDir.h"

namespace lobbytest {

// Ids the tests buy: a weapon, an operator for gold or for credits, and a consumable booster.
inline constexpr const char* kTestCatalogue = R"({"currencies": ["CO", "GO"], "items": [
  {"productId": "AK47", "title": "AK47", "icon": "Icon_AK47", "creditPrice": 4000, "goldPrice": 0},
  {"productId": "op_ghost", "title": "Ghost", "icon": "Icon_Ghost", "creditPrice": 0, "goldPrice": 300},
  {"productId": "op_ghost_Credit", "title": "Ghost", "icon": "Icon_Ghost", "creditPrice": 12000, "goldPrice": 0},
  {"productId": "xp_booster", "title": "XP Booster", "icon": "Icon_Booster", "creditPrice": 1500,
   "goldPrice": 20, "consumable": true}]})";

// The embedded services of a test: seeded, with the test catalogue.
services::EmbeddedServicesOptions TestServices();

class LobbyWorld : public ::testing::Test {
protected:
    LobbyWorld();

    // One frame of the world, then of the services.
    void Frame();
    // Frames until the gateway has no reply left to run (each may send more).
    void Settle();
    // Registers and signs in `name`; the gateway keeps the session.
    std::string SignUp(const std::string& name);
    backend::Service& Service() { return services.GetBackend().GetService(); }
    // Changes the back end's balance directly, as the operator would.
    void AdjustServerBalance(const char* currency, std::int64_t delta);
    std::int64_t ServerBalance(const char* currency);
    // The signed-in player's data and statistics on the back end.
    std::string ServerData(const std::string& key);
    std::int32_t ServerStatistic(const std::string& name);

    // A database on a new object, set up once the catalogue has arrived.
    game::DBManager& StartDatabase(bool memoryOnly = false, bool encipher = false);

    services::EmbeddedServices services{TestServices()};
    enginetest::TempDir profile;
    engine::World world;
    engine::World::Scope scope{world};
    engine::net::Network& network;
    backend::client::Gateway& gateway;
    std::string accountId;
};

// The world's log lines at a level, one per line, for failure messages.
std::string LinesOf(engine::World& world, engine::LogLevel level);

}  // namespace lobbytest
