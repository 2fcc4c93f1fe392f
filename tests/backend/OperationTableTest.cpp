// The operation table: every operation the gateway sends is one the dispatcher serves, on both doors. Each
// gateway call below must be answered by its operation (a result, or the operation's own refusal), never refused
// as unknown, unsigned or malformed; and together they must send every operation of the table.
#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "TestBackend.h"
#include "backend/api/Operations.h"
#include "backend/client/Gateway.h"
#include "backend/client/HttpTransport.h"
#include "backend/client/InProcessTransport.h"
#include "backend/core/SocialToken.h"
#include "backend/http/HttpServer.h"

namespace backend::test {
namespace {

// Passes the calls on and notes the operations they name.
class Recorder final : public client::Transport {
public:
    // Owns the transport it wraps but only refers to the set, which must outlive it.
    Recorder(std::unique_ptr<client::Transport> inner, std::set<std::string>& sent)
        : m_inner(std::move(inner)), m_sent(sent) {}
    void Send(const std::string& operation, std::string body, const std::string& ticket,
              client::ReplyHandler onReply) override {
        // Noted before the call is passed on, so the name is in the set as soon as the gateway's
        // method returns, whether or not a reply ever comes.
        m_sent.insert(operation);
        m_inner->Send(operation, std::move(body), ticket, std::move(onReply));
    }
    void Poll() override { m_inner->Poll(); }
    std::size_t Pending() const override { return m_inner->Pending(); }

private:
    std::unique_ptr<client::Transport> m_inner;
    std::set<std::string>& m_sent;
};

// How one call ended: done is set by a result and by a refusal alike, and error is filled only by
// a refusal. While done is false, no answer has been delivered.
struct Outcome {
    bool done = false;
    std::optional<Error> error;
};

// Makes a success handler that marks the outcome and then runs an optional step with the value. It
// keeps a reference to the outcome, which must live until the reply is delivered, but a copy of
// the step. Callers name T themselves, as it cannot be deduced from a lambda.
template <class T>
client::Handler<T> Ok(Outcome& outcome, std::function<void(const T&)> then = {}) {
    return [&outcome, then](const T& value) {
        outcome.done = true;
        // Most calls pass no step, and calling an empty std::function would throw.
        if (then) {
            then(value);
        }
    };
}

// The counterpart of Ok() for refusals. It sets done as well, so the polling loop ends on either
// kind of answer, and keeps a copy of the error for the checks after it.
client::ErrorHandler Err(Outcome& outcome) {
    return [&outcome](const Error& e) {
        outcome.done = true;
        outcome.error = e;
    };
}

// Runs the same test body once for each door. The parameter decides only which transport lies
// under the Recorder; the gateway and the backend are set up alike.
class OperationTableTest : public ::testing::TestWithParam<std::string> {
protected:
    OperationTableTest() {
        std::unique_ptr<client::Transport> door;
        if (GetParam() == "http") {
            server = std::make_unique<HttpServer>(b.D(), HttpSettings{}, b.clock);
            // Start() runs while the settings are being built, so the server is listening before
            // the transport is given its port.
            door = std::make_unique<client::HttpTransport>(client::HttpTransportSettings{"127.0.0.1", server->Start()});
        } else {
            door = std::make_unique<client::InProcessTransport>(b.D());
        }
        gateway = std::make_unique<client::Gateway>(std::make_unique<Recorder>(std::move(door), sent));
    }

