/*
 * Reads and writes what the game keeps per player, namely data keys and statistics, and serves the
 * leaderboard and the title data that OperatorService stores. Each method checks the whole request
 * before it opens the database, so a bad key late in the list is refused before anything is
 * written. Changes run in a single Transact and are stored under the caller's own account id.
 * Reads of player data may name another account, and the leaderboard and title data need no caller
 * at all.
 */
#include "backend/core/PlayerService.h"

#include <limits>
#include <set>

#include "backend/core/NameRules.h"
#include "backend/core/Queries.h"

namespace backend {

namespace {

// An empty id stands for the caller. The writers go on to use caller.accountId in their SQL, so
// the id in the request serves for this check alone.
void CheckOwner(const Caller& caller, const std::string& accountId) {
    if (!accountId.empty() && accountId != caller.accountId) {
        Fail(ErrorCode::NotAllowed, "only the player may write the player's own data");
    }
}

}  // namespace

Result<TextMap> PlayerService::GetPlayerData(const Caller& caller, const PlayerDataRequest& request) {
    return Guard([&]() -> TextMap {
        // The caller's id is the default; both cases then pass through the same id check.
        const std::string id = request.accountId.empty() ? caller.accountId : request.accountId;
        FailIf(CheckId("account id", id));
        if (request.keys.size() > m_ctx.settings.limits.maxKeysPerRequest) {
            Fail(ErrorCode::InvalidRequest, "too many keys");
        }
        for (const auto& key : request.keys) {
            FailIf(CheckDataKey(key));
        }
        TextMap data;
        m_ctx.db.Read([&](storage::Transaction& tx) {
            // Tells an unknown account apart from one that exists but has no data, which would
            // otherwise both give an empty map.
            RequireAccount(tx, id);
            data = ReadPlayerData(tx, id, request.keys);
        });
        return data;
    });
}

// Applies writes and removals together. Existing keys are overwritten, and removing a key that is
// not there is not an error.
Result<Empty> PlayerService::UpdatePlayerData(const Caller& caller, const UpdatePlayerDataRequest& request) {
    return Guard([&]() -> Empty {
        CheckOwner(caller, request.accountId);
        const Limits& limits = m_ctx.settings.limits;
        // Writes and removals share one allowance: with a limit of 10, six writes and five
        // removals make 11 and are refused.
        if (request.data.size() + request.removeKeys.size() > limits.maxKeysPerRequest) {
            Fail(ErrorCode::InvalidRequest, "too many keys in one request");
        }
        if (request.data.empty() && request.removeKeys.empty()) {
            Fail(ErrorCode::InvalidRequest, "nothing to write");
        }
        for (const auto& [key, value] : request.data) {
            FailIf(CheckDataKey(key));
            FailIf(CheckText("value of " + key, value, limits.maxDataValueBytes));
        }
        for (const auto& key : request.removeKeys) {
            FailIf(CheckDataKey(key));
            // The removals run after the writes, so a key in both lists would be stored and then
            // deleted at once.
            if (request.data.count(key)) {
                Fail(ErrorCode::InvalidRequest, "a key is both written and removed");
            }
        }
        const Timestamp now = m_ctx.clock.Now();
        m_ctx.db.Transact([&](storage::Transaction& tx) {
            for (const auto& [key, value] : request.data) {
                tx.Execute(
                    "INSERT INTO player_data (account_id, data_key, data_value, updated_at) VALUES (?, ?, ?, ?) "
                    "ON CONFLICT (account_id, data_key) DO UPDATE SET data_value = excluded.data_value, "
                    "updated_at = excluded.updated_at",
                    {caller.accountId, key, value, now});
            }
            for (const auto& key : request.removeKeys) {
                tx.Execute("DELETE FROM player_data WHERE account_id = ? AND data_key = ?", {caller.accountId, key});
            }
            // Counted after both loops, so that removals make room for new keys and overwriting
            // adds nothing. A player at a limit of 100 may add one key and remove another in the
            // same request, ending at 100. The check relies on a Fail inside Transact undoing the
            // writes above.
            const auto count = tx.Query("SELECT COUNT(*) FROM player_data WHERE account_id = ?", {caller.accountId});
            if (static_cast<std::size_t>(count.front().Int(0)) > limits.maxPlayerDataKeys) {
                Fail(ErrorCode::LimitReached,
                     "a player keeps at most " + std::to_string(limits.maxPlayerDataKeys) + " data keys");
            }
        });
        return {};
    });
}

// Sets each statistic to the given value, whether higher or lower than before; nothing is added up
// and no best score is kept.
Result<Empty> PlayerService::UpdateStatistics(const Caller& caller, const UpdateStatisticsRequest& request) {
    return Guard([&]() -> Empty {
        CheckOwner(caller, request.accountId);
        if (request.statistics.empty() || request.statistics.size() > m_ctx.settings.limits.maxKeysPerRequest) {
            Fail(ErrorCode::InvalidRequest,
                 "give 1 to " + std::to_string(m_ctx.settings.limits.maxKeysPerRequest) + " statistics");
        }
        for (const auto& [name, value] : request.statistics) {
            FailIf(CheckIdentifier("statistic", name));
            // GetLeaderboard narrows the stored value to 32 bits, so the range must be enforced
            // here, while the value is still held in a wider type.
            if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
                Fail(ErrorCode::InvalidRequest, "statistic " + name + " does not fit in 32 bits");
            }
        }
        const Timestamp now = m_ctx.clock.Now();
        m_ctx.db.Transact([&](storage::Transaction& tx) {
            for (const auto& [name, value] : request.statistics) {
                // updated_at moves only when the value changes, so ties keep their order.
                tx.Execute(
                    "INSERT INTO statistics (account_id, name, value, updated_at) VALUES (?, ?, ?, ?) "
                    "ON CONFLICT (account_id, name) DO UPDATE SET value = excluded.value, updated_at = CASE WHEN "
                    "statistics.value = excluded.value THEN statistics.updated_at ELSE excluded.updated_at END",
                    {caller.accountId, name, value, now});
            }
        });
        return {};
    });
}

