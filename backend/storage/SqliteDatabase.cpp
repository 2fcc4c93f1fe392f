#include "backend/storage/SqliteDatabase.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <mutex>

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

// SQLite counts every allocation under one process-wide mutex, on which connections used on several threads at
// once queue (and stall behind a holder the scheduler has put off). The counts are not used. It can be turned off
// only before SQLite starts, so the first database does it; later it changes nothing.
void LeaveOutMemoryCounts() {
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

bool InMemory(const std::string& path) {
    // An empty path is a temporary database private to its connection, like one in memory.
    return path.empty() || path == ":memory:";
}

}  // namespace

class SqliteDatabase::Connection final : public Transaction {
public:
    enum class Role { Writer, Reader };

    // Each connection is used by one thread at a time (the writer under its lock, a reader while it is taken
    // from the pool), so SQLite's own per-connection mutex is left out.
    Connection(const std::string& path, Role role)
        : m_role(role),
          m_db(path, role == Role::Writer ? SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX
                                          : SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX) {
        m_db.exec("PRAGMA busy_timeout = 5000");
        if (role == Role::Writer) {
            m_db.exec("PRAGMA foreign_keys = ON");
            if (!InMemory(path)) {
                m_db.exec("PRAGMA journal_mode = WAL");
                // A committed transaction survives a killed process and a lost machine alike.
                m_db.exec("PRAGMA synchronous = FULL");
            }
        }
    }

    // Runs work in one transaction: committed when it returns, rolled back (and rethrown) when it throws.
    void Run(const std::function<void(Transaction&)>& work, bool readOnly) {
        // A reader is read-only from its opening; the writer refuses writes for the time of a read-only
        // transaction as well, so that a write in one fails alike on a database in memory.
        const bool refuseWrites = readOnly && m_role == Role::Writer;
        if (refuseWrites) {
            Execute("PRAGMA query_only = 1", {});
        }
        struct AllowWrites {
            Connection* connection;
            ~AllowWrites() {
                if (connection) {
                    connection->m_db.tryExec("PRAGMA query_only = 0");
                }
            }
        } allowAfter{refuseWrites ? this : nullptr};
        // A read-only transaction takes its snapshot at its first read and never waits for the writer.
        // Prepared once and kept like every other statement: parsed anew, these cost as much as a query.
        Execute(readOnly ? "BEGIN" : "BEGIN IMMEDIATE", {});
        try {
            work(*this);
            Execute("COMMIT", {});
        } catch (...) {
            try {
                Execute("ROLLBACK", {});
            } catch (const StorageError&) {
                // Already rolled back by the failure itself.
            }
            throw;
        }
    }

    // Out of any transaction, with no statement under way: a reader in any other state would keep reading an
    // old snapshot in its next transaction.
    bool Idle() const {
        sqlite3* handle = m_db.getHandle();
        if (!sqlite3_get_autocommit(handle)) {
            return false;
        }
        for (sqlite3_stmt* stmt = sqlite3_next_stmt(handle, nullptr); stmt; stmt = sqlite3_next_stmt(handle, stmt)) {
            if (sqlite3_stmt_busy(stmt)) {
                return false;
            }
        }
        return true;
    }

    std::vector<Row> Query(std::string_view sql, const Params& params) override {
        try {
            SQLite::Statement& stmt = Prepare(sql, params);
            const ResetAfter reset{stmt};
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
            return rows;
        } catch (const SQLite::Exception& e) {
            Rethrow(e);
        }
    }

    std::int64_t Execute(std::string_view sql, const Params& params) override {
        try {
            SQLite::Statement& stmt = Prepare(sql, params);
            const ResetAfter reset{stmt};
            return stmt.exec();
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
    // A statement is reset however its use ends: one left under way would hold its connection's snapshot (and
    // make its next reset report its old error again).
    struct ResetAfter {
        SQLite::Statement& stmt;
        ~ResetAfter() { stmt.tryReset(); }
    };

    SQLite::Statement& Prepare(std::string_view sql, const Params& params) {
        auto it = m_statements.find(sql);
        if (it == m_statements.end()) {
            it = m_statements.emplace(std::string(sql), std::make_unique<SQLite::Statement>(m_db, std::string(sql)))
                     .first;
        }
        SQLite::Statement& stmt = *it->second;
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

    const Role m_role;
    SQLite::Database m_db;
    std::map<std::string, std::unique_ptr<SQLite::Statement>, std::less<>> m_statements;
};

SqliteDatabase::SqliteDatabase(const std::string& path, int maxReaders)
    : m_path(path), m_maxReaders(InMemory(path) ? 0 : std::max(0, maxReaders)) {
    LeaveOutMemoryCounts();
    try {
        m_writer = std::make_unique<Connection>(path, Connection::Role::Writer);
    } catch (const SQLite::Exception& e) {
        throw StorageError("cannot open the SQLite database " + path + ": " + e.what());
    }
    m_schemaVersion = Migrate(*this, "INTEGER PRIMARY KEY AUTOINCREMENT");
    // The schema changed under the cached statements.
    m_writer->ForgetStatements();
}

SqliteDatabase::~SqliteDatabase() {
    // The readers close first, so that the writer, last, checkpoints the log into the file and removes it.
    m_idleReaders.clear();
    m_writer.reset();
}

std::unique_ptr<SqliteDatabase::Connection> SqliteDatabase::TakeReader() {
    std::unique_lock lock(m_readersLock);
    m_readerFree.wait(lock, [&] { return !m_idleReaders.empty() || m_openReaders < m_maxReaders; });
    if (!m_idleReaders.empty()) {
        // The one given back last: its pages are the likeliest to be in its cache.
        std::unique_ptr<Connection> reader = std::move(m_idleReaders.back());
        m_idleReaders.pop_back();
        return reader;
    }
    ++m_openReaders;
    lock.unlock();
    try {
        return std::make_unique<Connection>(m_path, Connection::Role::Reader);
    } catch (const SQLite::Exception& e) {
        GiveBack(nullptr);
        throw StorageError("cannot open a reader on the SQLite database " + m_path + ": " + e.what());
    }
}

void SqliteDatabase::GiveBack(std::unique_ptr<Connection> reader) {
    const bool keep = reader && reader->Idle();
    {
        std::lock_guard lock(m_readersLock);
        if (keep) {
            m_idleReaders.push_back(std::move(reader));
        } else {
            // Never opened, or stuck in a transaction: closed (below, outside the lock), its place freed.
            --m_openReaders;
        }
    }
    m_readerFree.notify_one();
}

void SqliteDatabase::Transact(const std::function<void(Transaction&)>& work, Isolation isolation) {
    const bool readOnly = isolation == Isolation::ReadOnly;
    if (readOnly && m_maxReaders > 0) {
        struct Lease {
            SqliteDatabase& db;
            std::unique_ptr<Connection> reader;
            ~Lease() { db.GiveBack(std::move(reader)); }
        } lease{*this, TakeReader()};
        lease.reader->Run(work, true);
        return;
    }
    std::lock_guard lock(m_writeLock);
    m_writer->Run(work, readOnly);
}

}  // namespace backend::storage
