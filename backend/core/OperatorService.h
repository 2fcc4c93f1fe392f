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
    // Mails after afterId, oldest first.
    Result<std::vector<MailRecord>> ReadOutbox(std::int64_t afterId, std::int64_t limit);
    Result<std::vector<ReportRecord>> ListReports(std::int64_t afterId, std::int64_t limit);
    // Deletes expired sessions, applications, invitations and recovery codes.
    Result<Empty> Sweep();

private:
    ServiceContext& m_ctx;
};

}  // namespace backend
