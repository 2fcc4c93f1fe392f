#pragma once
#include <memory>
#include <string>

#include "backend/storage/Database.h"

namespace backend::storage {

// "sqlite:PATH" (PATH may be ":memory:") or "postgresql://..." / "postgres://...". Throws StorageError on a
// bad address or a database it cannot open.
std::unique_ptr<Database> OpenDatabase(const std::string& url, int postgresConnections = 8);

}  // namespace backend::storage
