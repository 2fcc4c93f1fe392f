#include "backend/storage/SqliteDatabase.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <map>

#include "backend/storage/Schema.h"

namespace backend::storage {

namespace {

[[noreturn]] void Rethrow(const SQLite::Exception& e) {
    const int extended = e.getExtendedErrorCode();
    if (extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY) {
        throw UniqueViolation(e.what());
    }
    throw StorageError(std::string("sqlite: ") + e.what());
}

}  // namespace

class SqliteDatabase::Connection final : public Transaction {
public:
    explicit Connection(const std::string& path)
        : m_db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_FULLMUTEX) {
        m_db.exec("PRAGMA foreign_keys = ON");
        m_db.exec("PRAGMA busy_timeout = 5000");
        if (path != ":memory:") {
            m_db.exec("PRAGMA journal_mode = WAL");
            // A committed transaction survives a killed process and a lost machine alike.
            m_db.exec("PRAGMA synchronous = FULL");
        }
    }

    SQLite::Database& Db() { return m_db; }

    std::vector<Row> Query(std::string_view sql, const Params& params) override {
        try {
            SQLite::Statement& stmt = Prepare(sql, params);
            std::vector<Row> rows;
            while (stmt.executeStep()) {
                std::vector<Value> values;
                const int columns = stmt.getColumnCount();
                values.reserve(static_cast<std::size_t>(columns));
                for (int i = 0; i < columns; ++i) {
                    SQLite::Column column = stmt.getColumn(i);
                    if (column.isNull()) {
                        values.emplace_back(nullptr);
                    } else if (column.isInteger()) {
                        values.emplace_back(static_cast<std::int64_t>(column.getInt64()));
                    } else {
                        values.emplace_back(column.getString());
                    }
                }
                rows.emplace_back(std::move(values));
            }
            stmt.reset();
            return rows;
        } catch (const SQLite::Exception& e) {
            Rethrow(e);
        }
    }

    std::int64_t Execute(std::string_view sql, const Params& params) override {
        try {
            SQLite::Statement& stmt = Prepare(sql, params);
            const int changed = stmt.exec();
            stmt.reset();
            return changed;
        } catch (const SQLite::Exception& e) {
            Rethrow(e);
        }
    }

    void ExecuteScript(std::string_view sql) override {
        try {
            m_db.exec(std::string(sql));
        } catch (const SQLite::Exception& e) {
            Rethrow(e);
        }
    }

    void ForgetStatements() { m_statements.clear(); }

private:
    SQLite::Statement& Prepare(std::string_view sql, const Params& params) {
        auto it = m_statements.find(sql);
        if (it == m_statements.end()) {
            it = m_statements.emplace(std::string(sql), std::make_unique<SQLite::Statement>(m_db, std::string(sql)))
                     .first;
        }
        SQLite::Statement& stmt = *it->second;
        stmt.reset();
        stmt.clearBindings();
        for (std::size_t i = 0; i < params.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::nullptr_t>) {
                        stmt.bind(index);
                    } else if constexpr (std::is_same_v<T, std::int64_t>) {
                        stmt.bind(index, static_cast<int64_t>(v));
                    } else {
                        stmt.bind(index, v);
                    }
                },
                params[i]);
        }
        return stmt;
    }

    SQLite::Database m_db;
    std::map<std::string, std::unique_ptr<SQLite::Statement>, std::less<>> m_statements;
};

SqliteDatabase::SqliteDatabase(const std::string& path) {
    try {
        m_connection = std::make_unique<Connection>(path);
    } catch (const SQLite::Exception& e) {
        throw StorageError("cannot open the SQLite database " + path + ": " + e.what());
    }
    m_schemaVersion = Migrate(*this, "INTEGER PRIMARY KEY AUTOINCREMENT");
    // The schema changed under the cached statements.
    m_connection->ForgetStatements();
}

SqliteDatabase::~SqliteDatabase() = default;

void SqliteDatabase::Transact(const std::function<void(Transaction&)>& work, Isolation) {
    std::lock_guard lock(m_mutex);
    // Prepared once and kept like every other statement: parsed anew, the two cost as much as a query.
    m_connection->Execute("BEGIN IMMEDIATE", {});
    try {
        work(*m_connection);
        m_connection->Execute("COMMIT", {});
    } catch (...) {
        try {
            m_connection->Execute("ROLLBACK", {});
        } catch (const StorageError&) {
            // Already rolled back by the failure itself.
        }
        throw;
    }
}

}  // namespace backend::storage
