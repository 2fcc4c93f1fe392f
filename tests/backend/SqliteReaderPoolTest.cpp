// SQLite's pool of read-only connections: readers side by side, more readers than connections, a file another
// process writes, and every connection closed when the database goes.
#include <dirent.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "TestBackend.h"
#include "WriterProcess.h"
#include "backend/storage/SqliteDatabase.h"

namespace backend::test {
namespace {

// The count takes in "." and ".." and the descriptor opendir itself holds, so it is a few too high
// by the same amount on each call. Only the difference between two calls means anything. It
// returns 0 when the directory cannot be opened.
int OpenDescriptors() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir)) {
            ++count;
        }
        closedir(dir);
    }
    return count;
}

// Insert or overwrite, so a test can put the same key again and again and still have one row. The
// tests count on the value being committed once this returns.
void PutTitleData(storage::Database& db, const std::string& key, const std::string& value) {
    db.Transact([&](storage::Transaction& tx) {
        tx.Execute(
            "INSERT INTO title_data (data_key, data_value) VALUES (?, ?) ON CONFLICT (data_key) DO UPDATE SET "
            "data_value = excluded.data_value",
            {key, value});
    });
}

// A key with no row reads as an empty string. std::stoi throws on that, so a test that parses the
// value must put the key first.
std::string ReadTitleData(storage::Database& db, const std::string& key) {
    std::string value;
    db.Read([&](storage::Transaction& tx) {
        const auto rows = tx.Query("SELECT data_value FROM title_data WHERE data_key = ?", {key});
        value = rows.empty() ? "" : rows.front().Text(0);
    });
    return value;
}

TEST(SqliteReaderPool, ReadersRunSideBySideAndAllCloseWithTheDatabase) {
    TestDatabase file("sqlite", true);
    // Taken before the database opens, so that the same count afterwards shows that each
    // descriptor it opened was closed again.
    const int descriptorsBefore = OpenDescriptors();
    constexpr int kReaders = 4;
    {
        storage::SqliteDatabase db(file.File(), kReaders);
        PutTitleData(db, "Key", "value");
        // Every reader stays in its transaction until all are in theirs: only connections of their own let
        // them, and so the pool opens all it may.
        std::mutex mutex;
        std::condition_variable arrived;
        int inside = 0;
        std::atomic<int> together{0};
        std::vector<std::thread> readers;
        readers.reserve(kReaders);
        for (int i = 0; i < kReaders; ++i) {
            readers.emplace_back([&] {
                db.Read([&](storage::Transaction& tx) {
                    EXPECT_EQ(tx.Query("SELECT data_value FROM title_data").front().Text(0), "value");
                    std::unique_lock lock(mutex);
                    ++inside;
                    // The last reader to arrive finds its condition already true and does not
                    // wait; this call is what wakes the others.
                    arrived.notify_all();
                    // Bounded, so that readers that cannot run together fail the check below, not hang.
                    if (arrived.wait_for(lock, std::chrono::seconds(10), [&] { return inside == kReaders; })) {
                        ++together;
                    }
                });
            });
        }
        for (auto& reader : readers) {
            reader.join();
        }
        EXPECT_EQ(together, kReaders);
    }
    // Readers closed, and before the writer: the last connection folds the log into the file and removes it.
    EXPECT_EQ(OpenDescriptors(), descriptorsBefore);
    EXPECT_FALSE(std::filesystem::exists(file.File() + "-wal"));
    EXPECT_FALSE(std::filesystem::exists(file.File() + "-shm"));
}

TEST(SqliteReaderPool, MoreReadersThanConnectionsTakeTurns) {
    TestDatabase file("sqlite", true);
    // Two connections for the six reader threads below, so readers have to wait for one another.
    storage::SqliteDatabase db(file.File(), 2);
    PutTitleData(db, "Counter", "0");
    std::atomic<bool> writing{true};
    std::atomic<int> committed{0}, wrong{0};
    std::thread writer([&] {
        for (int n = 1; n <= 100; ++n) {
            PutTitleData(db, "Counter", std::to_string(n));
            // Stored only after the transaction has returned, so whoever loads n here can count on
            // n being in the database.
            committed = n;
        }
        writing = false;
    });
    std::vector<std::thread> readers;
    readers.reserve(6);
    for (int i = 0; i < 6; ++i) {
        readers.emplace_back([&] {
            // Reading goes on while the writer does, to 300 reads at most, but at least 10 are
            // made even if the writer finishes early.
            for (int read = 0; read < 300 && (writing || read < 10); ++read) {
                // Loaded before the read, not after it: with 41 loaded, the read may give 41 or,
                // if the writer went on, 42, but 40 is stale. Loaded afterwards, a commit between
                // the two steps would count as an error.
                const int before = committed;
                if (std::stoi(ReadTitleData(db, "Counter")) < before) {
                    ++wrong;
                }
            }
        });
    }
    writer.join();
    for (auto& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(ReadTitleData(db, "Counter"), "100");
}

TEST(SqliteReaderPool, SeesWhatAnotherProcessWrites) {
    TestDatabase file("sqlite", true);
    WriterProcess writer(file.Url());
    std::string what, value;
    ASSERT_TRUE(writer.Next(what, value));
    ASSERT_EQ(what, "account");
    const Caller caller{value};

    BackendConfig config;
    config.databaseUrl = file.Url();
    config.settings = TestSettings();
    Backend reader(std::move(config));
    long reported = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Next blocks until a line comes, so the deadline is looked at only between reports, and a
    // writer that ends early ends the loop too.
    while (reported < 30 && std::chrono::steady_clock::now() < deadline && writer.Next(what, value)) {
        if (what != "data") {
            continue;
        }
        reported = std::stol(value);
        const TextMap data = Must(reader.GetService().Players().GetPlayerData(caller, {"", {"last"}}));
        ASSERT_EQ(data.count("last"), 1u);
        // The writer does not wait for this read: after a report of 12 the stored value may
        // already be 15, while 11 would be a stale read.
        EXPECT_GE(std::stol(data.at("last")), reported);
    }
    EXPECT_GE(reported, 30);
    EXPECT_TRUE(writer.Kill());
}

}  // namespace
}  // namespace backend::test
