/*
 * Holds the schema as numbered steps and applies those a database still lacks. Migrate compares
 * the version stored in the one-row table schema_version with the number of steps, runs the
 * missing ones in order and stores the new version, all in one transaction. A step's place in the
 * list is its version number, so the list may only grow at its end.
 */
#include "backend/storage/Schema.h"

#include <fmt/format.h>

namespace backend::storage {

// A database that has passed a step never runs it again: a change to an existing step reaches new
// databases only, and a changed table needs a new step. autoId is pasted into the SQL as it
// stands, so it must be fixed text from the program, such as SQLite's "INTEGER PRIMARY KEY
// AUTOINCREMENT".
std::vector<std::string> Migrations(std::string_view autoId) {
    // Only the first step goes through fmt::format, which puts autoId in place of both {0} marks
    // (the ids of outbox and reports); a literal brace in its SQL would have to be doubled. The
    // later steps are plain text, where {0} would reach the database unchanged.
    return {
        fmt::format(R"sql(
CREATE TABLE accounts (
    id TEXT PRIMARY KEY,
    user_name TEXT,
    user_name_key TEXT UNIQUE,
    display_name TEXT NOT NULL DEFAULT '',
    display_name_key TEXT UNIQUE,
    email TEXT,
    email_key TEXT UNIQUE,
    password_hash TEXT,
    country TEXT NOT NULL DEFAULT '',
    created_at BIGINT NOT NULL,
    last_login BIGINT NOT NULL
);
CREATE TABLE device_credentials (
    device_id TEXT PRIMARY KEY,
    account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    secret_hash TEXT NOT NULL
);
CREATE TABLE social_credentials (
    provider TEXT NOT NULL,
    subject TEXT NOT NULL,
    account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    PRIMARY KEY (provider, subject)
);
CREATE TABLE sessions (
    ticket_hash TEXT PRIMARY KEY,
    account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    created_at BIGINT NOT NULL,
    expires_at BIGINT NOT NULL
);
CREATE INDEX sessions_by_account ON sessions (account_id);
CREATE TABLE bans (
    account_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
    reason TEXT NOT NULL,
    created_at BIGINT NOT NULL,
    expires_at BIGINT NOT NULL
);
CREATE TABLE recovery_tokens (
    token_hash TEXT PRIMARY KEY,
    account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    expires_at BIGINT NOT NULL
);
CREATE TABLE outbox (
    id {0},
    recipient TEXT NOT NULL,
    subject TEXT NOT NULL,
    body TEXT NOT NULL,
    created_at BIGINT NOT NULL
);
CREATE TABLE player_data (
    account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    data_key TEXT NOT NULL,
    data_value TEXT NOT NULL,
    updated_at BIGINT NOT NULL,
    PRIMARY KEY (account_id, data_key)
);
CREATE TABLE statistics (
    account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    value BIGINT NOT NULL,
    updated_at BIGINT NOT NULL,
    PRIMARY KEY (account_id, name)
);
CREATE INDEX statistics_by_value ON statistics (name, value DESC, updated_at, account_id);
CREATE TABLE currencies (
    account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    code TEXT NOT NULL,
    amount BIGINT NOT NULL CHECK (amount >= 0),
    PRIMARY KEY (account_id, code)
);
CREATE TABLE inventory (
    account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    product_id TEXT NOT NULL,
    amount BIGINT NOT NULL CHECK (amount >= 0),
    PRIMARY KEY (account_id, product_id)
);
CREATE TABLE title_data (
    data_key TEXT PRIMARY KEY,
    data_value TEXT NOT NULL
);
CREATE TABLE friends (
    account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    friend_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    created_at BIGINT NOT NULL,
    PRIMARY KEY (account_id, friend_id)
);
CREATE TABLE player_groups (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    name_key TEXT NOT NULL UNIQUE,
    created_at BIGINT NOT NULL
);
CREATE TABLE group_members (
    group_id TEXT NOT NULL REFERENCES player_groups(id) ON DELETE CASCADE,
    account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    role TEXT NOT NULL,
    joined_at BIGINT NOT NULL,
    PRIMARY KEY (group_id, account_id)
);
CREATE INDEX group_members_by_account ON group_members (account_id);
CREATE TABLE group_applications (
    group_id TEXT NOT NULL REFERENCES player_groups(id) ON DELETE CASCADE,
    account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    expires_at BIGINT NOT NULL,
    PRIMARY KEY (group_id, account_id)
);
CREATE INDEX group_applications_by_account ON group_applications (account_id);
CREATE TABLE group_invitations (
    group_id TEXT NOT NULL REFERENCES player_groups(id) ON DELETE CASCADE,
    account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    invited_by TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    expires_at BIGINT NOT NULL,
    PRIMARY KEY (group_id, account_id)
);
CREATE INDEX group_invitations_by_account ON group_invitations (account_id);
CREATE TABLE group_objects (
    group_id TEXT NOT NULL REFERENCES player_groups(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    data TEXT NOT NULL,
    version BIGINT NOT NULL,
    PRIMARY KEY (group_id, name)
);
CREATE TABLE reports (
    id {0},
    reporter_id TEXT NOT NULL,
    reported_id TEXT NOT NULL,
    comment TEXT NOT NULL,
    created_at BIGINT NOT NULL
);
)sql",
                    autoId),
        // A recovery mail leaves the outbox when it is handed over or its code expires; the credits a client
        // added, per account and UTC day.
        R"sql(
ALTER TABLE outbox ADD COLUMN expires_at BIGINT NOT NULL DEFAULT 0;
CREATE TABLE client_credits (
    account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    day BIGINT NOT NULL,
    amount BIGINT NOT NULL,
    PRIMARY KEY (account_id, day)
);
)sql",
        // Rewarded ad views, started and claimed; a claimed view counts for its UTC day.
        R"sql(
CREATE TABLE ad_views (
    id TEXT PRIMARY KEY,
    account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    started_at BIGINT NOT NULL,
    claimed BIGINT NOT NULL,
    day BIGINT NOT NULL
);
CREATE INDEX ad_views_by_account ON ad_views (account_id, claimed, day);
)sql",
    };
}

}  // namespace backend::storage

