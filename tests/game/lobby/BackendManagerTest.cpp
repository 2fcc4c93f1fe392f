// The gateway's data side on an embedded back end: the stored formats, the reads at sign-in, the rename, player
// lookups and reports, and what a refused or unsent call leaves behind.
#include <nlohmann/json.hpp>

#include "GameTestWorld.h"
#include "LobbyWorld.h"
#include "backend/api/Error.h"
#include "backend/client/CatalogueService.h"
#include "game/lobby/BackendManager.h"

using namespace game;
using lobbytest::LinesOf;
using lobbytest::LobbyWorld;

namespace {

// Signs Alice up on the embedded back end and records every text raised through OnBackendCall, so
// tests can check what the player is told and how often. Calls through `backend` are answered
// later: a test makes the call, runs Settle(), and then reads the server's side with ServerData,
// ServerStatistic or ServerBalance.
struct Gateway : LobbyWorld {
    // `backend` and `notices` are declared further down but are initialised before this body runs,
    // so both can be used here. The user id is copied in by hand from the account that SignUp
    // made.
    Gateway() {
        SignUp("Alice");
        backend.userId = accountId;
        backend.OnBackendCall +=
            engine::Listener<const std::string&>(this, [this](const std::string& text) { notices.push_back(text); });
    }
    // Writes the shared totals of DBManager through the references it returns. The arguments stand
    // in the order of the stored \"PlayerData\" text, so SetTotals(10, 5, 1200, 3600, 4, 2, 6,
    // 150) is saved as 10%5%1200%3600%4%2%6%150.
    void SetTotals(std::int32_t kills, std::int32_t deaths, std::int32_t score, std::int32_t time, std::int32_t wins,
                   std::int32_t losses, std::int32_t games, std::int32_t rank) {
        DBManager::Kill() = kills;
        DBManager::Death() = deaths;
        DBManager::Score() = score;
        DBManager::TotalTime() = time;
        DBManager::Win() = wins;
        DBManager::Lose() = losses;
        DBManager::GamesPlayed() = games;
        DBManager::RankScore() = rank;
    }
    // Another player, for names and lookups.
    std::string Register(const std::string& name) {
        // Goes straight to the service, not through the gateway, so the account exists on return
        // without a Settle() and Alice stays the signed-in player.
        auto result = Service().Accounts().Register(
            backend::RegisterRequest{name + "@example.com", name, "password-" + name, ""}, "");
        EXPECT_TRUE(result);
        // A failed registration is already reported by the expectation above; the empty id only
        // keeps the caller from reading a missing value.
        return result ? result.Value().accountId : std::string();
    }

    BackendManager& backend = *BackendManager::GetInstance();
    std::vector<std::string> notices;
};

}  // namespace

TEST_F(Gateway, WritesEveryKeyInItsStoredFormat) {
    StartDatabase(true).SetPurchase("xp_booster", 2);
    // Eight different values, so that two fields written in the wrong order would show in the
    // text.
    SetTotals(10, 5, 1200, 3600, 4, 2, 6, 150);
    backend.SavePlayerData();
    backend.LoadOutKey = "3-0-1-5-3-0-1-5-3";
    backend.UpdateLoadOutData();
    backend.UploadFriendsInfo("Bob|Carol");
    backend.UpdateRankingScore();
    backend.UpdateEmblemID(4);
    // One Settle() serves all the calls above, because each writes a key or statistic of its own.
    Settle();
    EXPECT_EQ(ServerData("PlayerData"), "10%5%1200%3600%4%2%6%150");
    EXPECT_EQ(ServerData("LoadoutInfo"), "3-0-1-5-3-0-1-5-3");
    EXPECT_EQ(ServerData("friendinfo"), "Bob|Carol");
    EXPECT_EQ(backend.friendkey, "Bob|Carol");
    // This key comes from SetPurchase at the top, which sends the \"Player\" group by itself.
    // Amounts are stored as text, hence \"2\" in quotes.
    EXPECT_EQ(ServerData("Player"), R"({"xp_booster":"2"})");
    EXPECT_EQ(ServerStatistic("RankingScore"), 150);
    EXPECT_EQ(ServerStatistic("Emblem"), 4);
    EXPECT_EQ(LinesOf(world, engine::LogLevel::Error), "");
}

// The method both counts and sends: from 3 wins and 2 losses a win gives \"4-2\" and a loss after
// it \"4-3\", wins first. Callers must not raise the totals themselves.
TEST_F(Gateway, WinsAndLossesAreCountedThenWrittenTogether) {
    SetTotals(0, 0, 0, 0, 3, 2, 0, 0);
    backend.UpdateWinLoseStats(true);
    Settle();
    EXPECT_EQ(ServerData("Win/Lose"), "4-2");
    backend.UpdateWinLoseStats(false);
    Settle();
    EXPECT_EQ(ServerData("Win/Lose"), "4-3");
    EXPECT_EQ(DBManager::Win(), 4);
    EXPECT_EQ(DBManager::Lose(), 3);
}

