// The store's side of choosing an operator: ownership, the buttons a side gets, the first shown operator and
// which presses choose.
#include "LobbyWorld.h"
#include "game/loadout/OperatorChoice.h"
#include "game/loadout/ProfileData.h"
#include "game/loadout/vx_ClassManager.h"
#include "game/modes/OperatorData.h"

using namespace game;
using lobbytest::LobbyWorld;

namespace {

// Replaces the shared operator table with six made-up operators that cover the mixes of type, lock
// and sale, and then asks OperatorChoice about them. Purchases set in the database take effect on
// the table when CheckUnlock runs, which rewrites the Locked flags that the button lists and the
// selection rule go by. A test therefore sets its purchases first, calls CheckUnlock and only then
// reads flags or buttons. Operators are named by their index in the table throughout.
AgentInfo Operator(const char* product, OperatorType type, bool locked = false, bool notForSale = false) {
    AgentInfo agent;
    agent.AgentName = product;
    agent.productID = product;
    agent.m_Type = type;
    agent.Locked = locked;
    agent.CantPurchase = notForSale;
    return agent;
}

struct Choice : LobbyWorld {
    Choice() {
        SignUp("Alice");
        db = &StartDatabase(true);
        data = OperatorData::Instance();
        // 0 common, 1 defender (locked), 2 attacker, 3 common (locked), 4 attacker not for sale, 5 defender
        // not for sale but owned.
        data->Agents = {Operator("op_a", OperatorType::Common),
                        Operator("op_b", OperatorType::Defender, true),
                        Operator("op_c", OperatorType::Attacker),
                        Operator("op_d", OperatorType::Common, true),
                        Operator("op_e", OperatorType::Attacker, true, true),
                        Operator("op_f", OperatorType::Defender, false, true)};
    }
    // Writes each button as id, panel letter and a star when locked, in the order they are
    // returned, so one string checks content and order together. Operator 1, a locked defender,
    // becomes 1D*.
    std::string Buttons(Team team, bool singleList) {
        std::string out;
        for (const OperatorButton& b : OperatorChoice::OperatorButtons(team, singleList)) {
            const char panel = b.Panel == OperatorPanel::List ? 'L' : b.Panel == OperatorPanel::Defender ? 'D' : 'A';
            out += (out.empty() ? "" : " ") + std::to_string(b.ID) + panel + (b.Locked ? "*" : "");
        }
        return out;
    }
    DBManager* db = nullptr;
    OperatorData* data = nullptr;
};

}  // namespace

TEST_F(Choice, EachSideGetsItsOperatorsInTheirPanels) {
    struct Case {
        Team team;
        bool singleList;
        const char* buttons;  // id, panel (List, Defender, Attacker), * locked
    };
    // A common operator gets a button in both panels, so 0 shows as 0D 0A. With a single list it
    // gets just one, 0L. Operator 4 is locked and not for sale and is missing everywhere, while 5
    // is not for sale either but unlocked, so it stays.
    const Case cases[] = {
        {Team::Recon, false, "0D 0A 2A 3D* 3A*"},
        {Team::Delta, false, "0D 0A 1D* 3D* 3A* 5D"},
        {Team::All, false, "0D 0A 1D* 2A 3D* 3A* 5D"},
        {Team::All, true, "0L 1L* 2L 3L* 5L"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Buttons(c.team, c.singleList), c.buttons) << static_cast<int>(c.team) << " " << c.singleList;
    }
}

