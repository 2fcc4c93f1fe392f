// The local player database on an embedded back end: groups, currencies, boosters, storage and the back end's
// ownership of the balances.
#include <deque>
#include <functional>

#include <nlohmann/json.hpp>

#include "GameTestWorld.h"
#include "LobbyWorld.h"
#include "backend/client/CatalogueService.h"
#include "engine/files/Instantiate.h"
#include "engine/prefs/CredentialStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/PlayerProperties.h"
#include "game/core/PropertiesKeys.h"
#include "game/lobby/DocumentCipher.h"

using namespace game;
using lobbytest::LinesOf;
using lobbytest::LobbyWorld;

namespace {

// Eight characters, the one length the cipher accepts; the refusal test below tries zero, five and
// nine.
constexpr const char* kKey = "k3y-8chr";

// Signs Alice up but starts no database, because many tests must first put a document or a key in
// place for the set-up to find. StartDatabase(true) keeps the document in memory, and
// StartDatabase(false, true) stores it enciphered. Stored() reads the raw preference text, past
// the DBManager.
struct Database : LobbyWorld {
    Database() { SignUp("Alice"); }
    std::string Stored() { return engine::PlayerPrefs::GetString(DBManager::kDocumentKey); }
};

}  // namespace

TEST(DocumentCipher, WritesTheStoredFormatAndReadsItBack) {
    const std::optional<DocumentCipher> cipher = DocumentCipher::FromKey(kKey);
    ASSERT_TRUE(cipher);
    // Reference values from the openssl command line (des-ecb, PKCS #7 padding, Base64).
    EXPECT_EQ(cipher->Encipher(R"({"Player":{"xp_booster":"2"}})"), "28HH7tuAoJe3gc2L+cuALZaH5VjqN8rE2fFARNQ0ZKI=");
    // Even an empty text gives output, because the padding adds a whole block: eight bytes, which
    // are twelve characters in Base64.
    EXPECT_EQ(cipher->Encipher(""), "Vr27lLz+O7M=");
    // The lengths sit around the block size of eight: 0, 2, 8 and 16 bytes, where exact multiples
    // need a full block of padding, and a text with a character of more than one byte.
    for (const std::string text : {"", "{}", "exactly8", "sixteen-bytes-ok", R"({"Player":{"Räuber":"12"}})"}) {
        EXPECT_EQ(cipher->Decipher(cipher->Encipher(text)), text) << text;
    }
}

TEST(DocumentCipher, RefusesKeysAndTextsItCannotUse) {
    for (const char* key : {"", "short", "nine-char"}) {
        EXPECT_FALSE(DocumentCipher::FromKey(key)) << "'" << key << "'";
    }
    // Dereferenced without a check, as the test above has shown that this key is accepted.
    const DocumentCipher cipher = *DocumentCipher::FromKey(kKey);
    const std::string other = DocumentCipher::FromKey("other-8c")->Encipher(R"({"Content":{}})");
    // Each text fails for a reason of its own: nothing at all, a document in the clear, characters
    // outside Base64, valid Base64 whose three bytes are no whole block, and a document enciphered
    // under another key.
    for (const std::string& text :
         {std::string(), std::string("{}"), std::string("not base64!!"), std::string("QUJD"), other}) {
        EXPECT_FALSE(cipher.Decipher(text)) << "'" << text << "'";
    }
}