// Ranks by value from the highest down. Of equal values, the one reached first comes first, and
// the account id settles what is left, so the order is the same from one page to the next while
// the data stands still.
Result<std::vector<LeaderboardEntry>> PlayerService::GetLeaderboard(const LeaderboardRequest& request) {
    return Guard([&]() -> std::vector<LeaderboardEntry> {
        FailIf(CheckIdentifier("statistic", request.statistic));
        const std::int64_t maxCount = m_ctx.settings.limits.maxLeaderboardCount;
        // The upper bound limits how many rows the OFFSET can skip, and it also lets start fit the
        // 32-bit position below.
        if (request.start < 0 || request.start > 1'000'000) {
            Fail(ErrorCode::InvalidRequest, "start is out of range");
        }
        if (request.maxCount < 1 || request.maxCount > maxCount) {
            Fail(ErrorCode::InvalidRequest, "maxCount goes from 1 to " + std::to_string(maxCount));
        }
        std::vector<LeaderboardEntry> entries;
        m_ctx.db.Read([&](storage::Transaction& tx) {
            entries.clear();
            const auto rows = tx.Query(
                "SELECT s.account_id, a.display_name, s.value FROM statistics s JOIN accounts a ON a.id = s.account_id "
                "WHERE s.name = ? ORDER BY s.value DESC, s.updated_at ASC, s.account_id ASC LIMIT ? OFFSET ?",
                {request.statistic, request.maxCount, request.start});
            // Positions count from 0 over the whole board, not the page: start 20 numbers its
            // first entry 20. Tied players still get different positions. A start past the end
            // gives an empty list, not an error.
            std::int32_t position = static_cast<std::int32_t>(request.start);
            for (const auto& r : rows) {
                entries.push_back({position++, r.Text(0), r.Text(1), static_cast<std::int32_t>(r.Int(2))});
            }
        });
        return entries;
    });
}

// No keys means all title data. Otherwise a key that is not stored is simply absent from the
// result, so the caller has to look for it and cannot expect an empty value.
Result<TextMap> PlayerService::GetTitleData(const TitleDataRequest& request) {
    return Guard([&]() -> TextMap {
        if (request.keys.size() > m_ctx.settings.limits.maxKeysPerRequest) {
            Fail(ErrorCode::InvalidRequest, "too many keys");
        }
        for (const auto& key : request.keys) {
            FailIf(CheckIdentifier("title data", key));
        }
        TextMap data;
        m_ctx.db.Read([&](storage::Transaction& tx) {
            data.clear();
            if (request.keys.empty()) {
                for (const auto& r : tx.Query("SELECT data_key, data_value FROM title_data")) {
                    data[r.Text(0)] = r.Text(1);
                }
                // Leaves only the Read callback; the filled map is returned below.
                return;
            }
            for (const auto& key : request.keys) {
                const auto rows = tx.Query("SELECT data_value FROM title_data WHERE data_key = ?", {key});
                if (!rows.empty()) {
                    data[key] = rows.front().Text(0);
                }
            }
        });
        return data;
    });
}

}  // namespace backend
