/*
 * Signs players in by e-mail, device or social login, and keeps the accounts, sessions, recovery
 * codes and names behind that. The sign-in paths check the request, count the attempt, find or
 * create the account and end in FinishSignIn, which opens a session and returns its ticket.
 * CheckSession later turns that ticket back into an account, and Authenticate builds on it.
 * Refusals are thrown inside Guard and come out as error Results. Name clashes are looked up first
 * for a clear message, with the database's unique keys deciding races.
 */
#include "backend/core/AccountService.h"

#include <sodium.h>

#include "backend/core/NameRules.h"
#include "backend/core/Queries.h"

namespace backend {

namespace {

// Shared by session tickets and recovery codes. Written in hex they are 32 * 2 = 64 characters
// long, the length that CheckSession and ResetPassword insist on, so a change here makes those
// already handed out fail.
constexpr std::size_t kTicketBytes = 32;

// Returns nothing when both values are acceptable. The id may hold only ASCII letters, digits, '-'
// and '_', while the secret is bounded in length alone. An id such as "ab-1" is refused because it
// has 4 characters and needs at least 8.
std::optional<Error> CheckDevice(std::string_view id, std::string_view secret) {
    bool ok = id.size() >= 8 && id.size() <= 64 && secret.size() >= 16 && secret.size() <= 128;
    for (char c : id) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) {
            ok = false;
        }
    }
    if (!ok) {
        return Error::Make(ErrorCode::InvalidRequest, "the device id or secret is not valid");
    }
    return std::nullopt;
}

// The comparison takes the same time wherever the digests first differ. The sizes must be compared
// first, because sodium_memcmp reads a.size() bytes from both.
bool SameDigest(const std::string& a, const std::string& b) {
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Applies the name rules and the reserved lists; whether another account holds the name is left to
// the transaction that writes it. It throws, so it has to run inside Guard. Bot names are refused
// even when allowStaff is true.
void CheckDisplayNameFree(const ReservedNames& reserved, const std::string& name, bool allowStaff) {
    FailIf(CheckDisplayName(name));
    if (reserved.IsBotName(name)) {
        Fail(ErrorCode::NameNotAvailable, "this name belongs to one of the game's bots");
    }
    if (!allowStaff && reserved.IsStaffName(name)) {
        Fail(ErrorCode::NameNotAvailable, "this name is reserved");
    }
}

}  // namespace

// The dummy hash comes from the same hasher as real passwords, so checking against it costs
// SignInWithEmail the same work. It is made once from random text that is not kept.
AccountService::AccountService(ServiceContext& context)
    : m_ctx(context), m_dummyHash(context.hasher.Hash(context.random.Hex(16))) {}

std::string AccountService::GeneratedUserName(storage::Transaction& tx) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        // The offset keeps the number at eight digits: a draw of 5 gives Player10000005. The key
        // is compared with display names too, so a generated user name does not match what another
        // player is called. After 20 taken names the sign-in is refused rather than looping on.
        std::string name = "Player" + std::to_string(10'000'000 + m_ctx.random.Below(90'000'000));
        const std::string key = FoldName(name);
        if (tx.Query("SELECT 1 FROM accounts WHERE user_name_key = ? OR display_name_key = ?", {key, key}).empty()) {
            return name;
        }
    }
    Fail(ErrorCode::ServiceUnavailable, "could not find a free user name; try again");
}

// Runs in the caller's transaction, so the account and the credential that the caller adds belong
// to one unit of work. The caller must have checked the names; an insert that clashes with a
// unique key surfaces as UniqueViolation, which the callers handle.
std::string AccountService::CreateAccount(storage::Transaction& tx, const NewAccount& a) {
    std::string id = m_ctx.NewId();
    const Timestamp now = m_ctx.clock.Now();
    // Absent values are stored as NULL rather than as empty text, so accounts without an e-mail or
    // display name do not all share one empty key. The display_name column itself takes the text
    // as given, even when empty.
    auto optionalText = [](const std::string& s) { return s.empty() ? storage::Value(nullptr) : storage::Value(s); };
    tx.Execute(
        "INSERT INTO accounts (id, user_name, user_name_key, display_name, display_name_key, email, email_key, "
        "password_hash, created_at, last_login) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {id, optionalText(a.userName), optionalText(FoldName(a.userName)), a.displayName,
         optionalText(FoldName(a.displayName)), optionalText(a.email), optionalText(FoldName(a.email)),
         optionalText(a.passwordHash), now, now});
    for (const char* code : {kCredits, kGold}) {
        tx.Execute("INSERT INTO currencies (account_id, code, amount) VALUES (?, ?, 0)", {id, std::string(code)});
    }
    return id;
}

