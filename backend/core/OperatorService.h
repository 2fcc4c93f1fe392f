#pragma once
// What only the operator does, through fireteam-server's admin commands: never reachable over the network.
#include "backend/api/Result.h"
#include "backend/api/Types.h"
#include "backend/core/ServiceContext.h"

namespace backend {

class OperatorService {
public:
    explicit OperatorService(ServiceContext& context) : m_ctx(context) {}

    // durationSeconds 0: permanent. Ends the account's sessions at once.
    Result<BanRecord> Ban(const std::string& accountId, const std::string& reason, Timestamp durationSeconds);
    Result<Empty> Unban(const std::string& accountId);
    Result<std::vector<BanRecord>> ListBans();
    Result<Empty> SetTitleData(const std::string& key, const std::string& value);
    Result<Empty> RemoveTitleData(const std::string& key);
    // Hands the waiting mails over, oldest first, at most limit: they leave the outbox, as do the expired ones.
    Result<std::vector<MailRecord>> TakeOutbox(std::int64_t limit);
    Result<std::vector<ReportRecord>> ListReports(std::int64_t afterId, std::int64_t limit);
    // Deletes expired sessions, applications, invitations, recovery codes and mails, and the client credit counts
    // of past days.
    Result<Empty> Sweep();

private:
    ServiceContext& m_ctx;
};

}  // namespace backend
