// Read-only transactions beside writing ones: a read sees every commit that ended before it began, never waits
// for an open write and never writes. On disk, where SQLite reads on connections of their own.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "DatabaseSuite.h"

namespace backend::test {
namespace {

class ReadTransactionTest : public ::testing::TestWithParam<std::string> {
protected:
    storage::Database& Db() { return b.backend->GetDatabase(); }

    static std::optional<std::string> TitleData(storage::Transaction& tx, const std::string& key) {
        const auto rows = tx.Query("SELECT data_value FROM title_data WHERE data_key = ?", {key});
        return rows.empty() ? std::nullopt : std::optional<std::string>(rows.front().Text(0));
    }

    std::optional<std::string> ReadTitleData(const std::string& key) {
        std::optional<std::string> value;
        Db().Read([&](storage::Transaction& tx) { value = TitleData(tx, key); });
        return value;
    }

    TestBackend b{GetParam(), true};
};

TEST_P(ReadTransactionTest, AReadSeesEveryWriteCommittedBeforeIt) {
    const SignInResult alice = b.Register("Alice");
    const Caller caller = TestBackend::CallerOf(alice);
    constexpr int kWrites = 150;
    std::atomic<int> committed{0};
    std::atomic<bool> writing{true};
    std::thread writer([&] {
        for (int n = 1; n <= kWrites; ++n) {
            if (!b.S().Players().UpdatePlayerData(caller, {"", {{"n", std::to_string(n)}}, {}})) {
                break;
            }
            committed = n;
        }
        writing = false;
    });
    // Readers on threads of their own, each through the ticket check and the read, as the HTTP door runs them.
    std::atomic<int> reads{0}, stale{0}, failed{0};
    std::vector<std::thread> readers;
    readers.reserve(4);
    for (int r = 0; r < 4; ++r) {
        readers.emplace_back([&] {
            int last = 0;
            while (writing) {
                const int before = committed;
                const auto session = b.S().Accounts().Authenticate(alice.sessionTicket);
                const auto data = session ? b.S().Players().GetPlayerData(session.Value(), {"", {"n"}})
                                          : Result<TextMap>(session.GetError());
                if (!data) {
                    ++failed;
                    continue;
                }
                const auto it = data.Value().find("n");
                const int seen = it == data.Value().end() ? 0 : std::stoi(it->second);
                if (seen < before || seen < last) {
                    ++stale;
                }
                last = seen;
                ++reads;
            }
        });
    }
    writer.join();
    for (auto& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(committed, kWrites);
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(failed, 0);
    EXPECT_GT(reads, 0);

    // A session ended by a write is refused by the very next check.
    Must(b.S().Operator().Ban(alice.accountId, "test", 0));
    EXPECT_TRUE(FailsWith(b.S().Accounts().CheckSession(alice.sessionTicket), ErrorCode::NotSignedIn));
}

TEST_P(ReadTransactionTest, ReadsRunWhileAWriteIsOpen) {
    std::mutex mutex;
    std::condition_variable changed;
    bool writeOpen = false, readDone = false, committed = false;
    std::thread writer([&] {
        Db().Transact([&](storage::Transaction& tx) {
            tx.Execute("INSERT INTO title_data (data_key, data_value) VALUES (?, ?)",
                       {std::string("Pending"), std::string("1")});
            std::unique_lock lock(mutex);
            writeOpen = true;
            changed.notify_all();
            // A read that waited for this write would finish only after it: commit anyway after a while,
            // so that such a fault fails the checks below instead of hanging.
            changed.wait_for(lock, std::chrono::seconds(10), [&] { return readDone; });
        });
        std::lock_guard lock(mutex);
        committed = true;
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return writeOpen; });
    }
    const std::optional<std::string> during = ReadTitleData("Pending");
    bool committedBeforeRead = false;
    {
        std::lock_guard lock(mutex);
        committedBeforeRead = committed;
        readDone = true;
    }
    changed.notify_all();
    writer.join();
    EXPECT_FALSE(committedBeforeRead) << "the read waited for the open write";
    EXPECT_EQ(during, std::nullopt) << "the read saw an uncommitted write";
    EXPECT_EQ(ReadTitleData("Pending"), std::string("1"));
}

TEST_P(ReadTransactionTest, AReadOnlyTransactionCannotWrite) {
    // In memory too, where SQLite reads on the writer's own connection.
    for (const bool onDisk : {false, true}) {
        TestBackend t{GetParam(), onDisk};
        storage::Database& db = t.backend->GetDatabase();
        EXPECT_THROW(db.Read([](storage::Transaction& tx) {
            tx.Execute("INSERT INTO title_data (data_key, data_value) VALUES (?, ?)",
                       {std::string("Sneaky"), std::string("1")});
        }),
                     storage::StorageError)
            << (onDisk ? "on disk" : "in memory");
        // The refusal ends with that transaction: the next one writes.
        db.Transact([](storage::Transaction& tx) {
            tx.Execute("INSERT INTO title_data (data_key, data_value) VALUES (?, ?)",
                       {std::string("Honest"), std::string("1")});
        });
        std::optional<std::string> sneaky, honest;
        db.Read([&](storage::Transaction& tx) {
            sneaky = TitleData(tx, "Sneaky");
            honest = TitleData(tx, "Honest");
        });
        EXPECT_EQ(sneaky, std::nullopt);
        EXPECT_EQ(honest, std::string("1"));
    }
}

TEST_P(ReadTransactionTest, AStatementThatFailedRunsAgain) {
    const auto insert = [&](const std::string& key) {
        Db().Transact([&](storage::Transaction& tx) {
            tx.Execute("INSERT INTO title_data (data_key, data_value) VALUES (?, ?)", {key, std::string("v")});
        });
    };
    insert("Once");
    EXPECT_THROW(insert("Once"), storage::UniqueViolation);
    // The same statement, with other values, is not answered with the last one's failure.
    EXPECT_NO_THROW(insert("Twice"));
    EXPECT_EQ(ReadTitleData("Twice"), std::string("v"));
}

BACKEND_DATABASE_SUITE(ReadTransactionTest);

}  // namespace
}  // namespace backend::test