// An amount in \"Content\" hides the one in \"Player\": AK47 gives 1, not 5. The empty text of
// op_ghost does not count as an amount, so the search goes on to \"Player\" and finds 2.
TEST_F(Database, ContentIsAskedFirstThenPlayer) {
    DBManager& db = StartDatabase(true);
    ASSERT_TRUE(db.Overwrite(R"({"Content": {"AK47": "1", "op_ghost": ""},
        "Player": {"AK47": "5", "op_ghost": "2", "xp_booster": "3", "typo": "x2", "spent": "-1", "old": 7,
                   "huge": "99999999999"}})"));
    // What cannot be read as a number counts as 0: \"x2\", and 99999999999, which does not fit an
    // int. A plain JSON number such as 7 is accepted like text.
    const std::pair<const char*, int> cases[] = {{"AK47", 1}, {"op_ghost", 2}, {"xp_booster", 3}, {"missing", 0},
                                                 {"typo", 0}, {"spent", -1},   {"old", 7},        {"huge", 0}};
    for (auto [id, amount] : cases) {
        EXPECT_EQ(db.GetPurchase(id), amount) << id;
        // Owned means an amount above zero, so the -1 of \"spent\" is returned as it is but is not
        // a purchase.
        EXPECT_EQ(db.isPurchased(id), amount > 0) << id;
    }
    // A group the document lacks reads as an empty object, not as an empty text.
    EXPECT_EQ(db.GetJSON("Selected"), "{}");
}