TEST_F(Choice, EitherPurchaseUnlocksAnOperator) {
    EXPECT_EQ(OperatorChoice::GetOperatorCreditID("op_b"), "op_b_Credit");
    // A credit purchase is stored under the product id with _Credit added, a gold purchase under
    // the plain id; either one is enough.
    db->SetPurchase("op_b_Credit", 1);  // bought with credits
    db->SetPurchase("op_d", 1);         // bought with gold
    db->SetPurchase("op_e_Credit", 1);  // given, though not for sale
    EXPECT_TRUE(OperatorChoice::IsPurchasedCharacter("op_b"));
    EXPECT_TRUE(OperatorChoice::IsPurchasedCharacter("op_d"));
    // Operator 2 is unlocked in the table, yet nothing was bought: this call answers for purchases
    // and not for the Locked flag.
    EXPECT_FALSE(OperatorChoice::IsPurchasedCharacter("op_c"));
    OperatorChoice::CheckUnlock();
    // Purchases open 1, 3 and 4. Operators 0, 2 and 5 have none and must stay open, so CheckUnlock
    // may not lock an operator for lack of a purchase.
    const bool locked[] = {false, false, false, false, false, false};
    for (std::size_t i = 0; i < data->Agents.size(); ++i) {
        EXPECT_EQ(data->Agents[i].Locked, locked[i]) << i;
    }
    EXPECT_EQ(Buttons(Team::Recon, false), "0D 0A 2A 3D 3A 4A") << "an owned operator not for sale is listed";
}

TEST_F(Choice, ProfileCosmeticsAreLockedUntilOwnedUnlessFree) {
    ProfileData* cosmetics = ProfileData::Instance();
    ASSERT_NE(cosmetics, nullptr);
    const auto item = [](const char* name, const char* key) {
        CustomizeInfo info;
        info.mName = name;
        info.ProductKey = key;
        return info;
    };
    cosmetics->m_Emblem = {item("Free", ""), item("Owned", "em_owned"), item("Wanted", "em_wanted")};
    cosmetics->m_KillSign = {item("Sold", "ks_sold")};
    // An emptied list is a valid input too; CheckUnlock has to pass over it.
    cosmetics->m_Banner.clear();
    db->SetPurchase("em_owned", 1);
    OperatorChoice::CheckUnlock();
    EXPECT_FALSE(cosmetics->m_Emblem[0].IsLocked);
    EXPECT_FALSE(cosmetics->m_Emblem[1].IsLocked);
    EXPECT_TRUE(cosmetics->m_Emblem[2].IsLocked);
    EXPECT_TRUE(cosmetics->m_KillSign[0].IsLocked);
    db->SetPurchase("ks_sold", 1);
    // The flag was set by the earlier pass, so a new purchase needs another pass to lift it.
    OperatorChoice::CheckUnlock();
    EXPECT_FALSE(cosmetics->m_KillSign[0].IsLocked);
}

TEST_F(Choice, TheScreenShowsTheDefaultOperatorUnlessItIsLocked) {
    EXPECT_EQ(OperatorChoice::FirstShownOperator(), 0) << "no store";
    engine::GameObject& holder = world.CreateGameObject("ClassManager");
    vx_ClassManager& store = holder.AddComponent<vx_ClassManager>();
    // Set after the component is in place, so the store's own set-up cannot replace the value.
    // Operator 2 is unlocked and is shown as it is.
    store.m_CurrentOperatorID = 2;
    EXPECT_EQ(OperatorChoice::FirstShownOperator(), 2);
    store.m_CurrentOperatorID = 1;
    EXPECT_EQ(OperatorChoice::FirstShownOperator(), 0) << "a saved default that is locked now";
}

TEST_F(Choice, ALockedOperatorIsChosenOnlyInTheLobby) {
    struct Case {
        std::int32_t id;
        bool inMatch;
        bool chosen;
    };
    // Operator 1 is locked, so the same id is accepted in the lobby and refused in a match. Ids
    // run from 0 to 5 here; 6 and -1 are refused, and 6 even in the lobby.
    for (const Case& c : {Case{1, false, true}, Case{1, true, false}, Case{2, true, true}, Case{0, false, true},
                          Case{6, false, false}, Case{-1, true, false}}) {
        EXPECT_EQ(OperatorChoice::CanSelect(c.id, c.inMatch), c.chosen) << c.id << " " << c.inMatch;
    }
}
