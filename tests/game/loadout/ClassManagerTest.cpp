// The loadout store on an embedded back end: the loadout text, blueprints, profile cosmetics, the booster and
// the store's life across scenes.
#include <fmt/format.h>

#include "LobbyWorld.h"
#include "engine/files/Instantiate.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/PropertiesKeys.h"
#include "game/loadout/vx_ClassManager.h"
#include "game/lobby/BackendManager.h"
#include "game/modes/OperatorData.h"

using namespace game;
using lobbytest::LinesOf;
using lobbytest::LobbyWorld;

namespace {

// Signs a player up before each test and hands out stores whose fields are then compared with what
// the back end, the server and the preferences hold. A loadout travels as one dash-separated text,
// the operator first and then four ids per entry; it stands in the back end's key at once and on
// the server after Settle. Blueprints and cosmetics are kept in PlayerPrefs, and the emblem also
// goes out as a server statistic. Tests put the stored text or the fields in place first and call
// the store afterwards.
struct Store : LobbyWorld {
    Store() { SignUp("Alice"); }
    // A store in the scene with `entries` default loadouts (none: the authored defaults).
    vx_ClassManager& MakeStore(std::size_t entries = 0) {
        // The holder stays inactive until AgentData has its size, because activation is what runs
        // the store's set-up. Adding the component to an active object would run that set-up with
        // an empty list, which is the case that gets filled with a default loadout per operator.
        engine::GameObject& holder = world.CreateGameObject("ClassManager");
        holder.SetActive(false);
        auto& store = holder.AddComponent<vx_ClassManager>();
        store.AgentData.resize(entries);
        holder.SetActive(true);
        return store;
    }
    // Built from the parsed fields and not from store.cryped, so a comparison shows what the store
    // really took over. Operator 2 with one entry of 7, 1, 5 and 3 gives 2-7-1-5-3, the same
    // layout as the saved text.
    std::string Loadout(const vx_ClassManager& store) {
        std::string text = std::to_string(store.m_CurrentOperatorID);
        for (const AgentClassData& e : store.AgentData) {
            text += fmt::format("-{}-{}-{}-{}", e.PrimaryID, e.SecondaryID, e.MeleeID, e.GrenadeID);
        }
        return text;
    }
    // Bound before the constructor body, and so before SignUp; the manager must already exist once
    // LobbyWorld is constructed.
    BackendManager& backend = *BackendManager::GetInstance();
};

}  // namespace

TEST_F(Store, AFirstSignInWritesTheAuthoredLoadoutAsTheFirstText) {
    vx_ClassManager& store = MakeStore(1);
    // A fresh account has no loadout, so GetID goes on to write one: operator 0, then the entry's
    // 0, 1, 5 and 3.
    store.GetID();
    EXPECT_EQ(store.cryped, "0-0-1-5-3");
    EXPECT_EQ(backend.LoadOutKey, "0-0-1-5-3");
    Settle();
    EXPECT_EQ(ServerData("LoadoutInfo"), "0-0-1-5-3");

    store.m_CurrentOperatorID = 3;
    // The added entry is default-built as 0-1-5-3, so the text grows by one block: 3, then 0-1-5-3
    // twice.
    store.AgentData.resize(2);
    store.SaveClass();
    Settle();
    EXPECT_EQ(ServerData("LoadoutInfo"), "3-0-1-5-3-0-1-5-3");
}