    // The order matters when the test ends: the gateway goes first and takes with it the Recorder,
    // which refers to sent, and the transport, which talks to the server. The server follows, and
    // b, which it was built on, goes last.
    TestBackend b{"sqlite"};
    std::unique_ptr<HttpServer> server;
    std::set<std::string> sent;
    std::unique_ptr<client::Gateway> gateway;
};

TEST_P(OperationTableTest, EveryGatewayOperationIsServed) {
    // Bob and his group are made directly in the backend. Through the gateway, his calls would be
    // recorded in sent, and the check that each row adds a new name would fail for
    // RegisterWithEmail and CreateGroup.
    const SignInResult bob = b.Register("Bob");
    const std::string bobGroup = Must(b.S().Groups().CreateGroup(TestBackend::CallerOf(bob), {"BobClan"})).groupId;
    // The time in the token is counted from b.clock, which the test controls, and not from the
    // system's clock.
    const std::string social = SignedTokenVerifier::Issue(kSocialSecret, "social-user-1", b.clock.Now() + 600);
    const client::DeviceCredential device = client::Gateway::NewDeviceCredential();
    // Filled by the handlers of earlier rows and read by later ones. The rows capture them by
    // reference, so each sees the value at the time it is called; a copy taken while the table is
    // built would still be empty.
    std::string alice, group, adView;
    client::Gateway& g = *gateway;

    using Call = std::function<void(Outcome&)>;
    // The rows run from top to bottom and depend on it. The sign-ins come early, and the one by
    // mail address is the last of them, so the rows after it act as Alice. A group is created
    // before it is used and deleted near the end, and SignOut comes last because the rows before
    // it need the session. A new row belongs where the state it needs exists.
    const std::pair<const char*, Call> calls[] = {
        {"GetCatalogue", [&](Outcome& o) { g.GetCatalogue(Ok<CatalogueListing>(o), Err(o)); }},
        {"GetTitleData", [&](Outcome& o) { g.GetTitleData({}, Ok<TextMap>(o), Err(o)); }},
        {"SignInWithSocial",
         [&](Outcome& o) {
             g.SignInWithSocial({social, true, {}}, Ok<SignInResult>(o), Err(o));
         }},
        {"SignInWithDevice",
         [&](Outcome& o) {
             g.SignInWithDevice({device.deviceId, device.deviceSecret, true, {}}, Ok<SignInResult>(o), Err(o));
         }},
        {"RegisterWithEmail",
         [&](Outcome& o) {
             // The account id is kept because later rows name Alice by it: the gold for her
             // rename, the change of role and the answers to her application.
             g.RegisterWithEmail({"alice@example.com", "Alice", "secret-pw", ""},
                                 Ok<SignInResult>(o, [&](const SignInResult& r) { alice = r.accountId; }), Err(o));
         }},
        {"SignInWithEmail",
         [&](Outcome& o) {
             g.SignInWithEmail({"alice@example.com", "secret-pw", {}}, Ok<SignInResult>(o), Err(o));
         }},
        {"SendRecoveryMail", [&](Outcome& o) { g.SendRecoveryMail({"alice@example.com"}, Ok<Empty>(o), Err(o)); }},
        {"ResetPassword",
         [&](Outcome& o) {
             // This token is made up, not taken from a mail, so a refusal is the likely answer.
             // That is enough: the operation's own refusal shows that it was reached.
             g.ResetPassword({std::string(64, 'a'), "new-password"}, Ok<Empty>(o), Err(o));
         }},
        {"CheckSession", [&](Outcome& o) { g.CheckSession({g.Ticket()}, Ok<SessionInfo>(o), Err(o)); }},
        {"LookupAccount",
         [&](Outcome& o) {
             g.LookupAccount({"", "", "Bob"}, Ok<AccountInfo>(o), Err(o));
         }},
        {"GetProfile", [&](Outcome& o) { g.GetProfile({}, Ok<Profile>(o), Err(o)); }},
        {"SetDisplayName",
         [&](Outcome& o) {
             // A rename of a named account costs its gold.
             Must(b.S().Economy().AdjustCurrency(alice, "GO", b.S().Settings().renameGold));
             // The new name does not disturb the later rows, which refer to her by account id.
             g.SetDisplayName({"Alicia"}, Ok<DisplayNameRequest>(o), Err(o));
         }},
        {"SetCountry", [&](Outcome& o) { g.SetCountry({"DE"}, Ok<Empty>(o), Err(o)); }},
        {"UpdatePlayerData",
         [&](Outcome& o) {
             g.UpdatePlayerData({"", {{"Player", "{}"}}, {}}, Ok<Empty>(o), Err(o));
         }},
        {"GetPlayerData",
         [&](Outcome& o) {
             g.GetPlayerData({"", {}}, Ok<TextMap>(o), Err(o));
         }},
        {"UpdateStatistics",
         [&](Outcome& o) {
             g.UpdateStatistics({"", {{"RankingScore", 5}}}, Ok<Empty>(o), Err(o));
         }},
        {"GetLeaderboard",
         [&](Outcome& o) {
             g.GetLeaderboard({"RankingScore", 0, 10}, Ok<std::vector<LeaderboardEntry>>(o), Err(o));
         }},
        {"AddCurrency",
         [&](Outcome& o) {
             // The three currency rows fit together: 1000 credits are added here, 400 are taken
             // away, and the 600 left cover the 500 named in the purchase.
             g.AddCurrency({"CO", 1000}, Ok<CurrencyBalance>(o), Err(o));
         }},
        {"SubtractCurrency",
         [&](Outcome& o) {
             g.SubtractCurrency({"CO", 400}, Ok<CurrencyBalance>(o), Err(o));
         }},
        {"GetInventory", [&](Outcome& o) { g.GetInventory(Ok<InventoryResult>(o), Err(o)); }},
        {"Purchase",
         [&](Outcome& o) {
             g.Purchase({"Rifle_Credit", "", 500}, Ok<PurchaseResult>(o), Err(o));
         }},
        {"StartAdView",
         [&](Outcome& o) {
             g.StartAdView(Ok<AdView>(o,
                                      [&](const AdView& v) {
                                          adView = v.viewId;
                                          // Moves the clock on by the length of the view, so that
                                          // the claim in the next row comes after its end. Without
                                          // this both calls would happen at the same time on
                                          // b.clock.
                                          b.clock.Advance(v.seconds);
                                      }),
                           Err(o));
         }},
        {"ClaimAdView", [&](Outcome& o) { g.ClaimAdView({adView}, Ok<CurrencyBalance>(o), Err(o)); }},
        {"AddFriend", [&](Outcome& o) { g.AddFriend({"Bob"}, Ok<AccountInfo>(o), Err(o)); }},
        {"GetFriends", [&](Outcome& o) { g.GetFriends(Ok<std::vector<FriendInfo>>(o), Err(o)); }},
        {"RemoveFriend", [&](Outcome& o) { g.RemoveFriend({bob.accountId}, Ok<Empty>(o), Err(o)); }},
        {"ReportPlayer",
         [&](Outcome& o) {
             g.ReportPlayer({bob.accountId, "spam"}, Ok<Empty>(o), Err(o));
         }},
        {"CreateGroup",
         [&](Outcome& o) {
             g.CreateGroup({"AliceClan"}, Ok<GroupInfo>(o, [&](const GroupInfo& r) { group = r.groupId; }), Err(o));
         }},
        {"GetGroup",
         [&](Outcome& o) {
             g.GetGroup({group, ""}, Ok<GroupInfo>(o), Err(o));
         }},
        {"RenameGroup",
         [&](Outcome& o) {
             // The later rows use the group's id, so they go on working under the new name.
             g.RenameGroup({group, "AliceTeam"}, Ok<Empty>(o), Err(o));
         }},
        {"SetGroupObject",
         [&](Outcome& o) {
             // Version 0 again means that no such object has been written yet.
             g.SetGroupObject({group, "ClanInfo", "{}", 0}, Ok<GroupObjectVersion>(o), Err(o));
         }},
        {"GetGroupObjects", [&](Outcome& o) { g.GetGroupObjects({group}, Ok<std::vector<GroupObject>>(o), Err(o)); }},
        {"InviteToGroup",
         [&](Outcome& o) {
             // Creates the invitation that the next row lists and the one after it declines.
             g.InviteToGroup({group, bob.accountId}, Ok<GroupInvitation>(o), Err(o));
         }},
        {"ListGroupInvitations",
         [&](Outcome& o) { g.ListGroupInvitations({group}, Ok<std::vector<GroupInvitation>>(o), Err(o)); }},
        {"DeclineGroupInvitation",
         [&](Outcome& o) {
             g.DeclineGroupInvitation({group, bob.accountId}, Ok<Empty>(o), Err(o));
         }},
        {"ListGroupMembers", [&](Outcome& o) { g.ListGroupMembers({group}, Ok<std::vector<RoleBlock>>(o), Err(o)); }},
        {"ChangeMemberRole",
         [&](Outcome& o) {
             g.ChangeMemberRole({group, alice, kRoleAdmins, kRoleMembers}, Ok<Empty>(o), Err(o));
         }},
        {"RemoveGroupMember",
         [&](Outcome& o) {
             // Bob's invitation was declined, so he is not a member. A refusal by the operation
             // counts here as much as a result.
             g.RemoveGroupMember({group, bob.accountId}, Ok<Empty>(o), Err(o));
         }},
        {"ApplyToGroup", [&](Outcome& o) { g.ApplyToGroup({bobGroup}, Ok<GroupApplication>(o), Err(o)); }},
        {"ListGroupApplications",
         [&](Outcome& o) { g.ListGroupApplications({bobGroup}, Ok<std::vector<GroupApplication>>(o), Err(o)); }},
        {"AcceptGroupApplication",
         [&](Outcome& o) {
             // The group is Bob's but the gateway is signed in as Alice, who is the one applying.
             // This row and the next ask only that the operation gives an answer of its own, be it
             // a result or a refusal.
             g.AcceptGroupApplication({bobGroup, alice}, Ok<Empty>(o), Err(o));
         }},
        {"DeclineGroupApplication",
         [&](Outcome& o) {
             g.DeclineGroupApplication({bobGroup, alice}, Ok<Empty>(o), Err(o));
         }},
        {"AcceptGroupInvitation", [&](Outcome& o) { g.AcceptGroupInvitation({bobGroup}, Ok<Empty>(o), Err(o)); }},
        {"ListMemberships", [&](Outcome& o) { g.ListMemberships(Ok<std::vector<GroupInfo>>(o), Err(o)); }},
        {"ListMembershipOpportunities",
         [&](Outcome& o) { g.ListMembershipOpportunities(Ok<Opportunities>(o), Err(o)); }},
        {"DeleteGroup", [&](Outcome& o) { g.DeleteGroup({group}, Ok<Empty>(o), Err(o)); }},
        {"LeaveGroup", [&](Outcome& o) { g.LeaveGroup({bobGroup}, Ok<Empty>(o), Err(o)); }},
        {"SignOut", [&](Outcome& o) { g.SignOut(Ok<Empty>(o), Err(o)); }},
    };

    // Refusals that come before an operation runs, or from a reply the gateway cannot read.
    const ErrorCode notServed[] = {ErrorCode::UnknownOperation, ErrorCode::NotSignedIn,
                                   ErrorCode::InvalidRequest,   ErrorCode::ServiceUnavailable,
                                   ErrorCode::ConnectionFailed, ErrorCode::RateLimited};
    // One call at a time, each answered before the next is sent, because later rows use the ids
    // that earlier handlers store.
    for (const auto& [name, call] : calls) {
        const std::size_t before = sent.size();
        Outcome outcome;
        call(outcome);
        // Two checks are needed. A row that sends the wrong operation may still make the set grow,
        // but its own name is missing; a row that repeats an earlier operation finds its name
        // there, but the set stays the same size. With 3 names before, there must be 4 after.
        EXPECT_TRUE(sent.count(name)) << name << " sent another operation";
        EXPECT_EQ(sent.size(), before + 1) << name << " was sent before";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The handlers run inside Poll(), so the loop has to keep calling it. Outcome is declared
        // outside the loop because both handlers write to it. Each call gets its own 10 seconds.
        while (!outcome.done && std::chrono::steady_clock::now() < deadline) {
            g.Poll();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Stops the whole test, since the rows that follow may need what this one should have
        // stored.
        ASSERT_TRUE(outcome.done) << name << " was not answered";
        for (const ErrorCode code : notServed) {
            // The message reads outcome.error without a check. It is put together only when the
            // expectation fails, and that takes an error to be present.
            EXPECT_FALSE(outcome.error && outcome.error->Is(code))
                << name << ": " << outcome.error->code << " " << outcome.error->message;
        }
    }

    std::set<std::string> table;
    for (const operations::Listed& op : operations::kAll) {
        table.emplace(op.name);
    }
    // Comparing whole sets finds a difference in either direction, a name too few as well as one
    // too many.
    EXPECT_EQ(sent, table) << "a gateway operation has no call above, or the table an operation the gateway lacks";
    const std::vector<std::string> served = b.D().Operations();
    // With this the three lists agree: what the gateway sends, what the table holds and what the
    // dispatcher serves. Going through a set makes the order of the served names irrelevant.
    EXPECT_EQ(std::set<std::string>(served.begin(), served.end()), table);
}

// The last argument names the two runs. Test names may hold only letters, digits and underscores,
// so the hyphen in "in-process" could not be used as it is.
INSTANTIATE_TEST_SUITE_P(Doors, OperationTableTest, ::testing::Values("in-process", "http"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param == "http" ? "Http" : "InProcess";
                         });

}  // namespace
}  // namespace backend::test