// The common last step of registration and every sign-in, run inside the caller's transaction. The
// ban check comes before the first write, so a banned account gets no session and its last_login
// is not touched.
SignInResult AccountService::FinishSignIn(storage::Transaction& tx, const std::string& accountId, bool created,
                                          const InfoRequest& info) {
    const Timestamp now = m_ctx.clock.Now();
    if (const auto ban = ActiveBan(tx, accountId, now)) {
        // An expiry of 0 stands for a ban without end and is reported as "never"; other values are
        // sent as ISO time text.
        Fail(ErrorCode::AccountBanned, "this account is banned",
             {{"BanReason", {ban->reason}}, {"BanExpires", {ban->expires == 0 ? "never" : IsoTime(ban->expires)}}});
    }
    SignInResult result;
    result.accountId = accountId;
    result.newlyCreated = created;
    result.sessionTicket = m_ctx.random.Hex(kTicketBytes);
    result.ticketExpires = now + m_ctx.settings.sessionLifetime;
    result.entity = PlayerEntity(accountId);
    // Only the digest is stored, while the plain ticket leaves in the result. It cannot be read
    // back from the table, so each later check has to digest the ticket it is given.
    tx.Execute("INSERT INTO sessions (ticket_hash, account_id, created_at, expires_at) VALUES (?, ?, ?, ?)",
               {SecretDigest(result.sessionTicket), accountId, now, result.ticketExpires});
    tx.Execute("UPDATE accounts SET last_login = ? WHERE id = ?", {now, accountId});
    result.displayName = tx.Query("SELECT display_name FROM accounts WHERE id = ?", {accountId}).front().Text(0);
    // The info part stays unset unless something was asked for. What is read comes from the same
    // transaction that opens the session.
    if (info.inventory || info.currencies || !info.playerDataKeys.empty()) {
        CombinedInfo combined;
        if (info.inventory) {
            combined.inventory = ReadInventory(tx, accountId);
        }
        if (info.currencies) {
            combined.currencies = ReadCurrencies(tx, accountId);
        }
        if (!info.playerDataKeys.empty()) {
            combined.playerData = ReadPlayerData(tx, accountId, info.playerDataKeys);
        }
        result.info = std::move(combined);
    }
    return result;
}

namespace {

// The sign-in methods call this before they count an attempt, so a request with too many or
// malformed keys does not use up the player's allowance.
void CheckInfoRequest(const InfoRequest& info, const Limits& limits) {
    if (info.playerDataKeys.size() > limits.maxKeysPerRequest) {
        Fail(ErrorCode::InvalidRequest, "too many keys");
    }
    for (const auto& key : info.playerDataKeys) {
        FailIf(CheckDataKey(key));
    }
}

}  // namespace

