// Player data, statistics, leaderboards, friends, reports and title data.
#include "DatabaseSuite.h"

namespace backend::test {
namespace {

// Sends requests to the player and social services as registered players, then checks both the
// answer and what a later read finds. GoogleTest builds the fixture anew for each test, so alice
// and bob are registered before the body starts, and a test that needs more players registers them
// itself. Must takes the value out of a result that has to succeed, while FailsWith checks for one
// particular error code. Refused writes are mostly followed by a read, because an error code alone
// does not show that the stored state stayed as it was.
class DataTest : public DatabaseTest {
protected:
    PlayerService& P() { return b.S().Players(); }
    SocialService& Social() { return b.S().Social(); }
    Caller alice = TestBackend::CallerOf(b.Register("Alice"));
    Caller bob = TestBackend::CallerOf(b.Register("Bob"));
};

TEST_P(DataTest, OnlyTheOwnerWritesPlayerData) {
    // Holds a closing quote with a second statement, both kinds of quote, a backslash, the LIKE
    // wildcards and non-ASCII letters. If the text were spliced into SQL or escaped twice on its
    // way, the comparison after reading it back would fail.
    const std::string hostile = "'); DELETE FROM player_data; -- \"quoted\" \\ % _ ünïcødé";
    // An empty account id means the caller's own data: Bob finds these texts below under Alice's
    // id.
    Must(P().UpdatePlayerData(alice, {"", {{"PlayerData", "10%5%1200%3600%4%2%6%150"}, {"Win/Lose", hostile}}, {}}));
    EXPECT_TRUE(FailsWith(P().UpdatePlayerData(bob, {alice.accountId, {{"PlayerData", "0%0%0%0%0%0%0%0"}}, {}}),
                          ErrorCode::NotAllowed));

    // Others may read; the texts come back exactly as written.
    const TextMap all = Must(P().GetPlayerData(bob, {alice.accountId, {}}));
    EXPECT_EQ(all, (TextMap{{"PlayerData", "10%5%1200%3600%4%2%6%150"}, {"Win/Lose", hostile}}));
    // A requested key that does not exist is left out of the answer rather than returned as an
    // empty text.
    EXPECT_EQ(Must(P().GetPlayerData(alice, {"", {"Win/Lose", "Missing"}})), (TextMap{{"Win/Lose", hostile}}));
    // An unknown account is an error, so it cannot be mistaken for a player who has no data yet.
    EXPECT_TRUE(FailsWith(P().GetPlayerData(alice, {"0123456789abcdef", {}}), ErrorCode::AccountNotFound));

    // The last write of a key wins; removal and an empty text are different things.
    Must(P().UpdatePlayerData(alice, {"", {{"friendinfo", ""}}, {"Win/Lose"}}));
    // PlayerData was not named in the last request and is still there, so an update merges into
    // the stored keys instead of replacing the set. Win/Lose is gone, while friendinfo stays with
    // its empty text.
    EXPECT_EQ(Must(P().GetPlayerData(alice, {"", {}})),
              (TextMap{{"PlayerData", "10%5%1200%3600%4%2%6%150"}, {"friendinfo", ""}}));
}

TEST_P(DataTest, AnInvalidPartRefusesTheWholeWrite) {
    // One byte over the limit, the smallest size that has to be refused.
    const std::string big(b.S().Settings().limits.maxDataValueBytes + 1, 'x');
    // Apart from the empty request at the end, each case pairs an acceptable key with one fault:
    // an oversized value, a malformed key, a key both written and removed, and bytes that can
    // never occur in UTF-8. The acceptable key would show up afterwards if a request were applied
    // piece by piece.
    const UpdatePlayerDataRequest cases[] = {
        {"", {{"Good", "1"}, {"Bad", big}}, {}},
        {"", {{"Good", "1"}, {"bad key!", "2"}}, {}},
        {"", {{"Good", "1"}}, {"Good"}},
        {"", {{"Good", "1"}, {"Bad", std::string("\xff\xfe", 2)}}, {}},
        {"", {}, {}},
    };
    for (const auto& request : cases) {
        EXPECT_TRUE(FailsWith(P().UpdatePlayerData(alice, request), ErrorCode::InvalidRequest));
    }
    // Neither Good nor any other key was stored by the five refused requests.
    EXPECT_TRUE(Must(P().GetPlayerData(alice, {"", {}})).empty());

    // Past the per-player key limit the write is rolled back whole.
    const std::size_t limit = b.S().Settings().limits.maxPlayerDataKeys;
    // Fills the player up to exactly the key limit in batches of 25, the last one cut short by
    // std::min. With a limit of 60 the batches would be k0 to k24, k25 to k49 and k50 to k59.
    for (std::size_t i = 0; i < limit; i += 25) {
        UpdatePlayerDataRequest request;
        for (std::size_t k = i; k < std::min(limit, i + 25); ++k) {
            request.data["k" + std::to_string(k)] = "v";
        }
        Must(P().UpdatePlayerData(alice, request));
    }
    // k0 already exists, so changing it adds no key; it is one-more that goes past the limit.
    EXPECT_TRUE(FailsWith(P().UpdatePlayerData(alice, {"", {{"k0", "changed"}, {"one-more", "v"}}, {}}),
                          ErrorCode::LimitReached));
    // k0 still holds its old text, so the half of the request that was allowed by itself was
    // undone too.
    EXPECT_EQ(Must(P().GetPlayerData(alice, {"", {"k0", "one-more"}})), (TextMap{{"k0", "v"}}));
}

TEST_P(DataTest, LeaderboardOrdersByValueThenByWhoGotThereFirst) {
    const Caller carol = TestBackend::CallerOf(b.Register("Carol"));
    const Caller dave = TestBackend::CallerOf(b.Register("Dave"));
    Must(P().UpdateStatistics(alice, {"", {{"RankingScore", 150}, {"Emblem", 3}}}));
    // Moves the test clock on between writes, so that the equal scores of Alice and Carol are
    // reached at different times. Without the gap the tie would have no earlier side.
    b.clock.Advance(10);
    Must(P().UpdateStatistics(bob, {"", {{"RankingScore", 300}}}));
    b.clock.Advance(10);
    Must(P().UpdateStatistics(carol, {"", {{"RankingScore", 150}}}));
    b.clock.Advance(10);
    Must(P().UpdateStatistics(dave, {"", {{"RankingScore", -5}}}));
    // Writing the same value again keeps Alice ahead of Carol.
    Must(P().UpdateStatistics(alice, {"", {{"RankingScore", 150}}}));

    // The request holds the statistic's name, the first position counted from zero, and the
    // largest number of entries to return.
    const auto top = Must(P().GetLeaderboard({"RankingScore", 0, 16}));
    ASSERT_EQ(top.size(), 4u);
    const std::vector<std::string> names = {top[0].displayName, top[1].displayName, top[2].displayName,
                                            top[3].displayName};
    EXPECT_EQ(names, (std::vector<std::string>{"Bob", "Alice", "Carol", "Dave"}));
    EXPECT_EQ(top[0].value, 300);
    EXPECT_EQ(top[3].value, -5);
    const auto page = Must(P().GetLeaderboard({"RankingScore", 1, 2}));
    ASSERT_EQ(page.size(), 2u);
    // A position counts from the top of the whole board, not of the page: a page that starts at 1
    // leaves out Bob at 0 and begins with Alice at 1.
    EXPECT_EQ(page[0].position, 1);
    EXPECT_EQ(page[0].accountId, alice.accountId);
    EXPECT_EQ(page[1].displayName, "Carol");
    // Alice alone has an Emblem value, at position 0, so starting at 1 lies past the end and gives
    // an empty list instead of an error.
    EXPECT_TRUE(Must(P().GetLeaderboard({"Emblem", 1, 16})).empty());

    // 1LL << 31 is 2147483648, one more than a signed 32-bit integer can hold.
    EXPECT_TRUE(FailsWith(P().UpdateStatistics(alice, {"", {{"RankingScore", 1LL << 31}}}), ErrorCode::InvalidRequest));
    EXPECT_TRUE(FailsWith(P().UpdateStatistics(bob, {alice.accountId, {{"RankingScore", 1}}}), ErrorCode::NotAllowed));
    EXPECT_TRUE(FailsWith(P().GetLeaderboard({"RankingScore", 0, 0}), ErrorCode::InvalidRequest));
    EXPECT_TRUE(FailsWith(P().GetLeaderboard({"RankingScore", -1, 5}), ErrorCode::InvalidRequest));
    // The refused writes left no trace. Emblem also survived the later update that named only
    // RankingScore, so statistics merge by name.
    EXPECT_EQ(Must(b.S().Accounts().GetProfile(bob, {alice.accountId})).statistics,
              (StatisticMap{{"Emblem", 3}, {"RankingScore", 150}}));
}

TEST_P(DataTest, FriendsByDisplayNameWithTheirProfiles) {
    const Caller carol = TestBackend::CallerOf(b.Register("Carol"));
    Must(P().UpdateStatistics(carol, {"", {{"RankingScore", 77}}}));
    Must(b.S().Accounts().SetCountry(carol, {"DE"}));
    // The name is matched without regard to case, and the answer carries the id of the account
    // found.
    EXPECT_EQ(Must(Social().AddFriend(alice, {"carol"})).accountId, carol.accountId);
    // Keeps the two additions apart in time, since the list below is expected with Carol, who was
    // added first, ahead of Bob.
    b.clock.Advance(5);
    Must(Social().AddFriend(alice, {"Bob"}));

    EXPECT_TRUE(FailsWith(Social().AddFriend(alice, {"Carol"}), ErrorCode::Conflict));
    EXPECT_TRUE(FailsWith(Social().AddFriend(alice, {"Alice"}), ErrorCode::NotAllowed));
    EXPECT_TRUE(FailsWith(Social().AddFriend(alice, {"Nobody"}), ErrorCode::AccountNotFound));
    // Spliced into a query, this name would make its condition true for every row; as a plain
    // value it matches no one.
    EXPECT_TRUE(FailsWith(Social().AddFriend(alice, {"x' OR '1'='1"}), ErrorCode::AccountNotFound));

    const auto friends = Must(Social().GetFriends(alice));
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0].displayName, "Carol");
    EXPECT_EQ(friends[0].country, "DE");
    EXPECT_EQ(friends[0].statistics.at("RankingScore"), 77);
    EXPECT_EQ(friends[1].displayName, "Bob");
    EXPECT_TRUE(Must(Social().GetFriends(bob)).empty());  // a friendship is one player's list

