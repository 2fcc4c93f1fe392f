/*
 * Builds the shared context before the parts that refer to it; the member order in the class
 * decides this.
 */
#include "backend/core/Service.h"

namespace backend {

Service::Service(storage::Database& database, ServiceSettings settings, const Clock& clock, RandomSource& random)
    : m_context(database, std::move(settings), clock, random),
      m_accounts(m_context),
      m_players(m_context),
      m_economy(m_context),
      m_social(m_context),
      m_groups(m_context),
      m_operator(m_context) {}

}  // namespace backend