// Kills, deaths, wins and losses go to zero, while 1200 points, 3600 seconds, 6 games and rank 150
// are sent again as they were.
TEST_F(Gateway, AStatisticsResetKeepsScoreTimeGamesAndRankAndIsShownDoneOnlyOnceTaken) {
    SetTotals(10, 5, 1200, 3600, 4, 2, 6, 150);
    int done = 0;
    backend.OnProfileRequestDone += engine::Listener<>(this, [&done] { ++done; });
    backend.ResetPlayerData();
    EXPECT_TRUE(notices.empty()) << "no notice before the back end answers";
    Settle();
    EXPECT_EQ(ServerData("PlayerData"), "0%0%1200%3600%0%0%6%150");
    EXPECT_EQ(ServerStatistic("RankingScore"), 150);
    EXPECT_EQ(notices, std::vector<std::string>{"SUCCESSFULLY DONE"});
    // Two writes go out, the totals and the ranking statistic, yet the player gets one notice and
    // one done event.
    EXPECT_EQ(done, 1);

    // Signed out, the same call is refused with error 1004. The notice changes, but the done event
    // must still come, or the overlay that waits for it would stay up.
    gateway.SignOut();
    Settle();
    backend.ResetPlayerData();
    Settle();
    EXPECT_EQ(notices.back(), "FAILED TO OPERATE");
    EXPECT_EQ(done, 2) << "the busy overlay goes either way";
    EXPECT_NE(LinesOf(world, engine::LogLevel::Error).find("Error: 1004, "), std::string::npos);
}

// Uses a world without any network attached. Nothing can be sent, so the failures are there at
// once and no Settle() is needed.
TEST(NoNetwork, ACallIsLoggedAndNeverShownDone) {
    engine::World bare{gametest::QuietWorld()};
    engine::World::Scope scope{bare};
    BackendManager& backend = *BackendManager::GetInstance();
    std::vector<std::string> notices;
    backend.OnBackendCall +=
        engine::Listener<const std::string&>(&notices, [&notices](const std::string& t) { notices.push_back(t); });
    backend.ResetPlayerData();
    backend.VirtualCurrencyUpdate(50);
    // Three sends fail but one notice appears: the reset reports once for its two writes, and the
    // currency change is only logged.
    EXPECT_EQ(notices, std::vector<std::string>{"FAILED TO OPERATE"});
    const std::string errors = LinesOf(bare, engine::LogLevel::Error);
    EXPECT_NE(errors.find("'PlayerData' was not sent"), std::string::npos) << errors;
    EXPECT_NE(errors.find("'RankingScore' was not sent"), std::string::npos) << errors;
    EXPECT_NE(errors.find("The change of CO by 50 was not sent"), std::string::npos) << errors;
}

// The first half hands texts directly to the arrival handler; the second lets them come from the
// back end by LoadPlayerData.
TEST_F(Gateway, ThePlayerDataArrivalFillsTheTotalsAndTheKeptTexts) {
    struct Case {
        const char* playerData;
        std::int32_t kills;  // 77: the totals stayed
        bool warned;
    };
    // The text counts only as eight whole numbers. An empty text and one without separators are
    // passed over in silence; a wrong count or a part that is no number gives a warning. In
    // \"1%2%x%4%5%6%7%8\" the kills before the bad part are valid, yet they stay 77, so nothing is
    // stored until the whole text has been read.
    const Case cases[] = {{"10%5%1200%3600%4%2%6%150", 10, false},
                          {"", 77, false},
                          {"42", 77, false},
                          {"1%2%3", 77, true},
                          {"1%2%x%4%5%6%7%8", 77, true},
                          {"1%2%3%4%5%6%7%8%9", 77, true}};
    for (const Case& c : cases) {
        // The log is emptied for each case, otherwise one warning would count for all the cases
        // after it.
        world.Log().Clear();
        SetTotals(77, 0, 0, 0, 0, 0, 0, 0);
        backend.OnGetUserDataSuccess({{"PlayerData", c.playerData}});
        EXPECT_EQ(DBManager::Kill(), c.kills) << c.playerData;
        EXPECT_EQ(!LinesOf(world, engine::LogLevel::Warning).empty(), c.warned) << c.playerData;
    }
    // The last text had nine parts, so the rank is still the zero that SetTotals gave it.
    EXPECT_EQ(DBManager::RankScore(), 0);

    // From the back end: the texts it holds, and the ready notice for the loadout store and the lobby.
    ASSERT_TRUE(Service().Players().UpdatePlayerData(
        backend::Caller{accountId},
        {"", {{"PlayerData", "10%5%1200%3600%4%2%6%150"}, {"LoadoutInfo", "2-7-1-5-3"}, {"friendinfo", "Bob"}}, {}}));
    int ready = 0;
    // The checks run inside the listener because the order matters: the ready flag and the loadout
    // text must be in place before the event is raised, as listeners read them at that moment.
    backend.OnPlayerDataReady += engine::Listener<>(this, [&] {
        ++ready;
        EXPECT_TRUE(backend.IsReady);
        EXPECT_EQ(backend.LoadOutKey, "2-7-1-5-3");
    });
    backend.LoadPlayerData();
    Settle();
    // The notice comes once for the whole load, not once per key.
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(backend.friendkey, "Bob");
    EXPECT_EQ(DBManager::Kill(), 10);
    EXPECT_EQ(DBManager::TotalTime(), 3600);
    EXPECT_EQ(DBManager::RankScore(), 150);

    // A missing key leaves its value.
    backend.OnGetUserDataSuccess({});
    EXPECT_EQ(backend.LoadOutKey, "2-7-1-5-3");
    EXPECT_EQ(backend.friendkey, "Bob");
}

