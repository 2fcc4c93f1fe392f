// A process killed in the middle of its writes loses nothing it committed and leaves the database whole.
#include <SQLiteCpp/SQLiteCpp.h>

#include <chrono>

#include "TestBackend.h"
#include "WriterProcess.h"

namespace backend::test {
namespace {

class KilledWriterTest : public ::testing::TestWithParam<std::string> {};

TEST_P(KilledWriterTest, CommittedWritesSurviveSigkill) {
    TestDatabase database(GetParam(), true);
    WriterProcess writer(database.Url());
    std::string accountId;
    long lastData = 0, lastCoin = 0;
    const auto readReport = [&] {
        std::string what, value;
        if (!writer.Next(what, value)) {
            return false;
        }
        if (what == "account") {
            accountId = value;
        } else if (what == "data") {
            lastData = std::stol(value);
        } else if (what == "coin") {
            lastCoin = std::stol(value);
        }
        return true;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Kill it at an odd point of its loop, well into its writes.
    while (lastCoin < 40 && std::chrono::steady_clock::now() < deadline && readReport()) {
    }
    ASSERT_TRUE(writer.Kill()) << "the writer stopped by itself before it was killed";
    // The writer may have committed and reported more before the signal landed: read what it said to the end.
    while (readReport()) {
    }
    ASSERT_GE(lastCoin, 40);

    if (GetParam() == "sqlite") {
        SQLite::Database raw(database.File(), SQLite::OPEN_READONLY);
        EXPECT_EQ(raw.execAndGet("PRAGMA integrity_check").getString(), "ok");
        SQLite::Statement orphans(raw, "PRAGMA foreign_key_check");
        EXPECT_FALSE(orphans.executeStep());
    }

    BackendConfig config;
    config.databaseUrl = database.Url();
    config.settings = TestSettings();
    Backend reopened(std::move(config));
    const Caller caller{accountId};
    const TextMap data = Must(reopened.GetService().Players().GetPlayerData(caller, {"", {"last"}}));
    const long stored = std::stol(data.at("last"));
    // What was reported committed is there; at most the one write under way when it died came after.
    EXPECT_GE(stored, lastData);
    EXPECT_LE(stored, lastData + 1);
    const std::int64_t coins = Must(reopened.GetService().Economy().GetInventory(caller)).currencies.at("CO");
    EXPECT_GE(coins, lastCoin);
    EXPECT_LE(coins, lastCoin + 1);
}

INSTANTIATE_TEST_SUITE_P(BACKEND_TEST_INSTANCE, KilledWriterTest, ::testing::Values(std::string(BACKEND_TEST_KIND)));

}  // namespace
}  // namespace backend::test