Result<SignInResult> AccountService::Register(const RegisterRequest& request, const std::string& clientAddress) {
    RegisterRequest r = request;
    // A missing display name falls back to the user name before any check, so the value that is
    // checked is also the one that is stored.
    if (r.displayName.empty()) {
        r.displayName = r.userName;
    }
    return Guard([&]() -> SignInResult {
        FailIf(CheckEmail(r.email));
        FailIf(CheckPassword(r.password));
        CheckDisplayNameFree(m_ctx.settings.reservedNames, r.userName, false);
        CheckDisplayNameFree(m_ctx.settings.reservedNames, r.displayName, false);
        // Counted after the cheap checks, so a mistyped form costs no attempt, and before the
        // password hash, so the limit also bounds that slow work.
        m_ctx.signIns.CountAddress(clientAddress);
        // Hashing is slow on purpose, so it is done before the transaction opens and does not hold
        // up other database work.
        const std::string hash = m_ctx.hasher.Hash(r.password);
        SignInResult result;
        try {
            m_ctx.db.Transact([&](storage::Transaction& tx) {
                // These three lookups exist to name the field that clashes. They compare folded
                // keys, so two spellings that fold alike count as the same e-mail or name.
                if (!tx.Query("SELECT 1 FROM accounts WHERE email_key = ?", {FoldName(r.email)}).empty()) {
                    Fail(ErrorCode::NameTaken, "an account with this e-mail exists", {{"Email", {"taken"}}});
                }
                if (!tx.Query("SELECT 1 FROM accounts WHERE user_name_key = ?", {FoldName(r.userName)}).empty()) {
                    Fail(ErrorCode::NameTaken, "this user name is taken", {{"Username", {"taken"}}});
                }
                if (!tx.Query("SELECT 1 FROM accounts WHERE display_name_key = ?", {FoldName(r.displayName)}).empty()) {
                    Fail(ErrorCode::NameTaken, "this display name is taken", {{"DisplayName", {"taken"}}});
                }
                const std::string id = CreateAccount(tx, {r.userName, r.displayName, r.email, hash});
                result = FinishSignIn(tx, id, true, {});
            });
        } catch (const storage::UniqueViolation&) {
            // Reached when another registration took one of the values after the lookups above;
            // which one is not known here, so the message names all three.
            Fail(ErrorCode::NameTaken, "the e-mail, user name or display name was just taken");
        }
        return result;
    });
}

Result<SignInResult> AccountService::SignInWithEmail(const EmailSignInRequest& request,
                                                     const std::string& clientAddress) {
    return Guard([&]() -> SignInResult {
        FailIf(CheckEmail(request.email));
        // An empty or overlong password gets the same answer as a wrong one, and the upper bound
        // limits how much text the hasher is given.
        if (request.password.empty() || request.password.size() > 128) {
            Fail(ErrorCode::InvalidCredentials, "the e-mail or password is wrong");
        }
        CheckInfoRequest(request.info, m_ctx.settings.limits);
        const std::string accountKey = "email:" + FoldName(request.email);
        // Counted before the account is looked up, so attempts on unknown e-mails are limited as
        // well. The key is folded, so respelling an e-mail does not start a new count.
        m_ctx.signIns.Begin(accountKey, clientAddress);
        std::string accountId, hash;
        // Only the lookup happens in this transaction; the slow password check below runs after it
        // has ended.
        m_ctx.db.Read([&](storage::Transaction& tx) {
            const auto rows =
                tx.Query("SELECT id, password_hash FROM accounts WHERE email_key = ?", {FoldName(request.email)});
            accountId = rows.empty() ? std::string() : rows.front().Text(0);
            hash = rows.empty() ? std::string() : rows.front().Text(1);
        });
        // An unknown e-mail, or an account without a password, is checked against the dummy hash,
        // so the time taken does not tell whether the account exists. The empty tests on the next
        // line still refuse it, even if that check were to succeed.
        const bool verified = m_ctx.hasher.Verify(hash.empty() ? m_dummyHash : hash, request.password);
        if (accountId.empty() || hash.empty() || !verified) {
            Fail(ErrorCode::InvalidCredentials, "the e-mail or password is wrong");
        }
        // Marks the password as right. FinishSignIn may still refuse the account after this
        // because of a ban.
        m_ctx.signIns.Succeeded(accountKey, clientAddress);
        SignInResult result;
        m_ctx.db.Transact([&](storage::Transaction& tx) { result = FinishSignIn(tx, accountId, false, request.info); });
        return result;
    });
}

