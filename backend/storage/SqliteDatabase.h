#pragma once
// SQLite: one connection in WAL mode with foreign keys on; transactions run one at a time (BEGIN IMMEDIATE).
#include <memory>
#include <string>

#include "backend/storage/BriefLock.h"
#include "backend/storage/Database.h"

namespace backend::storage {

class SqliteDatabase final : public Database {
public:
    // path: a file name, or ":memory:" for a database that lives as long as this object.
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase() override;

    void Transact(const std::function<void(Transaction&)>& work, Isolation isolation) override;
    std::string_view Kind() const override { return "sqlite"; }
    int SchemaVersion() override { return m_schemaVersion; }

private:
    class Connection;
    BriefLock m_mutex;
    std::unique_ptr<Connection> m_connection;
    int m_schemaVersion = 0;
};

}  // namespace backend::storage