// Only the exact names \"GO\" and \"gold\" reach the gold; other names, even \"Gold\" with a
// capital, fall to the credits. A misspelt currency therefore changes credits without an error.
TEST_F(Database, CurrencyNamesChooseTheBalanceAndEveryChangeReachesTheBackEnd) {
    DBManager& db = StartDatabase(true);
    // Gold the player has: a client may spend it, but the back end never lets a client add to it.
    AdjustServerBalance("GO", 100);
    DBManager::GoldCount() = 100;
    struct Case {
        const char* name;
        bool gold;
    };
    const Case cases[] = {{"GO", true},       {"gold", true}, {"coins", false},
                          {"credits", false}, {"CO", false},  {"Gold", false}};
    for (const Case& c : cases) {
        const std::int32_t gold = DBManager::GoldCount();
        const std::int32_t credits = DBManager::PlayerCurrency();
        // Both calls return the new balance at once, before the back end has answered. Each case
        // adds 30 and takes 10, so its balance ends 20 higher and the other must not move.
        EXPECT_EQ(db.IncreaseFunds(c.name, 30), (c.gold ? gold : credits) + 30) << c.name;
        EXPECT_EQ(db.GetFunds(c.name), (c.gold ? gold : credits) + 30) << c.name;
        EXPECT_EQ(db.DecreaseFunds(c.name, 10), (c.gold ? gold : credits) + 20) << c.name;
        EXPECT_EQ(DBManager::GoldCount(), gold + (c.gold ? 20 : 0)) << c.name;
        EXPECT_EQ(DBManager::PlayerCurrency(), credits + (c.gold ? 0 : 20)) << c.name;
    }
    // Until here the gold stands at 140, two cases of 20 on top of 100. The two refused adds of 30
    // then come off, which leaves 80; the four credit cases make 4 x 20 = 80 as well. The limits
    // of 80 and 81 below rest on this.
    Settle();
    EXPECT_EQ(ServerBalance("GO"), DBManager::GoldCount());
    EXPECT_EQ(ServerBalance("CO"), DBManager::PlayerCurrency());
    // The two gold adds were refused and taken back; what was spent stays spent.
    EXPECT_TRUE(db.CanPurchaseGold(80));
    EXPECT_FALSE(db.CanPurchaseGold(81));
    EXPECT_TRUE(db.CanPurchaseCredit(80));
    EXPECT_FALSE(db.CanPurchaseCredit(81));
    const std::string errors = LinesOf(world, engine::LogLevel::Error);
    // Counts how often a text occurs in the joined log lines.
    const auto count = [&errors](const std::string& text) {
        std::size_t n = 0;
        for (auto at = errors.find(text); at != std::string::npos; at = errors.find(text, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count("Error: 1005, gold is never added by a client\n"), 2u) << errors;
    // The same number for any error as for the refused gold, so no other call failed.
    EXPECT_EQ(count("Error: "), 2u) << errors;
}

TEST_F(Database, ABoosterIsCountedUpByPurchasesAndDownByUse) {
    DBManager& db = StartDatabase(true);
    std::vector<std::string> saved;
    DBManager::updatedDataEvent() +=
        engine::Listener<const std::string&>(this, [&saved](const std::string& id) { saved.push_back(id); });
    // IncreasePurchase adds to the amount and returns the new total, while SetPurchase in the loop
    // replaces it.
    EXPECT_EQ(db.IncreasePurchase("xp_booster", 2), 2);
    EXPECT_EQ(db.IncreasePurchase("xp_booster", 1), 3);
    for (int left = 2; left >= 0; --left) {
        db.SetPurchase("xp_booster", db.GetPurchase("xp_booster") - 1);
        EXPECT_EQ(db.GetPurchase("xp_booster"), left);
    }
    EXPECT_FALSE(db.isPurchased("xp_booster"));
    // Five changes, two up and three down, each reported once with the id it concerns.
    EXPECT_EQ(saved, std::vector<std::string>(5, "xp_booster"));
    Settle();
    // A used-up booster stays in the document with the amount \"0\"; its entry is not removed.
    EXPECT_EQ(ServerData("Player"), R"({"xp_booster":"0"})");
}

// The preference store holds a document beforehand. It must be neither read at the start nor
// written by later changes, while listeners are still told of them.
TEST_F(Database, MemoryOnlyNeverTouchesThePreferenceStoreButStillReports) {
    engine::PlayerPrefs::SetString(DBManager::kDocumentKey, R"({"Content": {"AK47": "1"}})");
    DBManager& db = StartDatabase(true);
    EXPECT_EQ(db.GetPurchase("AK47"), 0) << "the stored document is not read";
    int reports = 0;
    DBManager::updatedDataEvent() += engine::Listener<const std::string&>(this, [&](const std::string&) { ++reports; });
    db.SetPurchase("op_ghost", 1);
    db.IncreaseFunds("coins", 5);
    // One report for the item and one for the funds.
    EXPECT_EQ(reports, 2);
    // Compared with its original spaces, which a rewrite would have removed.
    EXPECT_EQ(Stored(), R"({"Content": {"AK47": "1"}})");
}

// Set-up does two things to \"Content\": it drops ids the catalogue does not sell as lasting
// items, then turns flags into amounts. True and \"true\" become \"1\", and false loses its entry.
TEST_F(Database, AStoredDocumentIsCheckedAgainstTheCatalogueAndOldFlagsBecomeAmounts) {
    engine::PlayerPrefs::SetString(DBManager::kDocumentKey, R"({
        "Content": {"AK47": true, "op_ghost_Credit": "true", "op_ghost": false, "Retired": "1",
                    "xp_booster": "4"},
        "Player": {"Retired": "1"}, "Selected": {"Emblems": ["e1", "e2"]}})");
    DBManager& db = StartDatabase();
    struct Case {
        const char* id;
        int amount;
    };
    // Unknown and consumable ids leave "Content"; "Player" is not checked.
    for (const Case& c :
         {Case{"AK47", 1}, {"op_ghost_Credit", 1}, {"op_ghost", 0}, {"Retired", 1}, {"xp_booster", 0}}) {
        EXPECT_EQ(db.GetPurchase(c.id), c.amount) << c.id;
    }
    EXPECT_EQ(db.GetJSON("Content"), R"({"AK47":"1","op_ghost_Credit":"1"})");
    EXPECT_EQ(db.GetJSON("Selected"), R"({"Emblems":["e1","e2"]})");
    // Nothing was changed after the start, so the cleaned group can only have been written by the
    // set-up itself.
    const auto stored = nlohmann::json::parse(Stored());
    EXPECT_EQ(stored["Content"].dump(), R"({"AK47":"1","op_ghost_Credit":"1"})") << "saved at set-up";
}

TEST_F(Database, AnEncipheredDocumentIsStoredAsBase64AndReadBack) {
    // The key has to be installed before the database starts, or the set-up falls back to storing
    // in the clear.
    ASSERT_TRUE(world.Static<engine::CredentialStore>().Set(DBManager::kCipherKeyName, kKey));
    DBManager& first = StartDatabase(false, true);
    first.SetPurchase("AK47", 1);
    const std::string stored = Stored();
    EXPECT_EQ(stored.find("AK47"), std::string::npos) << stored;
    EXPECT_EQ(DocumentCipher::FromKey(kKey)->Decipher(stored),
              std::optional<std::string>(R"({"Player":{"AK47":"1"}})"));
    EXPECT_EQ(LinesOf(world, engine::LogLevel::Warning).find("clear"), std::string::npos);

    // The next start (the copy went with its object) deciphers the same text.
    engine::Destroy(&first.GetGameObject());
    // The frame lets the destroyed copy go before the next start. While a first database lives, a
    // second one removes itself.
    Frame();
    DBManager& second = StartDatabase(false, true);
    EXPECT_EQ(second.GetPurchase("AK47"), 1);
}

TEST_F(Database, EncipheringWithoutAnInstalledKeyStoresInTheClearAndSaysSo) {
    engine::PlayerPrefs::SetString(DBManager::kDocumentKey, R"({"Player": {"AK47": "2"}})");
    DBManager& db = StartDatabase(false, true);
    EXPECT_EQ(db.GetPurchase("AK47"), 2) << "a document in the clear is read as it is";
    // Same content but without the spaces, which shows that the set-up wrote the document again,
    // still unenciphered.
    EXPECT_EQ(Stored(), R"({"Player":{"AK47":"2"}})");
    EXPECT_NE(LinesOf(world, engine::LogLevel::Warning).find("stored in the clear"), std::string::npos);
}

// An array where a group belongs makes the whole document unusable. The database starts empty, and
// the old text is put unchanged under a second key, so that later saves do not destroy it.
TEST_F(Database, AnUnreadableStoredDocumentIsKeptAside) {
    engine::PlayerPrefs::SetString(DBManager::kDocumentKey, R"({"Content": ["not", "a", "group"]})");
    DBManager& db = StartDatabase();
    EXPECT_EQ(db.GetJSON("Content"), "{}");
    EXPECT_EQ(engine::PlayerPrefs::GetString(DBManager::kUnreadableKey), R"({"Content": ["not", "a", "group"]})");
    EXPECT_NE(LinesOf(world, engine::LogLevel::Error).find("could not be read"), std::string::npos);
}

TEST_F(Database, OverwriteTakesOnlyADocumentOfGroups) {
    DBManager& db = StartDatabase(true);
    ASSERT_TRUE(db.Overwrite(R"({"Player": {"AK47": "1"}})"));
    // Besides broken JSON this covers valid JSON of the wrong shape: an array at the top, and
    // groups that are a number or an array.
    for (const char* text : {"", "[1]", "{\"Player\": 3}", "{\"Selected\": []}", "{broken"}) {
        EXPECT_FALSE(db.Overwrite(text)) << text;
        // A refused text must leave the earlier document as it was, not half replaced or emptied.
        EXPECT_EQ(db.GetPurchase("AK47"), 1) << text;
    }
}

TEST_F(Database, ARefusedSubtractBringsTheBalanceBackToTheBackEnds) {
    DBManager& db = StartDatabase(true);
    AdjustServerBalance("GO", 50);
    DBManager::GoldCount() = 1000;  // a local balance the back end does not have
    // Local changes apply at once, so the two calls take 1000 to 0 and then to -5, and the balance
    // may be negative until the answers arrive. The server refuses the first against its 50 and
    // takes the second, which leaves 45.
    db.DecreaseFunds("gold", 1000);
    db.DecreaseFunds("gold", 5);  // sent after the refused change, answered after its refusal
    EXPECT_EQ(DBManager::GoldCount(), -5);
    Settle();
    EXPECT_EQ(ServerBalance("GO"), 45);
    // Giving back just the refused 1000 would end at 995. The expected 45 means that the server's
    // balance wins over local arithmetic.
    EXPECT_EQ(DBManager::GoldCount(), 45);
    const std::string errors = LinesOf(world, engine::LogLevel::Error);
    EXPECT_NE(errors.find("Error: 1008, not enough GO\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Balance: 50\n"), std::string::npos) << errors;
    EXPECT_NE(LinesOf(world, engine::LogLevel::Warning).find("refused the change of GO by -1000"), std::string::npos);
}

TEST_F(Database, AChangeTheBackEndNeverTookIsTakenBackLocally) {
    DBManager& db = StartDatabase(true);
    // Without a session the change is refused with error 1004, so the 100 credits shown at first
    // are gone after the answer.
    gateway.SignOut();
    Settle();
    db.IncreaseFunds("coins", 100);
    EXPECT_EQ(DBManager::PlayerCurrency(), 100);
    Settle();
    EXPECT_EQ(DBManager::PlayerCurrency(), 0);
    EXPECT_NE(LinesOf(world, engine::LogLevel::Error).find("Error: 1004"), std::string::npos);
}

// Buys through the catalogue service and not through the database, so whatever the database holds
// afterwards came from the purchase's result. The local balances were not set here: 320 less 300
// gives 20 gold, and 2000 less 1500 gives 500 credits.
TEST_F(Database, APurchaseTheBackEndChargedIsOwnedAtItsBalance) {
    DBManager& db = StartDatabase(true);
    AdjustServerBalance("GO", 320);
    AdjustServerBalance("CO", 2000);
    backend::client::CatalogueService& catalogue = gateway.Catalogue();
    catalogue.Buy("op_ghost", "GO");
    catalogue.Buy("xp_booster", "CO");
    Settle();
    EXPECT_EQ(db.GetJSON("Content"), R"({"op_ghost":"1"})");
    EXPECT_EQ(db.GetPurchase("xp_booster"), 1) << "a consumable is counted in \"Player\"";
    EXPECT_EQ(DBManager::GoldCount(), 20);
    EXPECT_EQ(DBManager::PlayerCurrency(), 500);
}

// GetInstance() must keep returning the first copy, since other code may hold on to it.
TEST_F(Database, ASecondCopyRemovesItselfAndTheFirstStays) {
    DBManager& first = StartDatabase(true);
    engine::GameObject& later = world.CreateGameObject("Again");
    // The reference tests false once its object is destroyed, so it can be asked after the frame,
    // where a plain pointer would dangle.
    const engine::Ref<DBManager> copy(&later.AddComponent<DBManager>());
    Frame();
    EXPECT_FALSE(copy) << "removed with its object";
    EXPECT_EQ(DBManager::GetInstance(), &first);
}

namespace {

// The match's end with the relay: alice in a room with her match counters.
struct MatchEnd : Database {
    relay::RelayClient& Relay() { return network.Relay(); }
    // Frames until `done`, at most ten seconds of them.
    bool RunUntil(const std::function<bool()>& done) {
        // Stops as soon as the condition holds; 600 frames at 60 a second are the ten seconds. The
        // condition is asked again at the end, so a change in the last frame still counts.
        for (int i = 0; i < 600 && !done(); ++i) {
            Frame();
        }
        return done();
    }
};

}  // namespace

TEST_F(MatchEnd, SaveInfoAddsTheMatchToTheTotalsAndPaysTheScore) {
    DBManager& db = StartDatabase(true);
    DBManager::Kill() = 10;
    DBManager::Score() = 5000;
    // Without a local player there are no match counters to add, and the call must leave the
    // totals alone.
    db.SaveInfo();
    EXPECT_EQ(DBManager::Kill(), 10) << "no relay connection, no local player: nothing";

    // Each step depends on the one before: a room needs a ready connection, and player properties
    // need a room. Every request is followed by frames until its effect shows.
    ASSERT_TRUE(Relay().Connect(gateway.Ticket()));
    ASSERT_TRUE(RunUntil([this] { return Relay().IsConnectedAndReady(); }));
    ASSERT_TRUE(Relay().CreateRoom("room", {}));
    ASSERT_TRUE(RunUntil([this] { return Relay().InRoom(); }));
    Relay().SetPlayerProperties(Relay().LocalActor(), {{std::string(PropertiesKeys::KillsKey), relay::Value(3)},
                                                       {std::string(PropertiesKeys::DeathsKey), relay::Value(2)},
                                                       {std::string(PropertiesKeys::ScoreKey), relay::Value(1200)}});
    // The counters are usable once the relay client shows them. The three were set in one call, so
    // waiting for the score is enough.
    ASSERT_TRUE(RunUntil([this] { return PlayerProperties::GetPlayerScore(*Relay().LocalPlayer()) == 1200; }));
    // Starts the clock whose elapsed time SaveInfo adds to the total.
    db.RecordTime();
    for (int i = 0; i < 150; ++i) {  // 2.5 s of play
        Frame();
    }
    db.SaveInfo();
    EXPECT_EQ(DBManager::Kill(), 13);
    EXPECT_EQ(DBManager::Death(), 2);
    EXPECT_EQ(DBManager::Score(), 6200);
    // The match score is paid out one to one in credits: 1200 points, 1200 credits. Only the score
    // of this match counts, not the total of 6200.
    EXPECT_EQ(DBManager::PlayerCurrency(), 1200);
    // The 2.5 seconds are kept as whole seconds, so the half is dropped.
    EXPECT_EQ(DBManager::TotalTime(), 2);
    Settle();
    EXPECT_EQ(ServerBalance("CO"), 1200);
    // The match's 3 kills join the earlier 10 and its 1200 points the earlier 5000. Wins, losses
    // and games stay zero, as SaveInfo does not count them.
    EXPECT_EQ(ServerData("PlayerData"), "13%2%6200%2%0%0%0%0");
}

// Each call takes a change, not a new score: 100 - 50 + 25 = 75. Both calls send, and the values
// of the later one must be those that remain.
TEST_F(Database, TheRankingScoreChangeSendsTheTotalsAndTheStatistic) {
    DBManager& db = StartDatabase(true);
    DBManager::RankScore() = 100;
    db.SaveRankingScore(-50);
    db.SaveRankingScore(25);
    EXPECT_EQ(DBManager::RankScore(), 75);
    Settle();
    EXPECT_EQ(ServerStatistic("RankingScore"), 75);
    EXPECT_EQ(ServerData("PlayerData"), "0%0%0%0%0%0%0%75");
}

namespace {

backend::client::RawReply Ok(std::string body) {
    backend::client::RawReply reply;
    reply.ok = true;
    reply.body = std::move(body);
    return reply;
}

// Builds the answer of a back end that is out of service; the message is what the database later
// repeats in its warning.
backend::client::RawReply Refused(std::string message) {
    backend::client::RawReply reply;
    reply.error = backend::Error::Make(backend::ErrorCode::ServiceUnavailable, std::move(message));
    return reply;
}

// Answers every call from a table of canned replies, to give the database what the real back end never sends.
class CannedTransport final : public backend::client::Transport {
public:
    explicit CannedTransport(std::map<std::string, backend::client::RawReply> replies)
        : m_replies(std::move(replies)) {}
    // Only queues the answer; the handler runs in the next Poll, as with a real connection, so
    // callers cannot come to rely on an answer inside Send. An operation without a canned reply is
    // refused, so that no caller waits for ever. The reply is copied and can be given again.
    void Send(const std::string& operation, std::string, const std::string&,
              backend::client::ReplyHandler onReply) override {
        const auto it = m_replies.find(operation);
        m_ready.emplace_back(std::move(onReply), it != m_replies.end() ? it->second : Refused("not canned"));
    }
    void Poll() override {
        // The queue is taken out before any handler runs, because a handler may call Send and add
        // to m_ready while the loop is going. Such new answers wait for the next Poll. The clear()
        // makes the moved-from queue certainly empty.
        auto ready = std::move(m_ready);
        m_ready.clear();
        for (auto& [handler, reply] : ready) {
            handler(std::move(reply));
        }
    }
    std::size_t Pending() const override { return m_ready.size(); }

private:
    std::map<std::string, backend::client::RawReply> m_replies;
    std::deque<std::pair<backend::client::ReplyHandler, backend::client::RawReply>> m_ready;
};

// Runs the database's set-up against a catalogue reply of the derived fixture's choice. The stored
// document holds one old flag, \"Old\": true, and one id the canned catalogue does not list,
// \"Gone\", so the tests can tell checking from converting.
struct CannedCatalogue : testing::Test {
    explicit CannedCatalogue(backend::client::RawReply catalogue) {
        // Takes the embedded services' endpoints and replaces the back end alone.
        engine::net::NetworkEndpoints endpoints = services.Endpoints();
        endpoints.backend = std::make_unique<CannedTransport>(
            std::map<std::string, backend::client::RawReply>{{"GetCatalogue", std::move(catalogue)}});
        engine::net::Network::Attach(world, std::move(endpoints));
        // Stored before the DBManager is created, because its set-up reads the document.
        engine::PlayerPrefs::SetString(DBManager::kDocumentKey, R"({"Content": {"Old": true, "Gone": "1"}})");
        world.CreateGameObject("Database").AddComponent<DBManager>();
        // The catalogue's answer takes frames to arrive; five are enough for the set-up to finish
        // or stop.
        for (int i = 0; i < 5; ++i) {
            world.Step(1.0 / 60);
        }
    }
    // Declared before the world, so it is destroyed after it and the attached endpoints do not
    // outlive their services. The constructor body uses all three members, which are ready by
    // then.
    services::EmbeddedServices services{services::EmbeddedServicesOptions::ForTests(3)};
    engine::World world{gametest::QuietWorld()};
    engine::World::Scope scope{world};
};

struct NamelessCurrency : CannedCatalogue {
    NamelessCurrency()
        : CannedCatalogue(Ok(R"({"currencies": ["CO", ""], "items": [{"productId": "Old", "title": "",
              "icon": "", "creditPrice": 1, "goldPrice": 0, "consumable": false}]})")) {}
};

