/*
 * Works out who owns and may pick which operator from shared data: the operator catalogue, the
 * purchase database and the loadout store. CheckUnlock writes the lock flags into the catalogues,
 * and the button list, the first shown operator and the selection test read the operators' flags,
 * so it has to run before them for purchases to count. A missing operator catalogue gives no
 * buttons and nothing selectable.
 */
#include "game/loadout/OperatorChoice.h"

#include "game/loadout/ProfileData.h"
#include "game/loadout/vx_ClassManager.h"
#include "game/lobby/DBManager.h"
#include "game/modes/OperatorData.h"

namespace game {

namespace {
const AgentInfo* Operator(std::int32_t id) {
    const OperatorData* data = OperatorData::Instance();
    if (!data || id < 0 || static_cast<std::size_t>(id) >= data->Agents.size()) {
        return nullptr;
    }
    return &data->Agents[static_cast<std::size_t>(id)];
}
}  // namespace

std::string OperatorChoice::GetOperatorCreditID(const std::string& ProductID) {
    return ProductID + "_Credit";
}

bool OperatorChoice::IsPurchasedCharacter(const std::string& ProductID) {
    const DBManager* db = DBManager::GetInstance();
    // Either key is enough: for product id "Op" the database is asked for "Op_Credit", then for
    // "Op". Without a database nothing counts as owned.
    return db && (db->isPurchased(GetOperatorCreditID(ProductID)) || db->isPurchased(ProductID));
}

void OperatorChoice::CheckUnlock() {
    if (OperatorData* data = OperatorData::Instance()) {
        for (AgentInfo& agent : data->Agents) {
            if (IsPurchasedCharacter(agent.productID)) {
                // The flag is only cleared here, so an operator already unlocked in the catalogue
                // stays so without a purchase.
                agent.Locked = false;
            }
        }
    }
    ProfileData* cosmetics = ProfileData::Instance();
    if (!cosmetics) {
        return;
    }
    const DBManager* db = DBManager::GetInstance();
    for (std::vector<CustomizeInfo>* list : {&cosmetics->m_Emblem, &cosmetics->m_KillSign, &cosmetics->m_Banner}) {
        for (CustomizeInfo& item : *list) {
            // Set afresh on each run, unlike the operators' flag: an empty key is free, and
            // without a database each item with a key is locked.
            item.IsLocked = !item.ProductKey.empty() && !(db && db->isPurchased(item.ProductKey));
        }
    }
}

std::vector<OperatorButton> OperatorChoice::OperatorButtons(Team m_TargetTeam, bool singleList) {
    std::vector<OperatorButton> buttons;
    const OperatorData* data = OperatorData::Instance();
    if (!data) {
        return buttons;
    }
    for (std::size_t i = 0; i < data->Agents.size(); ++i) {
        const AgentInfo& agent = data->Agents[i];
        if ((agent.Locked && agent.CantPurchase) ||
            (m_TargetTeam == Team::Recon && agent.m_Type == OperatorType::Defender) ||
            (m_TargetTeam == Team::Delta && agent.m_Type == OperatorType::Attacker)) {
            continue;
        }
        // The id is the catalogue index, not the position among the buttons, since skipped
        // operators leave gaps. For Delta with two panels, an unlocked Attacker, Defender and
        // Common in that order give ids 1, 2, 2.
        const auto id = static_cast<std::int32_t>(i);
        if (singleList) {
            buttons.push_back({id, OperatorPanel::List, agent.Locked});
        } else if (agent.m_Type == OperatorType::Attacker) {
            buttons.push_back({id, OperatorPanel::Attacker, agent.Locked});
        } else if (agent.m_Type == OperatorType::Defender) {
            buttons.push_back({id, OperatorPanel::Defender, agent.Locked});
        } else {
            buttons.push_back({id, OperatorPanel::Defender, agent.Locked});
            buttons.push_back({id, OperatorPanel::Attacker, agent.Locked});
        }
    }
    return buttons;
}

std::int32_t OperatorChoice::FirstShownOperator() {
    const vx_ClassManager* store = vx_ClassManager::Instance();
    const std::int32_t chosen = store ? store->m_CurrentOperatorID : 0;
    const AgentInfo* agent = Operator(chosen);
    return agent && !agent->Locked ? chosen : 0;
}

bool OperatorChoice::CanSelect(std::int32_t ID, bool inMatch) {
    const AgentInfo* agent = Operator(ID);
    return agent && (!inMatch || !agent->Locked);
}

}  // namespace game