    Must(Social().RemoveFriend(alice, {carol.accountId}));
    // Removing someone who is no longer on the list is reported, not passed over as a success.
    EXPECT_TRUE(FailsWith(Social().RemoveFriend(alice, {carol.accountId}), ErrorCode::NotFound));
    EXPECT_EQ(Must(Social().GetFriends(alice)).size(), 1u);
}

TEST_P(DataTest, ReportsAreKeptLiterallyForTheOperator) {
    const std::string comment = "aimbot; '); DROP TABLE reports; -- <b>\"x\"</b>";
    Must(Social().ReportPlayer(alice, {bob.accountId, comment}));
    // Neither this report nor the next may be stored, which the count of one below confirms.
    EXPECT_TRUE(FailsWith(Social().ReportPlayer(alice, {alice.accountId, "me"}), ErrorCode::NotAllowed));
    EXPECT_TRUE(FailsWith(Social().ReportPlayer(alice, {"0123456789abcdef", "x"}), ErrorCode::AccountNotFound));
    const auto reports = Must(b.S().Operator().ListReports(0, 10));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reporterId, alice.accountId);
    EXPECT_EQ(reports[0].reportedId, bob.accountId);
    EXPECT_EQ(reports[0].comment, comment);
}

TEST_P(DataTest, TitleDataIsSetByTheOperatorAndReadByAll) {
    Must(b.S().Operator().SetTitleData("BundleID", "1.0.3"));
    Must(b.S().Operator().SetTitleData("PromoteKey", "a~b~c"));
    Must(b.S().Operator().SetTitleData("BundleID", "1.0.4"));
    // An empty key list asks for all title data. BundleID was set twice and appears once, with the
    // later value.
    EXPECT_EQ(Must(P().GetTitleData({})), (TextMap{{"BundleID", "1.0.4"}, {"PromoteKey", "a~b~c"}}));
    EXPECT_EQ(Must(P().GetTitleData({{"PromoteKey", "Missing"}})), (TextMap{{"PromoteKey", "a~b~c"}}));
    Must(b.S().Operator().RemoveTitleData("PromoteKey"));
    EXPECT_EQ(Must(P().GetTitleData({})).count("PromoteKey"), 0u);
}

BACKEND_DATABASE_SUITE(DataTest);

}  // namespace
}  // namespace backend::test
