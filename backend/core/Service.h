#pragma once
// The back-end service: every operation, thread-safe, over one database. Both doors (in-process and HTTP)
// reach it through the Dispatcher; the operator's commands call Operator() directly.
#include <memory>

#include "backend/core/AccountService.h"
#include "backend/core/EconomyService.h"
#include "backend/core/GroupService.h"
#include "backend/core/OperatorService.h"
#include "backend/core/PlayerService.h"
#include "backend/core/ServiceContext.h"
#include "backend/core/SocialService.h"

namespace backend {

class Service {
public:
    // database, clock and random must outlive the service.
    Service(storage::Database& database, ServiceSettings settings, const Clock& clock, RandomSource& random);

    AccountService& Accounts() { return m_accounts; }
    PlayerService& Players() { return m_players; }
    EconomyService& Economy() { return m_economy; }
    SocialService& Social() { return m_social; }
    GroupService& Groups() { return m_groups; }
    OperatorService& Operator() { return m_operator; }
    const ServiceSettings& Settings() const { return m_context.settings; }
    const Clock& GetClock() const { return m_context.clock; }

private:
    ServiceContext m_context;
    AccountService m_accounts;
    PlayerService m_players;
    EconomyService m_economy;
    SocialService m_social;
    GroupService m_groups;
    OperatorService m_operator;
};

}  // namespace backend
