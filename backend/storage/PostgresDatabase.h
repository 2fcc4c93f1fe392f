#pragma once
// PostgreSQL through libpqxx: a small pool of connections; transactions run side by side.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backend/storage/Database.h"

namespace backend::storage {

class PostgresDatabase final : public Database {
public:
    // url: a libpq connection string or postgresql:// address. Connects and migrates at once.
    PostgresDatabase(const std::string& url, int connections);
    ~PostgresDatabase() override;

    void Transact(const std::function<void(Transaction&)>& work, Isolation isolation) override;
    std::string_view Kind() const override { return "postgresql"; }
    int SchemaVersion() override { return m_schemaVersion; }

private:
    class Connection;
    std::unique_ptr<Connection> Acquire();
    void Release(std::unique_ptr<Connection> connection);

    std::string m_url;
    std::mutex m_mutex;
    std::condition_variable m_released;
    std::vector<std::unique_ptr<Connection>> m_idle;
    int m_schemaVersion = 0;
};

}  // namespace backend::storage