struct CatalogueDown : CannedCatalogue {
    CatalogueDown() : CannedCatalogue(Refused("database down")) {}
};

}  // namespace

// The empty currency name stops the set-up halfway. \"Gone\" has already left the copy in memory,
// but \"Old\" is still true and not \"1\", and the stored text is untouched, so nothing is lost
// for the next start.
TEST_F(NamelessCurrency, StopsTheSetUpBeforeItConvertsOrSaves) {
    DBManager* db = DBManager::GetInstance();
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(
        world.Log().Contains("Found Currency in IAP Settings without a name. The database will not know how "
                             "to save it. Cancelling."));
    EXPECT_EQ(db->GetJSON("Content"), R"({"Old":true})") << "checked against the catalogue, not converted";
    EXPECT_EQ(engine::PlayerPrefs::GetString(DBManager::kDocumentKey), R"({"Content": {"Old": true, "Gone": "1"}})");
}

// Without a catalogue nothing can be judged unknown, so \"Gone\" stays. The conversion still runs
// and turns the flag of \"Old\" into \"1\": an outage must not cost the player items.
TEST_F(CatalogueDown, KeepsTheStoredItemsUnchecked) {
    DBManager* db = DBManager::GetInstance();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->GetJSON("Content"), R"({"Gone":"1","Old":"1"})");
    EXPECT_NE(LinesOf(world, engine::LogLevel::Warning).find("did not load (database down)"), std::string::npos);
}
