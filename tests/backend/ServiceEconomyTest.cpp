// Currencies held by the server, and purchases that charge and grant together.
#include "DatabaseSuite.h"

#include "backend/core/Queries.h"

#include <atomic>
#include <thread>

namespace backend::test {
namespace {

// Drives currency changes, purchases and rewarded ads for one registered player, and checks the
// totals after each success or refusal. Balance and Owned read the inventory again through the
// service on each call, so they show what was stored and not merely what an answer claimed.
// AdjustCurrency stands for the operator's side and sets up funds, while AddCurrency is the
// client's own request and is held to daily limits. The racing tests start several threads on the
// same account and read the totals after joining them.
class EconomyTest : public DatabaseTest {
protected:
    EconomyService& E() { return b.S().Economy(); }
    // Uses at(), which throws for a currency the inventory does not list. An untouched currency is
    // therefore expected to be listed with 0, as GO is in the first test.
    std::int64_t Balance(const std::string& currency) { return Must(E().GetInventory(alice)).currencies.at(currency); }
    // Looks through the inventory for the product and gives 0 when it has no entry, so a test can
    // compare an unowned product without a special case.
    std::int64_t Owned(const std::string& productId) {
        for (const auto& item : Must(E().GetInventory(alice)).items) {
            if (item.productId == productId) {
                return item.amount;
            }
        }
        return 0;
    }
    Caller alice = TestBackend::CallerOf(b.Register("Alice"));
};

TEST_P(EconomyTest, BalancesNeverGoBelowZeroOrPastTheCeiling) {
    EXPECT_EQ(Must(E().AddCurrency(alice, {"CO", 1200})).balance, 1200);
    EXPECT_EQ(Must(E().SubtractCurrency(alice, {"CO", 200})).balance, 1000);
    // 1001 is one unit more than the 1000 left after 1200 - 200. The refusal carries the present
    // balance as text in its details, and nothing is taken, not even the part that could be
    // covered.
    const auto refused = E().SubtractCurrency(alice, {"CO", 1001});
    ASSERT_TRUE(FailsWith(refused, ErrorCode::InsufficientFunds));
    EXPECT_EQ(refused.GetError().details.at("Balance").at(0), "1000");
    EXPECT_EQ(Balance("CO"), 1000);
    EXPECT_EQ(Balance("GO"), 0);

    struct Case {
        CurrencyChangeRequest request;
        ErrorCode code;
    };
    // An unknown code, a known code in the wrong case, and amounts of zero and below. A negative
    // amount has to be refused here, as it would turn an addition into a subtraction.
    const Case invalid[] = {
        {{"XX", 5}, ErrorCode::InvalidRequest},
        {{"co", 5}, ErrorCode::InvalidRequest},
        {{"CO", 0}, ErrorCode::InvalidRequest},
        {{"CO", -5}, ErrorCode::InvalidRequest},
    };
    for (const Case& c : invalid) {
        EXPECT_TRUE(FailsWith(E().AddCurrency(alice, c.request), c.code)) << c.request.amount;
    }

    const std::int64_t ceiling = b.S().Settings().limits.maxBalance;
    // Alice holds 1000, so this brings her to ceiling - 1. Adding 2 would reach ceiling + 1 and is
    // refused whole; it is not cut down to the 1 that would still fit.
    Must(E().AdjustCurrency(alice.accountId, "CO", ceiling - 1000 - 1));
    EXPECT_TRUE(FailsWith(E().AddCurrency(alice, {"CO", 2}), ErrorCode::LimitReached));
    EXPECT_EQ(Balance("CO"), ceiling - 1);
}

// What a hostile client may add to itself: never gold, credits at most one match reward at a time and a day's
// ceiling in all. A refusal changes nothing.
TEST_P(EconomyTest, AClientAddsOnlyBoundedCreditsAndNeverGold) {
    const Limits& limits = b.S().Settings().limits;
    // Tries the smallest amount and the largest that one call may ask for, so the refusal has to
    // come from the currency and not from the size.
    for (const std::int64_t amount : {std::int64_t{1}, limits.maxClientCreditsPerCall}) {
        EXPECT_TRUE(FailsWith(E().AddCurrency(alice, {"GO", amount}), ErrorCode::NotAllowed)) << amount;
    }
    EXPECT_TRUE(FailsWith(E().AddCurrency(alice, {"CO", limits.maxClientCreditsPerCall + 1}), ErrorCode::LimitReached));
    EXPECT_EQ(Balance("CO"), 0);

    // The game's own grants pass: the tutorial's, and the largest match reward again and again up to the ceiling.
    Must(E().AddCurrency(alice, {"CO", 1000}));
    std::int64_t added = 1000;
    // Adds full rewards while another one still fits into the day; the step after the loop adds
    // what remains. With 1500 per call and 5000 per day, added goes 1000, 2500, 4000, the loop
    // stops because 5500 is too much, and the last 1000 fills the day exactly.
    while (added + limits.maxClientCreditsPerCall <= limits.maxClientCreditsPerDay) {
        Must(E().AddCurrency(alice, {"CO", limits.maxClientCreditsPerCall}));
        added += limits.maxClientCreditsPerCall;
    }
    if (added < limits.maxClientCreditsPerDay) {
        Must(E().AddCurrency(alice, {"CO", limits.maxClientCreditsPerDay - added}));
    }
    // The day is now used up to the unit, so even 1 is too much. The refusal says how many seconds
    // to wait, and a wait of zero would send the client straight into the next refusal.
    const auto spent = E().AddCurrency(alice, {"CO", 1});
    ASSERT_TRUE(FailsWith(spent, ErrorCode::LimitReached));
    EXPECT_GT(std::stoll(spent.GetError().details.at("RetryAfterSeconds").at(0)), 0);
    EXPECT_EQ(Balance("CO"), limits.maxClientCreditsPerDay);
    EXPECT_EQ(Balance("GO"), 0);

    // The operator's grants are no client's; the next UTC day counts afresh, and the sweep forgets past days.
    Must(E().AdjustCurrency(alice.accountId, "GO", 5));
    // A full day's step lands in the next UTC day whatever the time was before it.
    b.clock.Advance(kSecondsPerDay);
    Must(E().AddCurrency(alice, {"CO", 1}));
    Must(b.S().Operator().Sweep());
    // The new day's addition has to come before the sweep, so that there is one row to keep and
    // one to drop. The balance checked next shows that forgetting a past day's count takes no
    // credits away.
    EXPECT_EQ(b.CountRows("client_credits"), 1);
    EXPECT_EQ(Balance("CO"), limits.maxClientCreditsPerDay + 1);
    EXPECT_EQ(Balance("GO"), 5);
}

TEST_P(EconomyTest, RacingAddsStopAtTheDaysCeiling) {
    const Limits& limits = b.S().Settings().limits;
    const std::int64_t reward = limits.maxClientCreditsPerCall;
    // Room for three more rewards today.
    std::int64_t added = 0;
    // Stops as soon as another reward would leave less than three rewards of room. With a reward
    // of 1500 and a day of 10000, added goes up to 4500 and stops, as 6000 is over 5500; the room
    // is then 5500, enough for three rewards but not four.
    while (added + reward <= limits.maxClientCreditsPerDay - 3 * reward) {
        Must(E().AddCurrency(alice, {"CO", reward}));
        added += reward;
    }
    const std::int64_t room = limits.maxClientCreditsPerDay - added;
    std::atomic<int> succeeded{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        // The captures by reference are valid because the threads are joined before these locals
        // go out of scope. The counter is atomic since the threads raise it at the same time.
        threads.emplace_back([&] {
            // Checking the room and using it must be one step in the service. If two calls could
            // both see the last free place, more than the allowed number would succeed.
            const auto r = E().AddCurrency(alice, {"CO", reward});
            if (r) {
                ++succeeded;
            } else {
                // A losing call has to be told about the limit; a database error caused by the
                // contention would fail the test.
                EXPECT_TRUE(r.GetError().Is(ErrorCode::LimitReached)) << r.GetError().message;
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    // Integer division drops the part of the room that is too small for a full reward: 5500 / 1500
    // gives 3.
    EXPECT_EQ(succeeded.load(), room / reward);
    EXPECT_EQ(Balance("CO"), added + succeeded.load() * reward);
}

TEST_P(EconomyTest, FiftyConcurrentSubtractsKeepTheSumToTheUnit) {
    constexpr std::int64_t kStart = 1000;
    Must(E().AdjustCurrency(alice.accountId, "CO", kStart));
    std::atomic<std::int64_t> taken{0};
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    threads.reserve(50);
    for (int i = 0; i < 50; ++i) {
        // The amount is worked out on this thread and captured by value, because i has moved on by
        // the time the new thread runs. The amounts are 7, 18, 29, 40 and 51, ten times each,
        // which makes 1450 asked for against the 1000 available.
        threads.emplace_back([&, amount = std::int64_t{7 + (i % 5) * 11}] {
            const auto r = E().SubtractCurrency(alice, {"CO", amount});
            if (r) {
                taken += amount;
            } else if (r.GetError().Is(ErrorCode::InsufficientFunds)) {
                ++refused;
            } else {
                ADD_FAILURE() << r.GetError().message;
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    const std::int64_t left = Balance("CO");
    EXPECT_GE(left, 0);
    // Compares what the callers were told with what is stored. Two subtractions starting from the
    // same old balance would lose one of them, and left would come out too high.
    EXPECT_EQ(kStart - taken.load(), left);
    // Together they asked for more than there was, so some had to be refused.
    EXPECT_GT(refused.load(), 0);
}

TEST_P(EconomyTest, PurchaseChargesAndGrantsTogether) {
    Must(E().AdjustCurrency(alice.accountId, "CO", 600));
    // The request names the product, the currency and the price the client expects. An empty
    // currency leaves the choice to the service, and -1 means that no price is being checked.
    const PurchaseResult bought = Must(E().Purchase(alice, {"Rifle_Credit", "", -1}));
    EXPECT_EQ(bought.currency, "CO");
    EXPECT_EQ(bought.price, 500);
    EXPECT_EQ(bought.balance, 100);
    EXPECT_EQ(bought.ownedAmount, 1);

    // Owned and not consumable: refused, nothing charged.
    EXPECT_TRUE(FailsWith(E().Purchase(alice, {"Rifle_Credit", "", -1}), ErrorCode::AlreadyOwned));
    EXPECT_EQ(Balance("CO"), 100);

    // Short of funds: neither balance nor inventory moves.
    EXPECT_TRUE(FailsWith(E().Purchase(alice, {"Rifle", "", -1}), ErrorCode::InsufficientFunds));
    EXPECT_EQ(Owned("Rifle"), 0);
    EXPECT_EQ(Balance("GO"), 0);

    // A consumable can be bought again and again; either of its currencies works, each granting its count.
    EXPECT_EQ(Must(E().Purchase(alice, {"Booster", "", 100})).ownedAmount, 1);
    Must(E().AdjustCurrency(alice.accountId, "GO", 5));
    // The 5 gold buy a count of 5, which joins the one already owned to make 6.
    const PurchaseResult withGold = Must(E().Purchase(alice, {"Booster", "GO", -1}));
    EXPECT_EQ(withGold.granted, 5);
    EXPECT_EQ(withGold.ownedAmount, 6);
    EXPECT_EQ(withGold.balance, 0);
    EXPECT_EQ(Balance("CO"), 0);

    // Both balances are 0 here, and a price of zero still goes through.
    EXPECT_EQ(Must(E().Purchase(alice, {"FreeBanner", "", -1})).price, 0);
    // Rifle_Credit is already owned, yet the answer is about the currency it is not sold for.
    EXPECT_TRUE(FailsWith(E().Purchase(alice, {"Rifle_Credit", "GO", -1}), ErrorCode::NotAllowed));
    EXPECT_TRUE(FailsWith(E().Purchase(alice, {"Rifle", "CO", -1}), ErrorCode::NotAllowed));
    // The true price is 100. With no credits left the answer is still Conflict, so a client with
    // an outdated price learns of that first.
    EXPECT_TRUE(FailsWith(E().Purchase(alice, {"Booster", "", 99}), ErrorCode::Conflict));
    EXPECT_TRUE(FailsWith(E().Purchase(alice, {"Nothing'--", "", -1}), ErrorCode::ItemNotFound));

    const auto inventory = Must(E().GetInventory(alice)).items;
    // Booster, FreeBanner and Rifle_Credit; the six boosters share one entry with an amount.
    ASSERT_EQ(inventory.size(), 3u);
    EXPECT_EQ(inventory[0].productId, "Booster");
    EXPECT_EQ(inventory[0].amount, 6);
    // The sign-in brings the same inventory back.
    const auto signIn =
        Must(b.S().Accounts().SignInWithEmail({"alice@example.com", "password-Alice", {true, true, {}}}, ""));
    EXPECT_EQ(signIn.info->inventory.size(), 3u);
}

TEST_P(EconomyTest, ABundleGrantsWhatIsNotOwnedYetForItsOnePrice) {
    Must(E().AdjustCurrency(alice.accountId, "GO", 200));
    Must(E().Purchase(alice, {"Sticker", "", -1}));
    const PurchaseResult pack = Must(E().Purchase(alice, {"StarterPack", "", -1}));
    EXPECT_EQ(pack.price, 60);
    // 200 less 20 for the sticker and 60 for the pack leaves 120. The pack costs its full price
    // although the sticker in it was already owned.
    EXPECT_EQ(pack.balance, 200 - 20 - 60);
    EXPECT_EQ(pack.grantedProducts, (std::vector<std::string>{"Rifle"}));
    EXPECT_EQ(pack.granted, 1);
    EXPECT_EQ(Owned("Rifle"), 1);
    EXPECT_EQ(Owned("Sticker"), 1);
    EXPECT_EQ(Owned("StarterPack"), 0) << "a bundle is never owned itself";
    // All of it owned: refused, nothing charged.
    EXPECT_TRUE(FailsWith(E().Purchase(alice, {"StarterPack", "", -1}), ErrorCode::AlreadyOwned));
    EXPECT_EQ(Balance("GO"), 120);
    // Short of gold: nothing of it granted.
    Caller bob = TestBackend::CallerOf(b.Register("Bob"));
    EXPECT_TRUE(FailsWith(E().Purchase(bob, {"StarterPack", "", -1}), ErrorCode::InsufficientFunds));
    EXPECT_TRUE(Must(E().GetInventory(bob)).items.empty());
}

TEST_P(EconomyTest, ARewardedAdPaysOneGoldOncePerViewAfterItsLengthWithinTheDaysLimit) {
    const ServiceSettings& settings = b.S().Settings();
    const AdView view = Must(E().StartAdView(alice));
    EXPECT_EQ(view.seconds, settings.adSeconds);
    // Closed early: a claim before the ad's length pays nothing.
    b.clock.Advance(settings.adSeconds - 1);
    // One second short of the full length. The refusal does not use up the view, since the same id
    // is paid one second later, when exactly the full length has passed.
    EXPECT_TRUE(FailsWith(E().ClaimAdView(alice, {view.viewId}), ErrorCode::NotAllowed));
    b.clock.Advance(1);
    EXPECT_EQ(Must(E().ClaimAdView(alice, {view.viewId})).balance, 1);
    EXPECT_TRUE(FailsWith(E().ClaimAdView(alice, {view.viewId}), ErrorCode::Conflict)) << "once per view";
    // Another player's view, or one that never was, pays nobody.
    Caller bob = TestBackend::CallerOf(b.Register("Bob"));
    const AdView bobs = Must(E().StartAdView(bob));
    // Lets Bob's ad run its full length, so that an early claim cannot be the reason for the
    // refusal.
    b.clock.Advance(settings.adSeconds);
    // Gets the same answer as an id that does not exist, so a caller cannot tell from it that the
    // view belongs to someone else.
    EXPECT_TRUE(FailsWith(E().ClaimAdView(alice, {bobs.viewId}), ErrorCode::NotFound));
    EXPECT_TRUE(FailsWith(E().ClaimAdView(alice, {"0123456789abcdef0123456789abcdef"}), ErrorCode::NotFound));
    EXPECT_EQ(Balance("GO"), 1);
    // The day's limit, counted by claims, then a new day.
    for (std::int64_t i = 1; i < settings.limits.maxAdRewardsPerDay; ++i) {
        const AdView next = Must(E().StartAdView(alice));
        b.clock.Advance(settings.adSeconds);
        Must(E().ClaimAdView(alice, {next.viewId}));
    }
    const AdView over = Must(E().StartAdView(alice));
    b.clock.Advance(settings.adSeconds);
    // The view was watched in full and fails on the limit alone. It stays unclaimed, which is what
    // lets it be paid after the day has changed.
    EXPECT_TRUE(FailsWith(E().ClaimAdView(alice, {over.viewId}), ErrorCode::LimitReached));
    EXPECT_EQ(Balance("GO"), settings.limits.maxAdRewardsPerDay);
    b.clock.Advance(24 * 3600);
    EXPECT_EQ(Must(E().ClaimAdView(alice, {over.viewId})).balance, settings.limits.maxAdRewardsPerDay + 1)
        << "a view started yesterday is still paid once today";
}

TEST_P(EconomyTest, RacingPurchasesOfOneItemChargeOnce) {
    // 5000 would pay for ten at 500 each, so running out of credits cannot be what stops the other
    // seven.
    Must(E().AdjustCurrency(alice.accountId, "CO", 5000));
    std::atomic<int> succeeded{0};
    std::vector<std::thread> threads;
    threads.reserve(8);
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            if (E().Purchase(alice, {"Rifle_Credit", "", -1})) {
                ++succeeded;
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(succeeded.load(), 1);
    // One price of 500 was taken. A second charge without a second item would show here even
    // though the success count is right.
    EXPECT_EQ(Balance("CO"), 4500);
    EXPECT_EQ(Owned("Rifle_Credit"), 1);
}

BACKEND_DATABASE_SUITE(EconomyTest);

}  // namespace
}  // namespace backend::test
