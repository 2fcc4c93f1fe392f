#pragma once
// A whole back end in one object: its database, the service and the dispatcher the doors call. The server
// program makes one for its HTTP door; the game makes one for the embedded (in-process) mode.
#include <memory>
#include <string>

#include "backend/core/Dispatcher.h"
#include "backend/core/Service.h"
#include "backend/storage/Database.h"

namespace backend {

struct BackendConfig {
    // "sqlite:PATH", "sqlite::memory:" or "postgresql://...".
    std::string databaseUrl = "sqlite::memory:";
    ServiceSettings settings;
    // Null: the system clock and the system's random generator. Otherwise they must outlive the back end.
    const Clock* clock = nullptr;
    RandomSource* random = nullptr;
    int postgresConnections = 8;
};

class Backend {
public:
    // Opens (and migrates) the database; throws storage::StorageError when it cannot.
    explicit Backend(BackendConfig config);
    ~Backend();

    Service& GetService() { return *m_service; }
    const Dispatcher& GetDispatcher() const { return *m_dispatcher; }
    storage::Database& GetDatabase() { return *m_database; }

private:
    std::unique_ptr<Clock> m_ownClock;
    std::unique_ptr<RandomSource> m_ownRandom;
    std::unique_ptr<storage::Database> m_database;
    std::unique_ptr<Service> m_service;
    std::unique_ptr<Dispatcher> m_dispatcher;
};

}  // namespace backend
