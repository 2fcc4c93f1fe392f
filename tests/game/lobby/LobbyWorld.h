#pragma once
// A client world on an embedded back end (in memory, on a manual clock) with a signed-in player: the lobby's
// services reach the back end through the world's gateway as in a game.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/client/Gateway.h"
#include "backend/core/Backend.h"
#include "engine/core/World.h"
#include "game/lobby/DBManager.h"
#include "tests/engine/TempDir.h"

namespace lobbytest {

// Ids the database tests use: weapons and an operator bought for credits or gold, and a consumable booster.
inline constexpr const char* kTestCatalogue = R"({"currencies": ["CO", "GO"], "items": [
  {"productId": "AK47", "title": "AK47", "icon": "Icon_AK47", "creditPrice": 4000, "goldPrice": 0},
  {"productId": "op_ghost", "title": "Ghost", "icon": "Icon_Ghost", "creditPrice": 0, "goldPrice": 300},
  {"productId": "op_ghost_Credit", "title": "Ghost", "icon": "Icon_Ghost", "creditPrice": 12000, "goldPrice": 0},
  {"productId": "xp_booster", "title": "XP Booster", "icon": "Icon_Booster", "creditPrice": 1500,
   "goldPrice": 20, "consumable": true}]})";

backend::BackendConfig EmbeddedConfig(const backend::Clock& clock, backend::RandomSource& random);

class LobbyWorld : public ::testing::Test {
protected:
    LobbyWorld();
    ~LobbyWorld() override;

    // Runs the gateway's replies until none is left (each round may send more).
    void Settle();
    // Registers and signs in `name`; the gateway keeps the session.
    std::string SignUp(const std::string& name);
    // Adds the back end's balance change directly, as the operator would.
    void AdjustServerBalance(const char* currency, std::int64_t delta);
    std::int64_t ServerBalance(const char* currency);
    // The signed-in player's data on the back end.
    std::string ServerData(const std::string& key);
    std::int32_t ServerStatistic(const std::string& name);

    // A database on a new object, set up once the catalogue has arrived.
    game::DBManager& StartDatabase(bool memoryOnly = false, bool encipher = false);
    // Replies and a frame, until the database is set up.
    void Frame();

    backend::ManualClock clock;
    backend::SeededRandom random{7};
    std::unique_ptr<backend::Backend> embedded;
    backend::client::Gateway gateway;
    enginetest::TempDir profile;
    engine::World world;
    engine::World::Scope scope{world};
    std::string accountId;
};

// The world's log lines at a level, one per line, for failure messages.
std::string LinesOf(engine::World& world, engine::LogLevel level);

}  // namespace lobbytest
