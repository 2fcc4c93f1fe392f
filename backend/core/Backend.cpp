/*
 * Builds the parts in dependency order, with a system clock and random source where the config
 * gives none.
 */
#include "backend/core/Backend.h"

#include "backend/storage/OpenDatabase.h"

namespace backend {

Backend::Backend(BackendConfig config) {
    if (!config.clock) {
        m_ownClock = std::make_unique<SystemClock>();
        config.clock = m_ownClock.get();
    }
    if (!config.random) {
        m_ownRandom = std::make_unique<SystemRandom>();
        config.random = m_ownRandom.get();
    }
    m_database = storage::OpenDatabase(config.databaseUrl, config.postgresConnections);
    m_service = std::make_unique<Service>(*m_database, std::move(config.settings), *config.clock, *config.random);
    m_dispatcher = std::make_unique<Dispatcher>(*m_service);
}

// Members go in reverse order of declaration, so the dispatcher and service end before the
// database.
Backend::~Backend() = default;

}  // namespace backend