#include "backend/storage/Database.h"

namespace backend::storage {

// Works through the Database interface alone, so a database class can call it on itself while it
// opens, once its Transact is usable.
int Migrate(Database& db, std::string_view autoId) {
    const std::vector<std::string> migrations = Migrations(autoId);
    const auto last = static_cast<std::int64_t>(migrations.size());
    // One transaction for all steps: if one fails, those before it and the version are undone too,
    // and the next opening starts from the same place. Serializable keeps two programs opening the
    // same database from both applying a step. The work may be run again after an abort, so it
    // keeps its state in locals and changes nothing outside the transaction.
    db.Transact(
        [&](Transaction& tx) {
            // Kept out of the numbered steps, because the version has to be read before it is
            // known which steps to run. On a database already set up this does nothing.
            tx.ExecuteScript("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
            std::vector<Row> rows = tx.Query("SELECT version FROM schema_version");
            std::int64_t version = 0;
            // No row means a new database. The row is inserted now, at 0, because the UPDATE at
            // the end changes an existing row and would store nothing in an empty table.
            if (rows.empty()) {
                tx.Execute("INSERT INTO schema_version (version) VALUES (0)");
            } else {
                version = rows.front().Int(0);
            }
            // Checked before any step runs; the throw rolls the transaction back, so a database at
            // version 4 is left as it was by a program that knows 3.
            if (version > last) {
                throw StorageError(
                    fmt::format("the database's schema version {} is newer than this program's {}", version, last));
            }
            // The stored version is also the index of the first missing step: with 3 steps, a
            // database at version 1 runs those at 1 and 2, a new one runs 0, 1 and 2, and one at 3
            // runs none.
            for (std::int64_t i = version; i < last; ++i) {
                tx.ExecuteScript(migrations[static_cast<std::size_t>(i)]);
            }
            // Needs no WHERE, as the table holds a single row. When no step was missing it writes
            // the same number again.
            tx.Execute("UPDATE schema_version SET version = ?", {last});
        },
        Isolation::Serializable);
    // Reached only after the commit, since Transact rethrows a failure.
    return static_cast<int>(last);
}

}  // namespace backend::storage