// The first fetch finds no title data and still raises its event, so whoever waits for the answer
// goes on with an empty version.
TEST_F(Gateway, TitleDataGivesTheVersionAndThePromotion) {
    int arrived = 0;
    backend.OnConfirmLoadSceneEvent += engine::Listener<>(this, [&arrived] { ++arrived; });
    backend.ServerGetTitleData();
    Settle();
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(backend.BundleID, "") << "no version: the login skips its check";
    ASSERT_TRUE(Service().Operator().SetTitleData("BundleID", "1.2.0"));
    ASSERT_TRUE(Service().Operator().SetTitleData("PromoteKey", "SPRING-SALE"));
    // The values changed on the back end after the first fetch, so this one shows that they are
    // asked for again and not kept from before.
    backend.ServerGetTitleData();
    Settle();
    EXPECT_EQ(arrived, 2);
    EXPECT_EQ(backend.BundleID, "1.2.0");
    EXPECT_EQ(backend.PromoteKey, "SPRING-SALE");
}

// The back end takes the name and the gold together; the local balance follows the back end's.
TEST_F(Gateway, ARenameIsChargedOnlyWhenTheBackEndTookTheName) {
    StartDatabase(true);
    // Bob's name is taken by registration alone, as a user name.
    Register("Bob");
    // Crow becomes an account whose display name differs from its user name. It is given the gold
    // first, because its registration already gave it a name and the back end charges for a
    // change.
    const std::string raven = Register("Crow");
    ASSERT_TRUE(Service().Economy().AdjustCurrency(raven, "GO", BackendManager::kRenameGold));
    ASSERT_TRUE(Service().Accounts().SetDisplayName(backend::Caller{raven}, {"Raven"}));
    // The two balances are set apart from each other: adjusting the server's does not move the
    // local one.
    AdjustServerBalance("GO", 5000);
    DBManager::GoldCount() = 5000;
    struct Case {
        const char* name;
        const char* notice;
        bool charged;
    };
    const Case cases[] = {
        {"Alice", "Successfully Updated", true},                    // the player's own user name
        {"Nightjar", "Successfully Updated", true},                 // nobody's user name
        {"Bob", "There's an User That Using this name!", false},    // another player's user name
        {"Raven", "There's an User That Using this name!", false},  // another player's display name
        {"x", "Failed To Update UserName", false},                  // a name the back end does not accept
    };
    for (const Case& c : cases) {
        notices.clear();
        // Read anew for each case, since the accepted renames lower it: 5000, then 4000, then 3000
        // for the three refusals.
        const std::int32_t gold = DBManager::GoldCount();
        const std::string before = backend.username;
        backend.ChangeUsername(c.name);
        Settle();
        // Comparing the whole list also proves that a rename gives exactly one notice.
        EXPECT_EQ(notices, std::vector<std::string>{c.notice}) << c.name;
        EXPECT_EQ(DBManager::GoldCount(), gold - (c.charged ? BackendManager::kRenameGold : 0)) << c.name;
        EXPECT_EQ(backend.username, c.charged ? c.name : before) << c.name;
    }
    // Two of the five names were charged at 1000 gold each, and 5000 less 2000 leaves 3000, the
    // same as the local balance.
    EXPECT_EQ(ServerBalance("GO"), 3000);
    auto profile = Service().Accounts().GetProfile(backend::Caller{accountId}, {accountId});
    ASSERT_TRUE(profile);
    // The last accepted name stands; the three refused after it left no trace.
    EXPECT_EQ(profile.Value().displayName, "Nightjar");
}