TEST_F(Store, TheLoadoutTextFillsTheOperatorsItCovers) {
    struct Case {
        const char* text;
        const char* read;  // the store's values afterwards
        bool warned;
    };
    const Case cases[] = {
        {"2-7-1-5-3", "2-7-1-5-3-0-1-5-3-0-1-5-3", false},                                  // an older, shorter text
        {"1-7-1-5-3-2-9-5-15-4-14-20-16-0-0-0-0", "1-7-1-5-3-2-9-5-15-4-14-20-16", false},  // more blocks than entries
        {"2-7-1", "2-7-1-5-3-0-1-5-3-0-1-5-3", false},                                      // a block cut short
        {"x-7-a-5-3", "0-7-1-5-3-0-1-5-3-0-1-5-3", true},                                   // not whole numbers
        {"9-7-1-5-3", "0-7-1-5-3-0-1-5-3-0-1-5-3", true},                                   // no such operator
        {"2--1-5-3", "2-0-1-5-3-0-1-5-3-0-1-5-3", true},                                    // an empty field
    };
    // Three entries use 1 + 3 * 4 = 13 fields. The second row brings 17, and its fourth block is
    // passed over without a warning. A bad field costs only itself: in the fourth row the operator
    // and the secondary keep 0 and 1, while the 7 between them is still taken.
    vx_ClassManager& store = MakeStore(3);
    for (const Case& c : cases) {
        world.Log().Clear();
        store.m_CurrentOperatorID = 0;
        // Fields that a text does not cover keep what the entry held, so without this reset the
        // values of the long second row would remain in the rows after it.
        store.AgentData.assign(3, AgentClassData{});
        backend.LoadOutKey = c.text;
        store.GetID();
        EXPECT_EQ(Loadout(store), c.read) << c.text;
        // The log was cleared for this row, and only the warning about the text counts, so
        // unrelated warnings do not disturb the comparison.
        EXPECT_EQ(LinesOf(world, engine::LogLevel::Warning).find("loadout text") != std::string::npos, c.warned)
            << c.text;
    }
}