// The first sign-in from an unknown device can create the account, if the request allows it. From
// then on the stored secret digest decides: a wrong secret is refused and never leads to a second
// account.
Result<SignInResult> AccountService::SignInWithDevice(const DeviceSignInRequest& request,
                                                      const std::string& clientAddress) {
    return Guard([&]() -> SignInResult {
        FailIf(CheckDevice(request.deviceId, request.deviceSecret));
        CheckInfoRequest(request.info, m_ctx.settings.limits);
        const std::string accountKey = "device:" + request.deviceId;
        m_ctx.signIns.Begin(accountKey, clientAddress);
        const std::string digest = SecretDigest(request.deviceSecret);
        SignInResult result;
        // Lookup and creation sit together in one repeatable step, so a second run starts from the
        // lookup again and sees what has been stored since the first.
        auto attempt = [&] {
            m_ctx.db.Transact([&](storage::Transaction& tx) {
                const auto rows = tx.Query("SELECT account_id, secret_hash FROM device_credentials WHERE device_id = ?",
                                           {request.deviceId});
                if (!rows.empty()) {
                    if (!SameDigest(rows.front().Text(1), digest)) {
                        Fail(ErrorCode::InvalidCredentials, "the device secret is wrong");
                    }
                    result = FinishSignIn(tx, rows.front().Text(0), false, request.info);
                    return;
                }
                if (!request.createAccount) {
                    Fail(ErrorCode::AccountNotFound, "no account belongs to this device");
                }
                // The account starts with a generated user name and no display name, e-mail or
                // password, so SignInWithEmail cannot open it.
                const std::string id = CreateAccount(tx, {GeneratedUserName(tx), "", "", ""});
                tx.Execute("INSERT INTO device_credentials (device_id, account_id, secret_hash) VALUES (?, ?, ?)",
                           {request.deviceId, id, digest});
                result = FinishSignIn(tx, id, true, request.info);
            });
        };
        // Say two calls for one new device both find no row. One insert wins and the other hits
        // the unique key; its second run finds the row, compares the secret and signs in with
        // newlyCreated false. A generated name taken in the meantime is also replaced by a new
        // draw. A second violation is not caught here.
        try {
            attempt();
        } catch (const storage::UniqueViolation&) {
            attempt();  // the same device signed in twice at once: the other one created the account
        }
        m_ctx.signIns.Succeeded(accountKey, clientAddress);
        return result;
    });
}

Result<SignInResult> AccountService::SignInWithSocial(const SocialSignInRequest& request,
                                                      const std::string& clientAddress) {
    return Guard([&]() -> SignInResult {
        if (!m_ctx.social) {
            Fail(ErrorCode::NotAllowed, "social sign-in is not configured on this service");
        }
        CheckInfoRequest(request.info, m_ctx.settings.limits);
        // A token is signed, so there is nothing to guess: only the address's attempts are bounded.
        m_ctx.signIns.CountAddress(clientAddress);
        // Checked before any transaction opens. A refusal passes on the verifier's own error, so
        // the client sees its code and message.
        const Result<SocialIdentity> identity = m_ctx.social->Verify(request.accessToken, m_ctx.clock.Now());
        if (!identity) {
            throw Failure{identity.GetError()};
        }
        const SocialIdentity& who = identity.Value();
        SignInResult result;
        auto attempt = [&] {
            m_ctx.db.Transact([&](storage::Transaction& tx) {
                // Provider and subject are matched as a pair, because a subject identifies a
                // person only within its provider.
                const auto rows =
                    tx.Query("SELECT account_id FROM social_credentials WHERE provider = ? AND subject = ?",
                             {who.provider, who.subject});
                if (!rows.empty()) {
                    result = FinishSignIn(tx, rows.front().Text(0), false, request.info);
                    return;
                }
                if (!request.createAccount) {
                    Fail(ErrorCode::AccountNotFound, "no account belongs to this social login");
                }
                const std::string id = CreateAccount(tx, {GeneratedUserName(tx), "", "", ""});
                tx.Execute("INSERT INTO social_credentials (provider, subject, account_id) VALUES (?, ?, ?)",
                           {who.provider, who.subject, id});
                result = FinishSignIn(tx, id, true, request.info);
            });
        };
        // As with devices, a clash means that a parallel call stored the same login or name first,
        // and the second run then finds that account or draws a new name.
        try {
            attempt();
        } catch (const storage::UniqueViolation&) {
            attempt();
        }
        return result;
    });
}