// The sign-in's naming of an account: no notice and no local charge (the back end charges an account that has a
// name already, here the registration's).
TEST_F(Gateway, AnUnchargedRenameSetsTheNameQuietly) {
    // The false passed below affects the local side. The account still needs the gold on the
    // server, where the change is charged.
    AdjustServerBalance("GO", BackendManager::kRenameGold);
    backend.UpdateUsername("Kestrel", false);
    Settle();
    EXPECT_TRUE(notices.empty());
    auto profile = Service().Accounts().GetProfile(backend::Caller{accountId}, {accountId});
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile.Value().displayName, "Kestrel");
}

TEST_F(Gateway, LookupsAndReportsTellThePlayer) {
    const std::string bob = Register("Bob");
    backend.GetPlayerInfo("Bob");
    Settle();
    EXPECT_EQ(backend.PopUpPlayerId, bob);
    // A lookup that succeeds is silent and shows itself through PopUpPlayerId.
    EXPECT_TRUE(notices.empty());
    backend.GetPlayerInfo("Nobody");
    Settle();
    // A failed lookup keeps the earlier id, so code that reads PopUpPlayerId after the notice
    // still sees Bob.
    EXPECT_EQ(backend.PopUpPlayerId, bob);
    EXPECT_EQ(notices, std::vector<std::string>{"Failed To Receive Player Info"});

    backend.ReportPlayer(bob, "Cheating");
    Settle();
    EXPECT_EQ(notices.back(), "Reported");
    auto reports = Service().Operator().ListReports(0, 10);
    ASSERT_TRUE(reports);
    // Asserted before the first element is read.
    ASSERT_EQ(reports.Value().size(), 1u);
    EXPECT_EQ(reports.Value()[0].comment, "Cheating");
}

// Buys on the server, changes its texts behind the client's back, signs in again for the combined
// information and checks that this replaces the local copy.
TEST_F(Gateway, TheSignInsCombinedInformationBecomesTheLocalDatabase) {
    DBManager& db = StartDatabase(true);
    // An entry that the server's text will not contain, to tell replacing from merging.
    db.SetPurchase("Leftover", 1);
    // The purchases cost 300 gold and 1500 credits, so 400 and 1600 both end at 100.
    AdjustServerBalance("GO", 400);
    AdjustServerBalance("CO", 1600);
    gateway.Catalogue().Buy("op_ghost", "GO");
    gateway.Catalogue().Buy("xp_booster", "CO");
    // Both purchases must be finished first; the counted booster also writes \"Player\", and a
    // late write would cover the text set next.
    Settle();
    // What another device of the player wrote since.
    ASSERT_TRUE(Service().Players().UpdatePlayerData(
        backend::Caller{accountId},
        {"", {{"Player", R"({"xp_booster": "2", "old": 3})"}, {"Selected", R"({"Emblems": ["e1", 5]})"}}, {}}));

    // Filled by the callback once the sign-in is answered. It stays empty if that does not happen,
    // and the assertion below stops the test before it is read.
    std::optional<backend::CombinedInfo> info;
    gateway.SignInWithEmail({"Alice@example.com", "password-Alice", {true, true, {"Player", "Selected"}}},
                            [&info](const backend::SignInResult& r) { info = r.info; });
    Settle();
    ASSERT_TRUE(info);
    backend.ReplaceLocalDatabase(*info);
    EXPECT_EQ(db.GetJSON("Content"), R"({"op_ghost":"1"})") << "the consumable is not copied";
    // Numbers become text, so 3 is kept as \"3\", and the keys come out sorted because the JSON
    // object orders them.
    EXPECT_EQ(db.GetJSON("Player"), R"({"old":"3","xp_booster":"2"})") << "the local leftover is replaced";
    EXPECT_EQ(db.GetJSON("Selected"), R"({"Emblems":["e1","5"]})");
    EXPECT_EQ(DBManager::GoldCount(), 100);
    EXPECT_EQ(DBManager::PlayerCurrency(), 100);

    // Damaged texts are not taken; no currencies leave the balances.
    backend.ReplaceLocalDatabase({{}, {}, {{"Player", "{broken"}, {"Selected", "[]"}}});
    // A damaged text does not preserve the old group: \"Player\" held two entries and is now
    // empty. The balances differ, since without currencies in the information they keep their 100.
    EXPECT_EQ(db.GetJSON("Player"), "{}");
    EXPECT_EQ(DBManager::GoldCount(), 100);
    EXPECT_NE(LinesOf(world, engine::LogLevel::Warning).find("'Player' is not a JSON object"), std::string::npos);
}