TEST_F(Store, BlueprintsAreKeptPerWeaponAndOperator) {
    vx_ClassManager& store = MakeStore(2);
    EXPECT_EQ(store.GetBluePrintID("AK47", 0), 0) << "nothing stored: the base model";
    store.SaveBluePrintID("AK47", 0, 1);
    // The preference key joins weapon, BluePrint and operator with dashes, so this save leaves the
    // 1 stored for operator 0 alone.
    store.SaveBluePrintID("AK47", 1, 2);
    EXPECT_EQ(store.GetBluePrintID("AK47", 0), 1);
    EXPECT_EQ(store.GetBluePrintID("AK47", 1), 2);
    EXPECT_EQ(store.GetBluePrintID("AR15", 0), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AK47-BluePrint-1"), 2);
}

TEST_F(Store, TheProfileCosmeticsComeFromTheStoredTextExceptTheEmblem) {
    vx_ClassManager& store = MakeStore(1);
    store.CurrentEmblem = 4;  // as the back end's statistic gave it
    store.GetProfileCustomKey();
    EXPECT_EQ(store.CurrentKillSign, 0) << "absent: 0-0-0";
    EXPECT_EQ(store.CurrentBanner, 0);
    // The fields are emblem, kill sign and banner. The leading 1 is skipped, so the emblem keeps
    // its 4, while 2 and 3 are taken.
    engine::PlayerPrefs::SetString(PropertiesKeys::ProfileCustomKey, "1-2-3");
    store.GetProfileCustomKey();
    EXPECT_EQ(store.CurrentEmblem, 4);
    EXPECT_EQ(store.CurrentKillSign, 2);
    EXPECT_EQ(store.CurrentBanner, 3);
    EXPECT_EQ(LinesOf(world, engine::LogLevel::Warning), "");

    // Ids the shipped table does not have, and damaged fields, leave their values as they were.
    struct Case {
        const char* text;
        std::int32_t killSign, banner;
    };
    // Each field is judged on its own: 4-2-99 takes kill sign 2 and drops banner 99, and 4-x-3
    // drops the kill sign yet still takes banner 3.
    for (const Case& c : {Case{"4-2-99", 2, 1}, Case{"4-x-3", 1, 3}, Case{"4", 1, 1}, Case{"junk", 1, 1}}) {
        world.Log().Clear();
        engine::PlayerPrefs::SetString(PropertiesKeys::ProfileCustomKey, c.text);
        // No row contains a 1, and a missing text gives 0, so a 1 afterwards proves that the field
        // was left alone.
        store.CurrentKillSign = 1;
        store.CurrentBanner = 1;
        store.GetProfileCustomKey();
        EXPECT_EQ(store.CurrentKillSign, c.killSign) << c.text;
        EXPECT_EQ(store.CurrentBanner, c.banner) << c.text;
        EXPECT_NE(LinesOf(world, engine::LogLevel::Warning), "") << c.text;
    }
}

TEST_F(Store, SavingTheProfileCosmeticsWritesTheEmblemStatisticAndTheText) {
    vx_ClassManager& store = MakeStore(1);
    store.CurrentEmblem = 3;
    store.CurrentKillSign = 1;
    store.CurrentBanner = 2;
    store.SaveProfileCustom();
    EXPECT_EQ(engine::PlayerPrefs::GetString(PropertiesKeys::ProfileCustomKey), "3-1-2");
    // The text is in the preferences at once; the emblem's statistic is checked on the server only
    // after the pending work is through.
    Settle();
    EXPECT_EQ(ServerStatistic("Emblem"), 3);
}

TEST_F(Store, TheBoosterIsOnWhileOneIsOwned) {
    vx_ClassManager& store = MakeStore(1);
    store.BoosterKey = "xp_booster";
    EXPECT_FALSE(store.IsXPBoosterEnable()) << "no database";
    DBManager& db = StartDatabase(true);
    db.SetPurchase("xp_booster", 0);
    EXPECT_FALSE(store.IsXPBoosterEnable()) << "owned with amount 0";
    db.SetPurchase("xp_booster", 1);
    EXPECT_TRUE(store.IsXPBoosterEnable());
    // The purchase still has amount 1, so the missing key alone turns the answer to false.
    store.BoosterKey.clear();
    EXPECT_FALSE(store.IsXPBoosterEnable());
}

TEST_F(Store, AStoreWithoutAuthoredLoadoutsTakesTheDefaultsForEveryOperator) {
    vx_ClassManager& store = MakeStore();
    ASSERT_NE(OperatorData::Instance(), nullptr);
    EXPECT_EQ(store.AgentData.size(), OperatorData::Instance()->Agents.size());
    EXPECT_FALSE(store.BoosterKey.empty());
    EXPECT_EQ(vx_ClassManager::Instance(), &store);
}

TEST_F(Store, ThePlayersDataSetsTheStoreUpWhenItArrivesOrAtOnceWhenItHas) {
    vx_ClassManager& early = MakeStore(3);
    engine::PlayerPrefs::SetString(PropertiesKeys::ProfileCustomKey, "0-1-1");
    // Called directly in place of a server answer. The living store has to take the text by
    // itself, as the test makes no GetID call.
    backend.OnGetUserDataSuccess({{"LoadoutInfo", "2-7-1-5-3"}});
    EXPECT_EQ(early.m_CurrentOperatorID, 2);
    EXPECT_EQ(early.AgentData[0].PrimaryID, 7);
    EXPECT_EQ(early.CurrentKillSign, 1);

    // The map's store, made after the data arrived, reads it at once and keeps the menu store's emblem.
    early.CurrentEmblem = 5;
    // The destruction takes effect during the next frame, which also clears Instance; early must
    // not be used after that.
    engine::Destroy(&early.GetGameObject());
    Frame();
    EXPECT_EQ(vx_ClassManager::Instance(), nullptr);
    vx_ClassManager& later = MakeStore(3);
    EXPECT_EQ(later.m_CurrentOperatorID, 2);
    EXPECT_EQ(later.AgentData[0].PrimaryID, 7);
    EXPECT_EQ(later.CurrentKillSign, 1);
    // The preference text names emblem 0, so this 5 was carried over from the destroyed store.
    EXPECT_EQ(later.CurrentEmblem, 5);
    EXPECT_EQ(vx_ClassManager::Instance(), &later);
}
