/*
 * Keeps friend lists and stores player reports. Each operation runs inside Guard, so a Fail at any
 * depth leaves the transaction by exception and comes back as the error result. Cheap checks of
 * the request come first, and those that depend on stored rows run in the same transaction as the
 * write they protect. Friendship is one-sided: adding or removing touches only the caller's own
 * row.
 */
#include "backend/core/SocialService.h"

#include "backend/core/NameRules.h"
#include "backend/core/Queries.h"

namespace backend {

Result<AccountInfo> SocialService::AddFriend(const Caller& caller, const AddFriendRequest& request) {
    return Guard([&]() -> AccountInfo {
        // A name that breaks the naming rules cannot belong to a player, so it gets the same
        // answer as an unknown one, without a query.
        if (CheckDisplayName(request.displayName)) {
            Fail(ErrorCode::AccountNotFound, "no player has this display name");
        }
        AccountInfo info;
        m_ctx.db.Transact([&](storage::Transaction& tx) {
            const auto rows = tx.Query(
                "SELECT id, user_name, display_name, created_at FROM accounts WHERE "
                "display_name_key = ?",
                {FoldName(request.displayName)});
            if (rows.empty()) {
                Fail(ErrorCode::AccountNotFound, "no player has this display name");
            }
            const auto& r = rows.front();
            info = AccountInfo{r.Text(0), r.Text(1), r.Text(2), r.Int(3), PlayerEntity(r.Text(0))};
            if (info.accountId == caller.accountId) {
                Fail(ErrorCode::NotAllowed, "you cannot add yourself");
            }
            const auto count = tx.Query("SELECT COUNT(*) FROM friends WHERE account_id = ?", {caller.accountId});
            // With the default limit of 100, a caller holding 99 friends may add one more and a
            // caller holding 100 is refused. This runs before the duplicate check, so a full list
            // answers LimitReached even for someone already on it.
            if (static_cast<std::size_t>(count.front().Int(0)) >= m_ctx.settings.limits.maxFriends) {
                Fail(ErrorCode::LimitReached, "your friends list is full");
            }
            // An existing pair makes the insert change no row, and that count of 0 is how a
            // duplicate is detected.
            if (tx.Execute("INSERT INTO friends (account_id, friend_id, created_at) VALUES (?, ?, ?) ON CONFLICT "
                           "(account_id, friend_id) DO NOTHING",
                           {caller.accountId, info.accountId, m_ctx.clock.Now()}) == 0) {
                Fail(ErrorCode::Conflict, "this player is already your friend");
            }
        });
        return info;
    });
}

Result<Empty> SocialService::RemoveFriend(const Caller& caller, const AccountRequest& request) {
    return Guard([&]() -> Empty {
        FailIf(CheckId("account id", request.accountId));
        m_ctx.db.Transact([&](storage::Transaction& tx) {
            // The delete doubles as the existence check: no row removed means the player was not
            // on the list.
            if (tx.Execute("DELETE FROM friends WHERE account_id = ? AND friend_id = ?",
                           {caller.accountId, request.accountId}) == 0) {
                Fail(ErrorCode::NotFound, "this player is not on your friends list");
            }
        });
        return {};
    });
}

Result<std::vector<FriendInfo>> SocialService::GetFriends(const Caller& caller) {
    return Guard([&]() -> std::vector<FriendInfo> {
        std::vector<FriendInfo> friends;
        m_ctx.db.Read([&](storage::Transaction& tx) {
            // Starts from an empty list each time the body runs, so a repeated run could not list
            // friends twice.
            friends.clear();
            const auto rows = tx.Query(
                "SELECT a.id, a.display_name, a.last_login, a.country FROM friends f JOIN accounts a ON a.id = "
                "f.friend_id WHERE f.account_id = ? ORDER BY f.created_at, a.id",
                {caller.accountId});
            for (const auto& r : rows) {
                // Statistics take one further query per friend, inside the same read.
                friends.push_back({r.Text(0), r.Text(1), r.Int(2), r.Text(3), ReadStatistics(tx, r.Text(0))});
            }
        });
        return friends;
    });
}

Result<Empty> SocialService::ReportPlayer(const Caller& caller, const ReportRequest& request) {
    return Guard([&]() -> Empty {
        FailIf(CheckId("account id", request.accountId));
        FailIf(CheckText("comment", request.comment, m_ctx.settings.limits.maxCommentBytes));
        if (request.accountId == caller.accountId) {
            Fail(ErrorCode::NotAllowed, "you cannot report yourself");
        }
        // Malformed reports and self-reports are refused above and cost nothing. From here an
        // attempt uses up one of the caller's 20 per hour, even if the reported account turns out
        // not to exist.
        if (!m_ctx.reportsPerPlayer.Allow(caller.accountId)) {
            Fail(ErrorCode::RateLimited, "too many reports; wait and try again");
        }
        m_ctx.db.Transact([&](storage::Transaction& tx) {
            // Throws before the insert, so no report is stored against an unknown id.
            RequireAccount(tx, request.accountId);
            tx.Execute("INSERT INTO reports (reporter_id, reported_id, comment, created_at) VALUES (?, ?, ?, ?)",
                       {caller.accountId, request.accountId, request.comment, m_ctx.clock.Now()});
        });
        return {};
    });
}

}  // namespace backend
