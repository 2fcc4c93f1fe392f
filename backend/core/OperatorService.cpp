/*
 * Carries out the operator's actions on bans, title data, outgoing mail, reports and expired rows.
 * Each method does its work inside Guard, which turns the returned value or a failure into a
 * Result. Input is checked first, then the SQL runs in one Transact for changes or one Read for
 * listings. There is no Caller parameter and no permission check here, so access has to be
 * controlled by whoever holds this service. Apart from the context reference it keeps no state
 * between calls.
 */
#include "backend/core/OperatorService.h"

#include "backend/core/NameRules.h"
#include "backend/core/Queries.h"

namespace backend {

namespace {

// Reports a bad page through Fail, so it must be called from within a Guard body. afterId is an
// exclusive lower bound, which makes 0 the start of the list.
void CheckPage(std::int64_t afterId, std::int64_t limit) {
    if (afterId < 0 || limit < 1 || limit > 1000) {
        Fail(ErrorCode::InvalidRequest, "a page holds 1 to 1000 records");
    }
}

}  // namespace

// Banning an account again replaces its reason and both times, since the table holds one ban per
// account.
Result<BanRecord> OperatorService::Ban(const std::string& accountId, const std::string& reason,
                                       Timestamp durationSeconds) {
    return Guard([&]() -> BanRecord {
        FailIf(CheckId("account id", accountId));
        FailIf(CheckText("reason", reason, 500));
        if (durationSeconds < 0) {
            Fail(ErrorCode::InvalidRequest, "a ban lasts 0 (forever) or more seconds");
        }
        const Timestamp now = m_ctx.clock.Now();
        // An expiry of 0 marks a permanent ban. With now = 1000, a duration of 600 gives 1600,
        // while a duration of 0 stores 0 and not 1000, which would read as already over.
        BanRecord ban{accountId, reason, now, durationSeconds == 0 ? 0 : now + durationSeconds};
        m_ctx.db.Transact([&](storage::Transaction& tx) {
            RequireAccount(tx, accountId);
            tx.Execute(
                "INSERT INTO bans (account_id, reason, created_at, expires_at) VALUES (?, ?, ?, ?) ON CONFLICT "
                "(account_id) DO UPDATE SET reason = excluded.reason, created_at = excluded.created_at, "
                "expires_at = excluded.expires_at",
                {accountId, reason, ban.created, ban.expires});
            // Done in the same transaction as the ban, so there is no moment when the ban is
            // stored but the old sessions still exist.
            tx.Execute("DELETE FROM sessions WHERE account_id = ?", {accountId});
        });
        return ban;
    });
}

Result<Empty> OperatorService::Unban(const std::string& accountId) {
    return Guard([&]() -> Empty {
        FailIf(CheckId("account id", accountId));
        m_ctx.db.Transact([&](storage::Transaction& tx) {
            // Execute gives the number of rows changed; 0 means there was no ban to lift.
            if (tx.Execute("DELETE FROM bans WHERE account_id = ?", {accountId}) == 0) {
                Fail(ErrorCode::NotFound, "this account is not banned");
            }
        });
        return {};
    });
}

Result<std::vector<BanRecord>> OperatorService::ListBans() {
    return Guard([&]() -> std::vector<BanRecord> {
        std::vector<BanRecord> bans;
        m_ctx.db.Read([&](storage::Transaction& tx) {
            // Starting from an empty list keeps the result free of duplicates should the callback
            // run more than once. The other listings do the same.
            bans.clear();
            // Expiry is not filtered, so a ban that has run out is still listed while its row
            // exists. account_id settles the order of bans made at the same time.
            for (const auto& r : tx.Query("SELECT account_id, reason, created_at, expires_at FROM bans ORDER BY "
                                          "created_at, account_id")) {
                bans.push_back({r.Text(0), r.Text(1), r.Int(2), r.Int(3)});
            }
        });
        return bans;
    });
}

// Creates the key or overwrites its value. The name rule is the one PlayerService::GetTitleData
// applies, so a key stored here can also be asked for there.
Result<Empty> OperatorService::SetTitleData(const std::string& key, const std::string& value) {
    return Guard([&]() -> Empty {
        FailIf(CheckIdentifier("title data", key));
        FailIf(CheckText("value", value, m_ctx.settings.limits.maxDataValueBytes));
        m_ctx.db.Transact([&](storage::Transaction& tx) {
            tx.Execute(
                "INSERT INTO title_data (data_key, data_value) VALUES (?, ?) ON CONFLICT (data_key) DO UPDATE "
                "SET data_value = excluded.data_value",
                {key, value});
        });
        return {};
    });
}

Result<Empty> OperatorService::RemoveTitleData(const std::string& key) {
    return Guard([&]() -> Empty {
        FailIf(CheckIdentifier("title data", key));
        m_ctx.db.Transact([&](storage::Transaction& tx) {
            if (tx.Execute("DELETE FROM title_data WHERE data_key = ?", {key}) == 0) {
                Fail(ErrorCode::NotFound, "there is no title data " + key);
            }
        });
        return {};
    });
}

// Reading and deleting share one transaction, so a mail is not left behind for a second call to
// hand out again. Once this returns, the caller holds the mails and the table no longer does.
Result<std::vector<MailRecord>> OperatorService::TakeOutbox(std::int64_t limit) {
    return Guard([&]() -> std::vector<MailRecord> {
        CheckPage(0, limit);
        std::vector<MailRecord> mails;
        const Timestamp now = m_ctx.clock.Now();
        m_ctx.db.Transact([&](storage::Transaction& tx) {
            mails.clear();
            // Expired mails go first so that they don't use up the limit: with two expired and
            // three live mails, a limit of 3 returns the three live ones.
            tx.Execute("DELETE FROM outbox WHERE expires_at <= ?", {now});
            for (const auto& r : tx.Query("SELECT id, recipient, subject, body, created_at FROM outbox ORDER BY id "
                                          "LIMIT ?",
                                          {limit})) {
                mails.push_back({r.Int(0), r.Text(1), r.Text(2), r.Text(3), r.Int(4)});
            }
            for (const MailRecord& mail : mails) {
                tx.Execute("DELETE FROM outbox WHERE id = ?", {mail.id});
            }
        });
        return mails;
    });
}

// Pages by id, not by offset: pass the last id received as the next afterId. With ids 1 to 5 and a
// limit of 2, the calls use 0, 2 and 4. Reports added in between don't shift the pages.
Result<std::vector<ReportRecord>> OperatorService::ListReports(std::int64_t afterId, std::int64_t limit) {
    return Guard([&]() -> std::vector<ReportRecord> {
        CheckPage(afterId, limit);
        std::vector<ReportRecord> reports;
        m_ctx.db.Read([&](storage::Transaction& tx) {
            reports.clear();
            for (const auto& r : tx.Query("SELECT id, reporter_id, reported_id, comment, created_at FROM reports WHERE "
                                          "id > ? ORDER BY id LIMIT ?",
                                          {afterId, limit})) {
                reports.push_back({r.Int(0), r.Text(1), r.Text(2), r.Text(3), r.Int(4)});
            }
        });
        return reports;
    });
}

// One reading of the clock serves all the deletes, so they agree on what has expired. A row whose
// expiry equals now is already expired. Bans and reports are not touched.
Result<Empty> OperatorService::Sweep() {
    return Guard([&]() -> Empty {
        const Timestamp now = m_ctx.clock.Now();
        m_ctx.db.Transact([&](storage::Transaction& tx) {
            tx.Execute("DELETE FROM sessions WHERE expires_at <= ?", {now});
            tx.Execute("DELETE FROM group_applications WHERE expires_at <= ?", {now});
            tx.Execute("DELETE FROM group_invitations WHERE expires_at <= ?", {now});
            tx.Execute("DELETE FROM recovery_tokens WHERE expires_at <= ?", {now});
            tx.Execute("DELETE FROM outbox WHERE expires_at <= ?", {now});
            // Strictly less than today's number, because the counts of the current day are still
            // in use.
            tx.Execute("DELETE FROM client_credits WHERE day < ?", {DayNumber(now)});
        });
        return {};
    });
}

}  // namespace backend
