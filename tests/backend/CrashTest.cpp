// A process killed in the middle of its writes loses nothing it committed and leaves the database whole.
#include <SQLiteCpp/SQLiteCpp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>

#include "TestBackend.h"

namespace backend::test {
namespace {

class KilledWriterTest : public ::testing::TestWithParam<std::string> {};

TEST_P(KilledWriterTest, CommittedWritesSurviveSigkill) {
    TestDatabase database(GetParam(), true);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(BACKEND_CRASH_WRITER, BACKEND_CRASH_WRITER, database.Url().c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    ASSERT_NE(lines, nullptr);

    std::string accountId;
    long lastData = 0, lastCoin = 0;
    char line[256];
    const auto readLine = [&] {
        if (!std::fgets(line, sizeof line, lines)) {
            return false;
        }
        std::istringstream in(line);
        std::string what;
        in >> what;
        if (what == "account") {
            in >> accountId;
        }
        if (what == "data") {
            in >> lastData;
        }
        if (what == "coin") {
            in >> lastCoin;
        }
        return true;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Kill it at an odd point of its loop, well into its writes.
    while (lastCoin < 40 && std::chrono::steady_clock::now() < deadline && readLine()) {
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // The writer may have committed and reported more before the signal landed: read what it said to the end.
    while (readLine()) {
    }
    std::fclose(lines);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself before it was killed";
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
