// The embedded (in-process) client gateway and the catalogue and purchase service on it.
#include "TestBackend.h"
#include "backend/client/CatalogueService.h"
#include "backend/client/Gateway.h"
#include "backend/client/InProcessTransport.h"

namespace backend::test {
namespace {

// Drives the client gateway against a back end in the same process, without a network. A call only
// queues work, and its handler runs in a later Poll, so the tests make their calls, poll or
// Settle, and then look at what the handlers stored. SignUp leaves the gateway holding a session
// that the following calls use. Where a test needs the operator's side, such as a ban or a credit,
// it goes to the back end directly, past the gateway.
class GatewayTest : public ::testing::Test {
protected:
    // Polls until nothing is pending; the in-process door needs at most a few rounds.
    void Settle() {
        // The bound turns a reply that never comes into a failed expectation instead of a test
        // that hangs.
        for (int i = 0; i < 10 && gateway.Pending() > 0; ++i) {
            gateway.Poll();
        }
    }
    void SignUp(const std::string& name) {
        // The success handler is empty because the gateway keeps the new session itself; callers
        // see it through IsSignedIn and AccountId.
        gateway.RegisterWithEmail({name + "@example.com", name, "secret-pw", ""}, {},
                                  [](const Error& e) { ADD_FAILURE() << e.message; });
        Settle();
    }

    // The gateway's transport is built on this back end, so it must be declared first: it is then
    // created before the gateway and destroyed after it.
    TestBackend b{"sqlite"};
    client::Gateway gateway{std::make_unique<client::InProcessTransport>(b.D())};
};

TEST_F(GatewayTest, RepliesArriveOnALaterPollNeverInsideTheCall) {
    std::vector<std::string> events;
    gateway.GetTitleData({}, [&](const TextMap&) {
        events.push_back("title data");
        gateway.GetCatalogue([&](const CatalogueListing&) { events.push_back("catalogue"); });
    });
    // The lambdas hold references to local variables, and a handler run inside the call could
    // surprise a caller that is still setting up its state.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(gateway.Pending(), 1u);
    gateway.Poll();
    // A call made by a handler waits for the next poll.
    EXPECT_EQ(events, std::vector<std::string>{"title data"});
    gateway.Poll();
    EXPECT_EQ(events, (std::vector<std::string>{"title data", "catalogue"}));
    EXPECT_EQ(gateway.Pending(), 0u);
}

// One faulty handler must not swallow the replies polled with it.
TEST_F(GatewayTest, AThrowingHandlerLeavesTheOtherRepliesForTheNextPoll) {
    std::vector<std::string> events;
    gateway.GetTitleData({}, [&](const TextMap&) { throw std::runtime_error("handler fault"); });
    gateway.GetCatalogue([&](const CatalogueListing&) { events.push_back("catalogue"); });
    // The exception passes through Poll to its caller and ends that round, so the catalogue's
    // reply stays queued.
    EXPECT_THROW(gateway.Poll(), std::runtime_error);
    EXPECT_TRUE(events.empty());
    // The reply whose handler threw is used up and not delivered again; otherwise this poll would
    // throw too.
    gateway.Poll();
    EXPECT_EQ(events, std::vector<std::string>{"catalogue"});
    EXPECT_EQ(gateway.Pending(), 0u);
}

TEST_F(GatewayTest, TheSessionOfASignInServesTheCallsAfterIt) {
    EXPECT_FALSE(gateway.IsSignedIn());
    SignUp("Alice");
    ASSERT_TRUE(gateway.IsSignedIn());
    const std::string accountId = gateway.AccountId();

    // Both calls are queued before anything is polled. That the read returns the new value shows
    // that they take effect in the order they were made.
    gateway.UpdatePlayerData({"", {{"LoadoutInfo", "1-2-3"}}, {}});
    // An optional tells "no reply came" from "the reply was an empty map".
    std::optional<TextMap> data;
    gateway.GetPlayerData({"", {}}, [&](const TextMap& d) { data = d; });
    Settle();
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->at("LoadoutInfo"), "1-2-3");

    std::optional<SessionInfo> session;
    gateway.CheckSession({gateway.Ticket()}, [&](const SessionInfo& s) { session = s; });
    Settle();
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(session->accountId, accountId);

    gateway.SignOut();
    EXPECT_FALSE(gateway.IsSignedIn());
    std::optional<Error> error;
    // A call without a session does not throw or fail on the spot; its error arrives through Poll
    // like other replies.
    gateway.GetInventory([](const InventoryResult&) { ADD_FAILURE() << "signed out"; },
                         [&](const Error& e) { error = e; });
    Settle();
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->Is(ErrorCode::NotSignedIn));
}

