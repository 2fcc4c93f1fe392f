#pragma once
// The back end's tables, as an ordered list of migrations; a database is brought to the last one on open.
#include <string>
#include <string_view>
#include <vector>

namespace backend::storage {

// Migration i (0-based) brings the schema from version i to version i + 1. `autoId` is the dialect's
// auto-numbered primary key column type.
std::vector<std::string> Migrations(std::string_view autoId);

}  // namespace backend::storage

namespace backend::storage {

class Database;

// Brings the database to the last migration; returns the version. Refuses a database newer than this program.
int Migrate(Database& db, std::string_view autoId);

}  // namespace backend::storage