Result<Empty> AccountService::SendRecoveryMail(const RecoveryMailRequest& request, const std::string& clientAddress) {
    return Guard([&]() -> Empty {
        FailIf(CheckEmail(request.email));
        // Both limits use one limiter and are kept apart by the key's prefix. An empty client
        // address skips the first. When the address is over its limit, the e-mail's allowance is
        // not touched, so repeated calls from there do not use up its owner's mails.
        const bool addressOk = clientAddress.empty() || m_ctx.recoveryMailsPerAddress.Allow("addr:" + clientAddress);
        if (!addressOk || !m_ctx.recoveryMailsPerAddress.Allow("email:" + FoldName(request.email))) {
            Fail(ErrorCode::RateLimited, "too many recovery mails; wait and try again");
        }
        const std::string token = m_ctx.random.Hex(kTicketBytes);
        const Timestamp now = m_ctx.clock.Now();
        const Timestamp expires = now + m_ctx.settings.recoveryLifetime;
        m_ctx.db.Transact([&](storage::Transaction& tx) {
            const auto rows = tx.Query("SELECT id, email FROM accounts WHERE email_key = ?", {FoldName(request.email)});
            // An unknown e-mail ends here without an error, and the caller gets the same success
            // as for a known one, so the reply does not reveal who has an account.
            if (rows.empty()) {
                return;
            }
            const std::string accountId = rows.front().Text(0);
            // Older codes go first, so only the newest mail holds a working code.
            tx.Execute("DELETE FROM recovery_tokens WHERE account_id = ?", {accountId});
            tx.Execute("INSERT INTO recovery_tokens (token_hash, account_id, expires_at) VALUES (?, ?, ?)",
                       {SecretDigest(token), accountId, expires});
            // The mail holds the code in the clear: it stays only until it is handed over or the code expires.
            tx.Execute("INSERT INTO outbox (recipient, subject, body, created_at, expires_at) VALUES (?, ?, ?, ?, ?)",
                       {rows.front().Text(1), std::string("Fireteam account recovery"),
                        "Someone asked to reset the password of your Fireteam account.\n"
                        "If it was you, use this recovery code: " +
                            token + "\nThe code works once, until " + IsoTime(expires) +
                            ".\nIf it was not you, ignore this mail.",
                        now, expires});
        });
        return {};
    });
}

Result<Empty> AccountService::ResetPassword(const ResetPasswordRequest& request) {
    return Guard([&]() -> Empty {
        FailIf(CheckPassword(request.newPassword));
        // CheckId returns an error when the text is malformed, so a true value here means a bad
        // code. Malformed, unknown and expired codes all get the same answer.
        if (CheckId("recovery code", request.recoveryToken) || request.recoveryToken.size() != kTicketBytes * 2) {
            Fail(ErrorCode::InvalidCredentials, "the recovery code is not valid or has expired");
        }
        const std::string hash = m_ctx.hasher.Hash(request.newPassword);
        m_ctx.db.Transact([&](storage::Transaction& tx) {
            // A code is refused from the very moment it expires: one that ends at 1000 still works
            // at 999 but not at 1000.
            const auto rows = tx.Query("SELECT account_id FROM recovery_tokens WHERE token_hash = ? AND expires_at > ?",
                                       {SecretDigest(request.recoveryToken), m_ctx.clock.Now()});
            if (rows.empty()) {
                Fail(ErrorCode::InvalidCredentials, "the recovery code is not valid or has expired");
            }
            const std::string accountId = rows.front().Text(0);
            tx.Execute("UPDATE accounts SET password_hash = ? WHERE id = ?", {hash, accountId});
            // Removing the code in the same transaction as the password change is what makes it
            // work only once.
            tx.Execute("DELETE FROM recovery_tokens WHERE account_id = ?", {accountId});
            // A new password signs out every session the old one opened.
            tx.Execute("DELETE FROM sessions WHERE account_id = ?", {accountId});
        });
        return {};
    });
}

// Signing out with an unknown or already removed ticket deletes nothing and still succeeds, so a
// client may repeat the call.
Result<Empty> AccountService::SignOut(const std::string& ticket) {
    return Guard([&]() -> Empty {
        m_ctx.db.Transact([&](storage::Transaction& tx) {
            tx.Execute("DELETE FROM sessions WHERE ticket_hash = ?", {SecretDigest(ticket)});
        });
        return {};
    });
}

