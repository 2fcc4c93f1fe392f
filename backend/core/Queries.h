#pragma once
// Reads that several parts of the service share, inside their transactions.
#include <optional>
#include <string>
#include <vector>

#include "backend/api/Types.h"
#include "backend/storage/Database.h"

namespace backend {

bool AccountExists(storage::Transaction& tx, const std::string& accountId);
// Fails with AccountNotFound (1001) when there is none.
void RequireAccount(storage::Transaction& tx, const std::string& accountId);
StatisticMap ReadStatistics(storage::Transaction& tx, const std::string& accountId);
std::vector<ItemInstance> ReadInventory(storage::Transaction& tx, const std::string& accountId);
std::map<std::string, std::int64_t> ReadCurrencies(storage::Transaction& tx, const std::string& accountId);
// keys empty: every key.
TextMap ReadPlayerData(storage::Transaction& tx, const std::string& accountId, const std::vector<std::string>& keys);
std::optional<Profile> ReadProfile(storage::Transaction& tx, const std::string& accountId);
std::optional<BanRecord> ActiveBan(storage::Transaction& tx, const std::string& accountId, Timestamp now);

EntityKey PlayerEntity(const std::string& accountId);
MemberEntity PlayerMember(const std::string& accountId);
EntityKey GroupEntity(const std::string& groupId);
// "2024-05-01T12:00:00Z"
std::string IsoTime(Timestamp t);

inline constexpr Timestamp kSecondsPerDay = Timestamp{24} * 3600;
// The UTC day of t, by which per-day counts are kept.
inline std::int64_t DayNumber(Timestamp t) {
    return t / kSecondsPerDay;
}

}  // namespace backend
