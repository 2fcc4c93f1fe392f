// Accounts: every kind of sign-in, bans, sessions, recovery, names and lookups.
#include "DatabaseSuite.h"

#include <atomic>
#include <thread>

#include "backend/core/Queries.h"
#include "backend/core/SocialToken.h"

namespace backend::test {
namespace {

// Shared base of the account tests. It shortens access to the account service of the backend under
// test and signs in by e-mail with an empty client address; the throttle tests below pass real
// addresses instead.
class AccountTest : public DatabaseTest {
protected:
    AccountService& A() { return b.S().Accounts(); }
    Result<SignInResult> EmailSignIn(const std::string& email, const std::string& password, InfoRequest info = {}) {
        return A().SignInWithEmail(EmailSignInRequest{email, password, std::move(info)}, "");
    }
};

// Signs in twice to the same account, first by registering and then by e-mail, and checks that the
// second answer carries just the extra information asked for.
TEST_P(AccountTest, EmailRegistrationThenSignInWithCombinedInformation) {
    const SignInResult reg = b.Register("Alice");
    EXPECT_TRUE(reg.newlyCreated);
    EXPECT_EQ(reg.displayName, "Alice");
    EXPECT_EQ(reg.entity, (EntityKey{reg.accountId, kPlayerEntityType}));
    Must(b.S().Players().UpdatePlayerData(TestBackend::CallerOf(reg), {"", {{"Player", "{}"}, {"Other", "x"}}, {}}));

    // The e-mail is matched whatever its case.
    const SignInResult again =
        Must(EmailSignIn("ALICE@example.com", "password-Alice", {true, true, {"Player", "Selected"}}));
    EXPECT_FALSE(again.newlyCreated);
    EXPECT_EQ(again.accountId, reg.accountId);
    // Each sign-in opens a session of its own, so the ticket must differ although the account is
    // the same.
    EXPECT_NE(again.sessionTicket, reg.sessionTicket);
    ASSERT_TRUE(again.info.has_value());
    // Both currencies are listed with 0 for an account that was never given any, so a caller need
    // not handle a missing code.
    EXPECT_EQ(again.info->currencies, (std::map<std::string, std::int64_t>{{"CO", 0}, {"GO", 0}}));
    // "Other" is stored but was not asked for, and "Selected" was asked for but is not stored:
    // neither appears, and the missing key is no error.
    EXPECT_EQ(again.info->playerData, (TextMap{{"Player", "{}"}}));
    EXPECT_TRUE(again.info->inventory.empty());
    // Nothing asked, nothing brought.
    EXPECT_FALSE(Must(EmailSignIn("alice@example.com", "password-Alice")).info.has_value());
}

// The code and the message must both match, otherwise the answer would tell a stranger which
// e-mails have an account.
TEST_P(AccountTest, WrongPasswordAndUnknownEmailGetTheSameAnswer) {
    b.Register("Alice");
    const auto wrong = EmailSignIn("alice@example.com", "password-Bob");
    const auto unknown = EmailSignIn("nobody@example.com", "password-Alice");
    ASSERT_TRUE(FailsWith(wrong, ErrorCode::InvalidCredentials));
    ASSERT_TRUE(FailsWith(unknown, ErrorCode::InvalidCredentials));
    EXPECT_EQ(wrong.GetError().message, unknown.GetError().message);
}

TEST_P(AccountTest, DeviceAccountIsCreatedOnceAndNeedsItsSecret) {
    // The flag after the secret allows an account to be created. It stays true for the second
    // sign-in, which must still find the first account rather than make another.
    const DeviceSignInRequest device{"device-0123456789", "secret-0123456789abcdef", true, {}};
    const SignInResult first = Must(A().SignInWithDevice(device, ""));
    EXPECT_TRUE(first.newlyCreated);
    EXPECT_EQ(first.displayName, "");  // the game sets it from the generated user name
    const AccountInfo info = Must(A().Lookup(LookupRequest{first.accountId, "", ""}));
    // rfind with position 0 looks only at the start, so a result of 0 means the generated name
    // begins with "Player".
    EXPECT_EQ(info.userName.rfind("Player", 0), 0u) << info.userName;

    const SignInResult second = Must(A().SignInWithDevice(device, ""));
    EXPECT_FALSE(second.newlyCreated);
    EXPECT_EQ(second.accountId, first.accountId);

    DeviceSignInRequest wrongSecret = device;
    // Only the last character differs, so a comparison that stopped early would let this secret
    // through.
    wrongSecret.deviceSecret = "secret-0123456789abcdeX";
    EXPECT_TRUE(FailsWith(A().SignInWithDevice(wrongSecret, ""), ErrorCode::InvalidCredentials));
    // With the creation flag false an unknown device is reported as not found instead of getting
    // an account.
    EXPECT_TRUE(FailsWith(A().SignInWithDevice({"device-unknown-1", device.deviceSecret, false, {}}, ""),
                          ErrorCode::AccountNotFound));
    // Creation is allowed here, so the refusal comes from the form of the id, which has a space
    // and an exclamation mark.
    EXPECT_TRUE(
        FailsWith(A().SignInWithDevice({"bad id!", device.deviceSecret, true, {}}, ""), ErrorCode::InvalidRequest));
}

TEST_P(AccountTest, SocialTokenIsCheckedBySignatureAndExpiry) {
    const Timestamp now = b.clock.Now();
    // The token names its user and its last valid time, 600 seconds ahead; the Advance(601) below
    // moves the clock one second past it.
    const std::string token = SignedTokenVerifier::Issue(kSocialSecret, "social-user-7", now + 600);
    const SignInResult first = Must(A().SignInWithSocial({token, true, {}}, ""));
    EXPECT_TRUE(first.newlyCreated);
    // The account hangs on the user named in the token, so using the token again finds the account
    // made the first time.
    EXPECT_EQ(Must(A().SignInWithSocial({token, true, {}}, "")).accountId, first.accountId);

    // User and expiry equal those of the good token, which leaves the signing secret as the only
    // reason to refuse it.
    const std::string forged = SignedTokenVerifier::Issue("another-secret-of-16-bytes", "social-user-7", now + 600);
    EXPECT_TRUE(FailsWith(A().SignInWithSocial({forged, true, {}}, ""), ErrorCode::InvalidCredentials));
    EXPECT_TRUE(FailsWith(A().SignInWithSocial({"not-a-token", true, {}}, ""), ErrorCode::InvalidCredentials));
    b.clock.Advance(601);
    EXPECT_TRUE(FailsWith(A().SignInWithSocial({token, true, {}}, ""), ErrorCode::InvalidCredentials));
}

// Follows one account through a timed ban, its expiry, an endless ban and its lifting, signing in
// at each stage to see what the answer reveals.
TEST_P(AccountTest, BannedAccountIsToldItsBanOnlyWithTheRightPassword) {
    const SignInResult alice = b.Register("Alice");
    Must(b.S().Operator().Ban(alice.accountId, "cheating", 7200));

    const auto banned = EmailSignIn("alice@example.com", "password-Alice");
    ASSERT_TRUE(FailsWith(banned, ErrorCode::AccountBanned));
    EXPECT_EQ(banned.GetError().details.at("BanReason"), std::vector<std::string>{"cheating"});
    // The comparison is exact, so the clock must not move between the Ban call and this line.
    EXPECT_EQ(banned.GetError().details.at("BanExpires").at(0), IsoTime(b.clock.Now() + 7200));
    // Without the password nobody learns of the ban.
    const auto guess = EmailSignIn("alice@example.com", "password-wrong");
    ASSERT_TRUE(FailsWith(guess, ErrorCode::InvalidCredentials));
    // Besides the error code, the details must be empty too: a ban reason left in them would give
    // the ban away.
    EXPECT_TRUE(guess.GetError().details.empty());
    // The ban ended the session it had.
    EXPECT_TRUE(FailsWith(A().CheckSession(alice.sessionTicket), ErrorCode::NotSignedIn));

    // The ban ran for 7200 seconds, so one second beyond that the account signs in again without
    // an Unban.
    b.clock.Advance(7201);
    EXPECT_TRUE(EmailSignIn("alice@example.com", "password-Alice").Ok());
    // A duration of 0 means a ban without end, which the details report as "never" in place of a
    // time.
    Must(b.S().Operator().Ban(alice.accountId, "again", 0));
    EXPECT_EQ(EmailSignIn("alice@example.com", "password-Alice").GetError().details.at("BanExpires").at(0), "never");
    Must(b.S().Operator().Unban(alice.accountId));
    EXPECT_TRUE(EmailSignIn("alice@example.com", "password-Alice").Ok());
    // With no ban left to lift, a second Unban is an error rather than a silent success.
    EXPECT_TRUE(FailsWith(b.S().Operator().Unban(alice.accountId), ErrorCode::NotFound));
}

TEST_P(AccountTest, SessionCheckFollowsRenamesExpiryAndSignOut) {
    const SignInResult alice = b.Register("Alice");
    EXPECT_EQ(Must(A().CheckSession(alice.sessionTicket)).displayName, "Alice");
    // Alice already has a display name, so the rename costs gold and would be refused without this
    // grant.
    Must(b.S().Economy().AdjustCurrency(alice.accountId, "GO", b.S().Settings().renameGold));
    Must(A().SetDisplayName(TestBackend::CallerOf(alice), {"Alicia"}));
    // The ticket is the one from before the rename: the check must return the current name, not
    // the one held when the session began.
    const SessionInfo info = Must(A().CheckSession(alice.sessionTicket));
    EXPECT_EQ(info.accountId, alice.accountId);
    EXPECT_EQ(info.displayName, "Alicia");

    // No time has passed since registration, so this lands exactly on the end of the session, and
    // a ticket is already refused at that moment.
    b.clock.Advance(b.S().Settings().sessionLifetime);
    EXPECT_TRUE(FailsWith(A().CheckSession(alice.sessionTicket), ErrorCode::NotSignedIn));

    const SignInResult fresh = Must(EmailSignIn("alice@example.com", "password-Alice"));
    Must(A().SignOut(fresh.sessionTicket));
    EXPECT_TRUE(FailsWith(A().CheckSession(fresh.sessionTicket), ErrorCode::NotSignedIn));
    // A ticket is arbitrary text from the client. SQL inside it must be compared as a plain value,
    // or the condition would match some session.
    EXPECT_TRUE(FailsWith(A().CheckSession("' OR 1=1 --"), ErrorCode::NotSignedIn));
}

// Runs a table of registrations that must each fail with a given code, against a database where
// only Alice exists.
TEST_P(AccountTest, RegistrationRefusals) {
    b.Register("Alice");
    struct Case {
        RegisterRequest request;
        ErrorCode code;
    };
    // Fields are e-mail, user name, password and display name. The first three rows clash with
    // Alice in one field each, in another case; the last four are malformed in one field each.
    // Rows reuse the same free e-mail and name, so one that registered by mistake would also upset
    // the rows after it.
    const Case cases[] = {
        {{"ALICE@example.com", "Other", "password-1", ""}, ErrorCode::NameTaken},
        {{"other@example.com", "alice", "password-1", ""}, ErrorCode::NameTaken},
        {{"other@example.com", "Other", "password-1", "ALICE"}, ErrorCode::NameTaken},
        {{"other@example.com", "hunter", "password-1", ""}, ErrorCode::NameNotAvailable},        // a bot's name
        {{"other@example.com", "Other", "password-1", "DevLead"}, ErrorCode::NameNotAvailable},  // staff
        {{"other@example.com", "Robert');DROP TABLE accounts;--", "password-1", ""}, ErrorCode::InvalidRequest},
        {{"other@example.com", "ab", "password-1", ""}, ErrorCode::InvalidRequest},
        {{"not-an-email", "Other", "password-1", ""}, ErrorCode::InvalidRequest},
        {{"other@example.com", "Other", "12345", ""}, ErrorCode::InvalidRequest},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(FailsWith(A().Register(c.request, ""), c.code)) << c.request.userName << " " << c.request.email;
    }
    // None of them left an account behind.
    EXPECT_TRUE(FailsWith(A().Lookup({"", "Other", ""}), ErrorCode::AccountNotFound));
    EXPECT_TRUE(A().Lookup({"", "", "Alice"}).Ok());
}

// Covers who may take which display name: clashes ignore case, some names are kept for staff, and
// some not even the operator can give.
TEST_P(AccountTest, DisplayNamesAreUniqueAndReservedNamesGuarded) {
    const Caller alice = TestBackend::CallerOf(b.Register("Alice"));
    const SignInResult bob = b.Register("Bob");
    for (const std::string& id : {alice.accountId, bob.accountId}) {
        // Ten times the price keeps a shortage of gold from being the reason for any refusal
        // below.
        Must(b.S().Economy().AdjustCurrency(id, "GO", 10 * b.S().Settings().renameGold));
    }
    EXPECT_TRUE(FailsWith(A().SetDisplayName(alice, {"BOB"}), ErrorCode::NameTaken));
    EXPECT_TRUE(FailsWith(A().SetDisplayName(alice, {"Viper"}), ErrorCode::NameNotAvailable));
    EXPECT_TRUE(FailsWith(A().SetDisplayName(alice, {"modsquad"}), ErrorCode::NameNotAvailable));
    EXPECT_TRUE(FailsWith(A().SetDisplayName(alice, {"a<b>"}), ErrorCode::InvalidRequest));
    // After four refusals the old name must still stand, so a refused rename leaves nothing half
    // done.
    EXPECT_EQ(Must(A().GetProfile(alice, {})).displayName, "Alice");

    // Only the operator gives a staff name, and then its holder may set it again.
    Must(A().GrantDisplayName(bob.accountId, "ModSquad"));
    // The session dates from before the grant and still shows the new name.
    EXPECT_EQ(Must(A().CheckSession(bob.sessionTicket)).displayName, "ModSquad");
    EXPECT_TRUE(A().SetDisplayName(TestBackend::CallerOf(bob), {"ModSquad"}).Ok());
    // The operator's right covers staff names only: "Ghost" stays unavailable, and a name in use
    // by another player stays taken.
    EXPECT_TRUE(FailsWith(A().GrantDisplayName(bob.accountId, "Ghost"), ErrorCode::NameNotAvailable));
    EXPECT_TRUE(FailsWith(A().GrantDisplayName(bob.accountId, "Alice"), ErrorCode::NameTaken));
    // Changing case of one's own name is no clash with oneself.
    EXPECT_TRUE(A().SetDisplayName(alice, {"ALICE"}).Ok());
}

// Tracks one account's gold through a free first name, a refused rename, a paid one, a name clash
// and a grant, so each balance below builds on the one before.
TEST_P(AccountTest, ARenameTakesItsGoldInTheSameTransactionAndTheFirstNameIsFree) {
    const std::int64_t price = b.S().Settings().renameGold;
    const auto gold = [&](const std::string& id) {
        // at throws when "GO" is missing, so a balance that is not reported fails the test instead
        // of reading as 0.
        return Must(b.S().Economy().GetInventory(Caller{id})).currencies.at("GO");
    };
    // A device account has no display name: its first one costs nothing.
    const SignInResult device = Must(A().SignInWithDevice({"device-0001", "device-secret-0001", true, {}}, ""));
    Must(A().SetDisplayName(Caller{device.accountId}, {"Rookie"}));
    // The account never received gold, so the name could only be set because nothing was charged.
    EXPECT_EQ(gold(device.accountId), 0);
    // Named: short of gold, refused with the name unchanged.
    const auto shortOfGold = A().SetDisplayName(Caller{device.accountId}, {"Veteran"});
    ASSERT_TRUE(FailsWith(shortOfGold, ErrorCode::InsufficientFunds));
    EXPECT_EQ(Must(A().GetProfile(Caller{device.accountId}, {})).displayName, "Rookie");
    // Enough gold: name and charge together.
    Must(b.S().Economy().AdjustCurrency(device.accountId, "GO", price + 5));
    Must(A().SetDisplayName(Caller{device.accountId}, {"Veteran"}));
    // The balance was 0, the grant was price + 5 and the rename took price, which leaves 5.
    EXPECT_EQ(gold(device.accountId), 5);
    EXPECT_EQ(Must(A().GetProfile(Caller{device.accountId}, {})).displayName, "Veteran");
    // A name another player has is refused before anything is charged.
    b.Register("Alice");
    Must(b.S().Economy().AdjustCurrency(device.accountId, "GO", price));
    EXPECT_TRUE(FailsWith(A().SetDisplayName(Caller{device.accountId}, {"alice"}), ErrorCode::NameTaken));
    // Those 5 and a new grant of price make price + 5. That would have paid for the rename, so the
    // clash alone refused it, and the balance must be untouched.
    EXPECT_EQ(gold(device.accountId), price + 5);
    // The operator's grant is never charged.
    Must(A().GrantDisplayName(device.accountId, "Captain"));
    EXPECT_EQ(gold(device.accountId), price + 5);
}

TEST_P(AccountTest, LookupByEachKey) {
    const SignInResult alice = b.Register("Alice");
    Must(b.S().Economy().AdjustCurrency(alice.accountId, "GO", b.S().Settings().renameGold));
    // Makes the display name differ from the user name, so that a lookup using the wrong one of
    // the two fails.
    Must(A().SetDisplayName(TestBackend::CallerOf(alice), {"Ace"}));
    for (const LookupRequest& r :
         {LookupRequest{alice.accountId, "", ""}, LookupRequest{"", "alice", ""}, LookupRequest{"", "", "ACE"}}) {
        const AccountInfo info = Must(A().Lookup(r));
        EXPECT_EQ(info.accountId, alice.accountId);
        EXPECT_EQ(info.userName, "Alice");
        EXPECT_EQ(info.displayName, "Ace");
    }
    // "Alice" is still the user name but no longer a display name, and the third field searches
    // display names only.
    EXPECT_TRUE(FailsWith(A().Lookup({"", "", "Alice"}), ErrorCode::AccountNotFound));
    EXPECT_TRUE(FailsWith(A().Lookup({"", "nobody", ""}), ErrorCode::AccountNotFound));
    // A lookup needs exactly one key: none at all and two at once are both invalid, even when the
    // two point to the same account.
    EXPECT_TRUE(FailsWith(A().Lookup({"", "", ""}), ErrorCode::InvalidRequest));
    EXPECT_TRUE(FailsWith(A().Lookup({alice.accountId, "Alice", ""}), ErrorCode::InvalidRequest));
}

TEST_P(AccountTest, RecoveryMailResetsThePasswordOnce) {
    const SignInResult alice = b.Register("Alice");
    // The request for an unknown e-mail succeeds like any other and only the empty outbox shows
    // the difference, so the caller cannot learn who is registered.
    Must(A().SendRecoveryMail({"nobody@example.com"}, ""));
    EXPECT_TRUE(Must(b.S().Operator().TakeOutbox(10)).empty());
    Must(A().SendRecoveryMail({"Alice@Example.com"}, ""));
    const auto mails = Must(b.S().Operator().TakeOutbox(10));
    ASSERT_EQ(mails.size(), 1u);
    // The mail goes to the address as it was registered, not as it was typed in the request.
    EXPECT_EQ(mails[0].recipient, "Alice@example.com");
    const std::string marker = "recovery code: ";
    const auto at = mails[0].body.find(marker);
    ASSERT_NE(at, std::string::npos);
    // The code is the 64 characters right after the marker; a change to the mail's wording or the
    // code's length breaks this cut.
    const std::string code = mails[0].body.substr(at + marker.size(), 64);

    // This has the length of a real code, so it is refused for being unknown, and the failed try
    // must not use up the real code.
    EXPECT_TRUE(FailsWith(A().ResetPassword({std::string(64, 'a'), "new-password"}), ErrorCode::InvalidCredentials));
    Must(A().ResetPassword({code, "new-password"}));
    EXPECT_TRUE(FailsWith(EmailSignIn("alice@example.com", "password-Alice"), ErrorCode::InvalidCredentials));
    EXPECT_TRUE(EmailSignIn("alice@example.com", "new-password").Ok());
    // The reset also ends sessions opened with the old password.
    EXPECT_TRUE(FailsWith(A().CheckSession(alice.sessionTicket), ErrorCode::NotSignedIn));
    // A code works once; the second use fails although its lifetime has not run out.
    EXPECT_TRUE(FailsWith(A().ResetPassword({code, "third-password"}), ErrorCode::InvalidCredentials));

    Must(A().SendRecoveryMail({"alice@example.com"}, ""));
    // TakeOutbox removed the first mail, so index 0 is the new one.
    const std::string body = Must(b.S().Operator().TakeOutbox(10)).at(0).body;
    const std::string late = body.substr(body.find(marker) + marker.size(), 64);
    b.clock.Advance(b.S().Settings().recoveryLifetime + 1);
    EXPECT_TRUE(FailsWith(A().ResetPassword({late, "third-password"}), ErrorCode::InvalidCredentials));
}

// The mail holds the code in the clear: it stays only until it is handed over or the code expires.
TEST_P(AccountTest, ARecoveryMailLeavesTheOutboxWhenHandedOverOrExpired) {
    b.Register("Alice");
    OperatorService& op = b.S().Operator();
    Must(A().SendRecoveryMail({"alice@example.com"}, ""));
    EXPECT_EQ(b.CountRows("outbox"), 1);
    EXPECT_EQ(Must(op.TakeOutbox(10)).size(), 1u);
    EXPECT_EQ(b.CountRows("outbox"), 0);
    EXPECT_TRUE(Must(op.TakeOutbox(10)).empty());

    // Never handed over: the hourly sweep takes it with its code's expiry.
    Must(A().SendRecoveryMail({"alice@example.com"}, ""));
    // One second before expiry the sweep must leave the mail; the further second reaches the exact
    // expiry, where the sweep must remove it.
    b.clock.Advance(b.S().Settings().recoveryLifetime - 1);
    Must(op.Sweep());
    EXPECT_EQ(b.CountRows("outbox"), 1);
    b.clock.Advance(1);
    Must(op.Sweep());
    EXPECT_EQ(b.CountRows("outbox"), 0);

    // An expired mail is never handed over, sweep or not.
    Must(A().SendRecoveryMail({"alice@example.com"}, ""));
    // No Sweep runs here: TakeOutbox itself must withhold the expired mail and also delete its
    // row.
    b.clock.Advance(b.S().Settings().recoveryLifetime);
    EXPECT_TRUE(Must(op.TakeOutbox(10)).empty());
    EXPECT_EQ(b.CountRows("outbox"), 0);
}

// Adds client addresses to the account fixture. The limits are read from the backend's settings,
// so the tests follow a changed setting instead of repeating its numbers.
class SignInThrottleTest : public AccountTest {
protected:
    Result<SignInResult> Alice(const std::string& password, const std::string& address) {
        return A().SignInWithEmail({"alice@example.com", password, {}}, address);
    }
    const Limits& limits = b.S().Settings().limits;
    // Two different addresses for one account let a test tell a limit on the address from a limit
    // on the account as a whole.
    const std::string attacker = "203.0.113.9";
    const std::string player = "198.51.100.7";
};

TEST_P(SignInThrottleTest, FailuresSlowOnlyTheAddressesThatFailed) {
    b.Register("Alice");
    // The attempts up to the limit still get the ordinary answer for a wrong password; only the
    // next one is turned away as limited.
    for (int i = 0; i < limits.signInFailuresPerAccountAddress; ++i) {
        EXPECT_TRUE(FailsWith(Alice("guess-" + std::to_string(i), attacker), ErrorCode::InvalidCredentials));
    }
    // That address waits, even with the right password...
    const auto limited = Alice("password-Alice", attacker);
    ASSERT_TRUE(FailsWith(limited, ErrorCode::RateLimited));
    EXPECT_GT(std::stoll(limited.GetError().details.at("RetryAfterSeconds").at(0)), 0);
    // ...while the player, from an address without failures, signs in.
    EXPECT_TRUE(Alice("password-Alice", player).Ok());

    // A player who mistypes and then gets it right starts afresh from that address.
    for (int round = 0; round < 2; ++round) {
        // Each round stops one failure short of the limit. With a limit of 5 that is 4 failures
        // per round and 8 in all, so the second round would be limited if the success between them
        // did not clear the count.
        for (int i = 0; i + 1 < limits.signInFailuresPerAccountAddress; ++i) {
            EXPECT_TRUE(FailsWith(Alice("typo", player), ErrorCode::InvalidCredentials)) << round;
        }
        EXPECT_TRUE(Alice("password-Alice", player).Ok()) << round;
    }

    // No time passed during the attempts, so a full window after them the failures no longer count
    // and the same address signs in.
    b.clock.Advance(limits.signInWindowSeconds);
    EXPECT_TRUE(Alice("password-Alice", attacker).Ok());
}

// Fills the account's total with failures from many addresses, then checks that the account is
// limited even from an unused address, while Bob can sign in from one that has failures against
// Alice.
TEST_P(SignInThrottleTest, AnAccountsFailuresFromAllAddressesStayUnderItsCeiling) {
    b.Register("Alice");
    b.Register("Bob");
    // Spread over many addresses, each below its own limit.
    const int perAddress = limits.signInFailuresPerAccountAddress - 1;
    for (int failed = 0; failed < limits.signInFailuresPerAccount;) {
        const std::string address = "203.0.113." + std::to_string(failed / perAddress);
        for (int i = 0; i < perAddress && failed < limits.signInFailuresPerAccount; ++i, ++failed) {
            EXPECT_TRUE(FailsWith(Alice("guess", address), ErrorCode::InvalidCredentials)) << failed;
        }
    }
    // At the ceiling the account waits, from every address.
    EXPECT_TRUE(FailsWith(Alice("password-Alice", player), ErrorCode::RateLimited));
    // Other accounts do not.
    EXPECT_TRUE(A().SignInWithEmail({"bob@example.com", "password-Bob", {}}, "203.0.113.0").Ok());
    b.clock.Advance(limits.signInWindowSeconds);
    EXPECT_TRUE(Alice("password-Alice", player).Ok());
}

// Every attempt counts until it succeeds, so attempts at the same time cannot overrun the limit.
TEST_P(SignInThrottleTest, ConcurrentGuessesStopAtTheLimit) {
    b.Register("Alice");
    std::atomic<int> checked{0}, limited{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < limits.signInFailuresPerAccountAddress; ++i) {
                const auto r = Alice("guess", attacker);
                // The conditional picks one of the two atomic counters, and the increment applies
                // to that one. Every guess is wrong, so there is always an error to read.
                ++(r.GetError().Is(ErrorCode::RateLimited) ? limited : checked);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // With a limit of 5, four threads make 20 attempts: 5 are checked and 15, three times the
    // limit, are turned away. One more checked would mean two threads had passed on the same
    // count.
    EXPECT_EQ(checked.load(), limits.signInFailuresPerAccountAddress);
    EXPECT_EQ(limited.load(), 3 * limits.signInFailuresPerAccountAddress);
}

TEST_P(SignInThrottleTest, OneAddressMakesOnlySoManyAttemptsOfAnyOutcome) {
    b.Register("Alice");
    // Every attempt names a different, unregistered e-mail, so no account's own limit is involved
    // and only the address can be what is counted.
    for (int i = 0; i < limits.signInsPerAddress; ++i) {
        (void)A().SignInWithEmail({"x" + std::to_string(i) + "@example.com", "whatever", {}}, attacker);
    }
    EXPECT_TRUE(FailsWith(Alice("password-Alice", attacker), ErrorCode::RateLimited));
    // The address has only tried to sign in so far, yet registering is refused too, so sign-in
    // attempts count against both.
    EXPECT_TRUE(
        FailsWith(A().Register({"new@example.com", "Newcomer", "password-1", ""}, attacker), ErrorCode::RateLimited));
    EXPECT_TRUE(Alice("password-Alice", player).Ok());
}

// The first session starts at 0 and the second at half a lifetime. The sweep runs at about one
// full lifetime, when the first has expired and the second has half its time left.
TEST_P(AccountTest, SweepDeletesOnlyWhatHasExpired) {
    const SignInResult alice = b.Register("Alice");
    b.clock.Advance(b.S().Settings().sessionLifetime / 2);
    const SignInResult later = Must(EmailSignIn("alice@example.com", "password-Alice"));
    b.clock.Advance(b.S().Settings().sessionLifetime / 2);
    Must(b.S().Operator().Sweep());
    // Counting rows shows that the sweep really deleted the old session, which CheckSession alone
    // could not tell from a mere refusal.
    EXPECT_EQ(b.CountRows("sessions"), 1);
    EXPECT_TRUE(A().CheckSession(later.sessionTicket).Ok());
    EXPECT_TRUE(FailsWith(A().CheckSession(alice.sessionTicket), ErrorCode::NotSignedIn));
}

BACKEND_DATABASE_SUITE(AccountTest);
// Parameterized tests belong to the fixture they name, so the derived fixture needs its own line;
// the one for AccountTest does not cover it.
BACKEND_DATABASE_SUITE(SignInThrottleTest);

}  // namespace
}  // namespace backend::test