Result<SessionInfo> AccountService::CheckSession(const std::string& ticket) {
    return Guard([&]() -> SessionInfo {
        // The shape is tested first, so text that cannot be a ticket is refused without a digest
        // or a database read.
        if (ticket.size() != kTicketBytes * 2 || CheckId("ticket", ticket)) {
            Fail(ErrorCode::NotSignedIn, "the session ticket is not valid");
        }
        SessionInfo info;
        const Timestamp now = m_ctx.clock.Now();
        m_ctx.db.Read([&](storage::Transaction& tx) {
            const auto rows = tx.Query(
                "SELECT s.account_id, s.expires_at, a.display_name FROM sessions s JOIN accounts a ON a.id = "
                "s.account_id WHERE s.ticket_hash = ?",
                {SecretDigest(ticket)});
            if (rows.empty()) {
                Fail(ErrorCode::NotSignedIn, "the session ticket is not valid");
            }
            // The query returns account, expiry and name, but SessionInfo takes account, name and
            // expiry, hence the column order 0, 2, 1.
            info = SessionInfo{rows.front().Text(0), rows.front().Text(2), rows.front().Int(1)};
            // A ban therefore also stops sessions opened before it, at their next check. The
            // session row stays, so the ticket works again if the ban ends before the session
            // does.
            if (info.expires > now && ActiveBan(tx, info.accountId, now)) {
                Fail(ErrorCode::NotSignedIn, "the session is no longer valid");
            }
        });
        // The expired row is deleted in a transaction of its own, because the one above is only
        // for reading. A session whose expiry equals the present time already counts as expired.
        if (info.expires <= now) {
            m_ctx.db.Transact([&](storage::Transaction& tx) {
                tx.Execute("DELETE FROM sessions WHERE ticket_hash = ?", {SecretDigest(ticket)});
            });
            Fail(ErrorCode::NotSignedIn, "the session has expired; sign in again");
        }
        return info;
    });
}

// Nothing is cached: every call goes through CheckSession, so a sign-out, ban or password reset
// takes effect at the next request.
Result<Caller> AccountService::Authenticate(const std::string& ticket) {
    const Result<SessionInfo> session = CheckSession(ticket);
    if (!session) {
        return session.GetError();
    }
    return Caller{session.Value().accountId};
}

Result<AccountInfo> AccountService::Lookup(const LookupRequest& request) {
    return Guard([&]() -> AccountInfo {
        // Each filled field adds 1, so an account id together with a user name gives 2 and is
        // refused, as is an empty request with 0.
        const int given = !request.accountId.empty() + !request.userName.empty() + !request.displayName.empty();
        if (given != 1) {
            Fail(ErrorCode::InvalidRequest, "give exactly one of accountId, userName and displayName");
        }
        // The statement is picked from fixed texts and the player's input is only ever bound as a
        // value. Ids are matched exactly, names by their folded key.
        const char* sql = nullptr;
        std::string key;
        if (!request.accountId.empty()) {
            FailIf(CheckId("account id", request.accountId));
            sql = "SELECT id, user_name, display_name, created_at FROM accounts WHERE id = ?";
            key = request.accountId;
        } else if (!request.userName.empty()) {
            sql = "SELECT id, user_name, display_name, created_at FROM accounts WHERE user_name_key = ?";
            key = FoldName(request.userName);
        } else {
            sql = "SELECT id, user_name, display_name, created_at FROM accounts WHERE display_name_key = ?";
            key = FoldName(request.displayName);
        }
        AccountInfo info;
        m_ctx.db.Read([&](storage::Transaction& tx) {
            const auto rows = tx.Query(sql, {key});
            if (rows.empty()) {
                Fail(ErrorCode::AccountNotFound, "no account matches");
            }
            const auto& r = rows.front();
            info = AccountInfo{r.Text(0), r.Text(1), r.Text(2), r.Int(3), PlayerEntity(r.Text(0))};
        });
        return info;
    });
}