TEST_F(GatewayTest, ErrorsCarryCodeMessageAndDetails) {
    SignUp("Alice");
    const std::string alice = gateway.AccountId();
    Must(b.S().Operator().Ban(alice, "toxic chat", 3600));
    std::optional<Error> banned, missing;
    gateway.SignInWithEmail({"alice@example.com", "secret-pw", {}}, {}, [&](const Error& e) { banned = e; });
    gateway.LookupAccount({"", "", "Nobody"}, {}, [&](const Error& e) { missing = e; });
    Settle();
    ASSERT_TRUE(banned && missing);
    // The plain number, here and for 1001 below, makes the test fail if the codes are ever
    // renumbered, which a comparison with the enum would not show.
    EXPECT_EQ(banned->code, 1002);
    EXPECT_EQ(banned->name, "AccountBanned");
    EXPECT_EQ(banned->details.at("BanReason").at(0), "toxic chat");
    // The lookup ran with the session of before the ban, which the ban ended.
    EXPECT_EQ(missing->code, static_cast<int>(ErrorCode::NotSignedIn));

    // Bob's sign-up replaces the session that the ban ended. The same lookup now gets past the
    // session check and reports the missing account.
    SignUp("Bob");
    gateway.LookupAccount({"", "", "Nobody"}, {}, [&](const Error& e) { missing = e; });
    Settle();
    // `missing` still held NotSignedIn from the first lookup, so 1001 can only come from the new
    // answer.
    EXPECT_EQ(missing->code, 1001);
}

TEST_F(GatewayTest, CatalogueServiceSellsThroughTheBackEndAndRaisesEvents) {
    SignUp("Alice");
    // Alice gets CO but no GO, so that below one purchase succeeds and the other lacks funds.
    Must(b.S().Economy().AdjustCurrency(gateway.AccountId(), "CO", 550));
    client::CatalogueService& shop = gateway.Catalogue();
    // Repeated calls return the same service, so handlers added through one reference serve the
    // others too.
    EXPECT_EQ(&shop, &gateway.Catalogue());
    EXPECT_FALSE(shop.IsLoaded());
    int loaded = 0;
    // Adding the handler after Catalogue() is early enough, because the listing cannot arrive
    // before the next poll.
    shop.Loaded.Add([&] { ++loaded; });
    Settle();
    ASSERT_TRUE(shop.IsLoaded());
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(shop.CurrencyNames(), (std::vector<std::string>{"CO", "GO"}));
    EXPECT_TRUE(shop.IsKnown("Booster"));
    EXPECT_TRUE(shop.IsConsumable("Booster"));
    EXPECT_FALSE(shop.IsConsumable("Rifle"));
    EXPECT_FALSE(shop.IsKnown("Rifle_Gold"));
    // Stops the test here if the entry is absent, since the lines below dereference the pointer.
    ASSERT_NE(shop.GetEntry("Rifle"), nullptr);
    // Prices stand in the order of CurrencyNames: 0 for CO and 50 for GO.
    EXPECT_EQ(shop.GetEntry("Rifle")->prices, (std::vector<std::int64_t>{0, 50}));
    EXPECT_EQ(shop.GetEntry("Booster")->title, "2X Booster");

    std::vector<client::PurchaseEvent> bought;
    std::vector<std::pair<std::string, int>> failed;
    shop.PurchaseSucceeded.Add([&](const client::PurchaseEvent& e) { bought.push_back(e); });
    shop.PurchaseFailed.Add([&](const std::string& id, const Error& e) { failed.emplace_back(id, e.code); });
    shop.Buy("Rifle_Credit");
    // Costs 50 GO, of which Alice has none, so it must end in PurchaseFailed although she still
    // holds CO.
    shop.Buy(*shop.GetEntry("Rifle"));
    shop.ReportPurchase("Rifle_Blueprint_2");
    // Purchases follow the same rule as calls: no event is raised inside Buy or ReportPurchase,
    // not even for the reported one.
    EXPECT_TRUE(bought.empty() && failed.empty());
    Settle();

    ASSERT_EQ(bought.size(), 2u);
    // The reported purchase comes first: it needs no answer from the back end.
    EXPECT_EQ(bought[0].productId, "Rifle_Blueprint_2");
    EXPECT_FALSE(bought[0].throughService);
    EXPECT_EQ(bought[1].productId, "Rifle_Credit");
    EXPECT_TRUE(bought[1].throughService);
    // Alice had 550 CO and the purchase took 500, leaving 50.
    EXPECT_EQ(bought[1].result.balance, 50);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0], (std::pair<std::string, int>{"Rifle", static_cast<int>(ErrorCode::InsufficientFunds)}));
}

// The function is static, so this test needs neither the fixture nor a back end. Two credentials
// must differ in both parts, and the lengths are fixed at 32 and 64 characters.
TEST(GatewayCredentials, DeviceCredentialsAreFreshAndWellFormed) {
    const auto a = client::Gateway::NewDeviceCredential();
    const auto b = client::Gateway::NewDeviceCredential();
    EXPECT_NE(a.deviceId, b.deviceId);
    EXPECT_NE(a.deviceSecret, b.deviceSecret);
    EXPECT_EQ(a.deviceId.size(), 32u);
    EXPECT_EQ(a.deviceSecret.size(), 64u);
}

}  // namespace
}  // namespace backend::test
