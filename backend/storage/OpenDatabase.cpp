/*
 * Picks the database class by the address's prefix; the object returned is already open and
 * migrated.
 */
#include "backend/storage/OpenDatabase.h"

#include "backend/storage/PostgresDatabase.h"
#include "backend/storage/SqliteDatabase.h"

namespace backend::storage {

std::unique_ptr<Database> OpenDatabase(const std::string& url, int postgresConnections) {
    if (url.rfind("sqlite:", 0) == 0) {
        // Drops the 7 characters of "sqlite:", so "sqlite::memory:" leaves ":memory:".
        const std::string path = url.substr(7);
        // SQLite would take an empty path as a temporary database and lose its data on closing.
        if (path.empty()) {
            throw StorageError("sqlite: needs a path, as in sqlite:fireteam.db or sqlite::memory:");
        }
        return std::make_unique<SqliteDatabase>(path);
    }
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
        return std::make_unique<PostgresDatabase>(url, postgresConnections);
    }
    throw StorageError("unknown database address (use sqlite:PATH or postgresql://...)");
}

}  // namespace backend::storage
