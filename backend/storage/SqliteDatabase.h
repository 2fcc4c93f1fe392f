#pragma once
// SQLite in WAL mode with foreign keys on. Writing transactions run one at a time on the one writer connection
// (BEGIN IMMEDIATE). Read-only transactions run on a pool of read-only connections, side by side with each other
// and with the writer: WAL lets a reader see the last commit while a write is under way. A database in memory
// lives on its one connection, so there read-only transactions take the writer's turn too.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backend/storage/BriefLock.h"
#include "backend/storage/Database.h"

namespace backend::storage {

class SqliteDatabase final : public Database {
public:
    // Read-only connections are opened when transactions need them, up to this many; more wait for one.
    static constexpr int kDefaultReaders = 16;

    // path: a file name, or ":memory:" for a database that lives as long as this object.
    explicit SqliteDatabase(const std::string& path, int maxReaders = kDefaultReaders);
    ~SqliteDatabase() override;

    void Transact(const std::function<void(Transaction&)>& work, Isolation isolation) override;
    std::string_view Kind() const override { return "sqlite"; }
    int SchemaVersion() override { return m_schemaVersion; }

private:
    class Connection;

    std::unique_ptr<Connection> TakeReader();
    void GiveBack(std::unique_ptr<Connection> reader);

    const std::string m_path;
    BriefLock m_writeLock;
    std::unique_ptr<Connection> m_writer;

    std::mutex m_readersLock;
    std::condition_variable m_readerFree;
    std::vector<std::unique_ptr<Connection>> m_idleReaders;
    int m_openReaders = 0;
    const int m_maxReaders;  // 0 in memory
    int m_schemaVersion = 0;
};

}  // namespace backend::storage
