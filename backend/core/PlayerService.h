#pragma once
// Per-player data and statistics, leaderboards, and the title data every player reads.
#include "backend/api/Result.h"
#include "backend/api/Types.h"
#include "backend/core/ServiceContext.h"

namespace backend {

class PlayerService {
public:
    explicit PlayerService(ServiceContext& context) : m_ctx(context) {}

    Result<TextMap> GetPlayerData(const Caller& caller, const PlayerDataRequest& request);
    // Writes and removals of one request land together or not at all; only the owner writes.
    Result<Empty> UpdatePlayerData(const Caller& caller, const UpdatePlayerDataRequest& request);
    Result<Empty> UpdateStatistics(const Caller& caller, const UpdateStatisticsRequest& request);
    // Highest value first; ties go to whoever reached the value first.
    Result<std::vector<LeaderboardEntry>> GetLeaderboard(const LeaderboardRequest& request);
    Result<TextMap> GetTitleData(const TitleDataRequest& request);

private:
    ServiceContext& m_ctx;
};

}  // namespace backend
