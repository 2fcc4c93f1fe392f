/*
 * Reads accounts and their related rows inside a transaction the caller already holds, and builds
 * the entity keys and time text that go into answers. Nothing here opens or commits a transaction,
 * so several reads made through one tx belong to the same unit of work. Absence comes back as
 * false, an empty container or nullopt; only RequireAccount turns it into a Failure, which leaves
 * the caller's transaction by exception.
 */
#include "backend/core/Queries.h"

#include <fmt/format.h>

#include "backend/core/ServiceContext.h"

namespace backend {

bool AccountExists(storage::Transaction& tx, const std::string& accountId) {
    return !tx.Query("SELECT 1 FROM accounts WHERE id = ?", {accountId}).empty();
}

void RequireAccount(storage::Transaction& tx, const std::string& accountId) {
    if (!AccountExists(tx, accountId)) {
        Fail(ErrorCode::AccountNotFound, "no account has this id");
    }
}

StatisticMap ReadStatistics(storage::Transaction& tx, const std::string& accountId) {
    StatisticMap stats;
    for (const auto& row : tx.Query("SELECT name, value FROM statistics WHERE account_id = ?", {accountId})) {
        stats[row.Text(0)] = static_cast<std::int32_t>(row.Int(1));
    }
    return stats;
}

// Rows with an amount of zero are left out, so an item that is used up looks the same as one never
// owned. Sorting by product id keeps the order stable between calls.
std::vector<ItemInstance> ReadInventory(storage::Transaction& tx, const std::string& accountId) {
    std::vector<ItemInstance> items;
    for (const auto& row :
         tx.Query("SELECT product_id, amount FROM inventory WHERE account_id = ? AND amount > 0 ORDER BY product_id",
                  {accountId})) {
        items.push_back({row.Text(0), row.Int(1)});
    }
    return items;
}

std::map<std::string, std::int64_t> ReadCurrencies(storage::Transaction& tx, const std::string& accountId) {
    std::map<std::string, std::int64_t> balances;
    for (const auto& row : tx.Query("SELECT code, amount FROM currencies WHERE account_id = ?", {accountId})) {
        balances[row.Text(0)] = row.Int(1);
    }
    return balances;
}

// With no keys, one query loads the player's whole data set; otherwise one query runs per key. A
// key named twice is read twice but fills one entry.
TextMap ReadPlayerData(storage::Transaction& tx, const std::string& accountId, const std::vector<std::string>& keys) {
    TextMap data;
    if (keys.empty()) {
        for (const auto& row :
             tx.Query("SELECT data_key, data_value FROM player_data WHERE account_id = ?", {accountId})) {
            data[row.Text(0)] = row.Text(1);
        }
        return data;
    }
    for (const std::string& key : keys) {
        const auto rows =
            tx.Query("SELECT data_value FROM player_data WHERE account_id = ? AND data_key = ?", {accountId, key});
        // A key without a row is left out of the result, so callers can tell a missing key from
        // one stored with an empty value.
        if (!rows.empty()) {
            data[key] = rows.front().Text(0);
        }
    }
    return data;
}

std::optional<Profile> ReadProfile(storage::Transaction& tx, const std::string& accountId) {
    const auto rows =
        tx.Query("SELECT display_name, last_login, created_at, country FROM accounts WHERE id = ?", {accountId});
    if (rows.empty()) {
        return std::nullopt;
    }
    const auto& r = rows.front();
    // The indexes follow the column order of the SELECT above. The statistics are read through the
    // same tx as the account row.
    return Profile{accountId, r.Text(0), r.Int(1), r.Int(2), r.Text(3), ReadStatistics(tx, accountId)};
}

// An expires_at of 0 marks a ban without end. The comparison is strict: a ban with expires_at 1000
// is active at 999 and over at 1000.
std::optional<BanRecord> ActiveBan(storage::Transaction& tx, const std::string& accountId, Timestamp now) {
    const auto rows = tx.Query(
        "SELECT reason, created_at, expires_at FROM bans WHERE account_id = ? AND (expires_at = 0 OR expires_at > ?)",
        {accountId, now});
    if (rows.empty()) {
        return std::nullopt;
    }
    return BanRecord{accountId, rows.front().Text(0), rows.front().Int(1), rows.front().Int(2)};
}

EntityKey PlayerEntity(const std::string& accountId) {
    return {accountId, kPlayerEntityType};
}

// The lineage repeats the player's own id under the account type, beside the player entity itself.
MemberEntity PlayerMember(const std::string& accountId) {
    return {PlayerEntity(accountId), {{kLineageAccount, EntityKey{accountId, kLineageAccount}}}};
}

EntityKey GroupEntity(const std::string& groupId) {
    return {groupId, kGroupEntityType};
}

std::string IsoTime(Timestamp t) {
    const CivilDate d = ToCivilDate(t);
    // In C++ the remainder of a negative number is negative, so a day is added before the second
    // modulo. For t = -1 that gives -1 + 86400 = 86399, printed as 23:59:59.
    const Timestamp secondOfDay = ((t % 86400) + 86400) % 86400;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", d.year, d.month, d.day, secondOfDay / 3600,
                       secondOfDay / 60 % 60, secondOfDay % 60);
}

}  // namespace backend