Result<Profile> AccountService::GetProfile(const Caller& caller, const ProfileRequest& request) {
    return Guard([&]() -> Profile {
        // An empty id asks for the caller's own profile; with any other id, one player can read
        // another's.
        const std::string id = request.accountId.empty() ? caller.accountId : request.accountId;
        FailIf(CheckId("account id", id));
        Profile profile;
        m_ctx.db.Read([&](storage::Transaction& tx) {
            auto found = ReadProfile(tx, id);
            if (!found) {
                Fail(ErrorCode::AccountNotFound, "no account has this id");
            }
            profile = std::move(*found);
        });
        return profile;
    });
}

// The shared last step of SetDisplayName and GrantDisplayName. It checks only that the name is
// free and the account exists, so the name rules and reserved lists must be applied before it is
// called.
Result<DisplayNameRequest> AccountService::WriteDisplayName(const std::string& accountId,
                                                            const std::string& displayName) {
    return Guard([&]() -> DisplayNameRequest {
        try {
            m_ctx.db.Transact([&](storage::Transaction& tx) {
                const auto owner =
                    tx.Query("SELECT id FROM accounts WHERE display_name_key = ?", {FoldName(displayName)});
                // The account itself may already hold the key, which lets a player change to
                // another spelling that folds to the same name.
                if (!owner.empty() && owner.front().Text(0) != accountId) {
                    Fail(ErrorCode::NameTaken, "another player has this display name");
                }
                // No row updated means that the id belongs to no account.
                if (tx.Execute("UPDATE accounts SET display_name = ?, display_name_key = ? WHERE id = ?",
                               {displayName, FoldName(displayName), accountId}) == 0) {
                    Fail(ErrorCode::AccountNotFound, "no account has this id");
                }
            });
        } catch (const storage::UniqueViolation&) {
            // Another account took the name between the lookup and the update, so the answer is
            // the same as if the lookup had found it.
            Fail(ErrorCode::NameTaken, "another player has this display name");
        }
        return DisplayNameRequest{displayName};
    });
}

Result<DisplayNameRequest> AccountService::SetDisplayName(const Caller& caller, const DisplayNameRequest& request) {
    // The checks run in a Guard of their own that yields no value; the name is written only once
    // they have passed.
    const auto refusal = Guard([&]() -> Empty {
        FailIf(CheckDisplayName(request.displayName));
        const ReservedNames& reserved = m_ctx.settings.reservedNames;
        if (reserved.IsBotName(request.displayName)) {
            Fail(ErrorCode::NameNotAvailable, "this name belongs to one of the game's bots");
        }
        if (reserved.IsStaffName(request.displayName)) {
            // A staff member who was given the name may set it again; nobody else may take it.
            bool own = false;
            // Holding the name is judged by the stored key of the caller's account, so a staff
            // name has to be given through GrantDisplayName before its holder can set it here.
            m_ctx.db.Read([&](storage::Transaction& tx) {
                own = !tx.Query("SELECT 1 FROM accounts WHERE id = ? AND display_name_key = ?",
                                {caller.accountId, FoldName(request.displayName)})
                           .empty();
            });
            if (!own) {
                Fail(ErrorCode::NameNotAvailable, "this name is reserved");
            }
        }
        return {};
    });
    if (!refusal) {
        return refusal.GetError();
    }
    return WriteDisplayName(caller.accountId, request.displayName);
}

// Unlike SetDisplayName, this lets reserved staff names through. It takes no Caller, so the right
// to grant a name has to be settled by whoever calls it.
Result<DisplayNameRequest> AccountService::GrantDisplayName(const std::string& accountId,
                                                            const std::string& displayName) {
    const auto refusal = Guard([&]() -> Empty {
        FailIf(CheckId("account id", accountId));
        CheckDisplayNameFree(m_ctx.settings.reservedNames, displayName, true);
        return {};
    });
    if (!refusal) {
        return refusal.GetError();
    }
    return WriteDisplayName(accountId, displayName);
}

Result<Empty> AccountService::SetCountry(const Caller& caller, const CountryRequest& request) {
    return Guard([&]() -> Empty {
        FailIf(CheckCountry(request.country));
        m_ctx.db.Transact([&](storage::Transaction& tx) {
            // The account id comes from the Caller and not from the request, so players can change
            // only their own country.
            tx.Execute("UPDATE accounts SET country = ? WHERE id = ?", {request.country, caller.accountId});
        });
        return {};
    });
}

}  // namespace backend
