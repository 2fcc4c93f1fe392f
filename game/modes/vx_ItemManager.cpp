/*
 * Spawns deployables on the clients and tracks them until the round reset. A spawn goes out as an
 * RPC to all clients, and each receiver takes its own copy from the object pool and lists it.
 * Placed gadgets also get a record slot, whose index stands for the object when a removal is sent
 * to the others. Handlers that receive messages check names, senders and indexes before touching
 * the pool or the records.
 */
#include "game/modes/vx_ItemManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/pool/ObjectPool.h"
#include "game/core/MatchReferences.h"
#include "game/modes/InteractibleItem.h"
#include "game/weapons/WeaponData.h"

namespace game {

namespace {
using ItemList = std::vector<engine::Ref<InteractibleItem>>;

// Compares addresses, so two items spawned from the same template count as different entries.
bool Holds(const ItemList& list, const InteractibleItem* item) {
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.Get() == item; });
}

void AddOnce(ItemList& list, InteractibleItem& item) {
    if (!Holds(list, &item)) {
        list.emplace_back(&item);
    }
}

// Also drops entries that no longer refer to an object, so each removal tidies the whole list.
void RemoveFrom(ItemList& list, const InteractibleItem* item) {
    std::erase_if(list, [&](const auto& entry) { return entry.Get() == item || !entry; });
}
}  // namespace

bool vx_ItemManager::IsDeployable(std::string_view templateName) {
    if (templateName == "Armor_Kit") {
        return true;
    }
    // Both conditions must hold for the same weapon: a matching projectile on another weapon type
    // is refused. Without the table only the armour kit passes.
    const WeaponData* table = WeaponData::Instance();
    return table && std::any_of(table->AllWeapons.begin(), table->AllWeapons.end(), [&](const vx_GunInfo& weapon) {
               return weapon.Type == GunType::DeployGadget && weapon.Projectile == templateName;
           });
}

void vx_ItemManager::SpawnGadget(const std::string& id, engine::Vector3 Pos, engine::Quaternion rot) {
    // Nothing is spawned directly here, because the target All includes this client and
    // SpawnObject makes its copy too. Without a view nothing is spawned anywhere.
    if (engine::net::NetworkViewComponent* view = View()) {
        view->RPC("SpawnObject", relay::RpcTarget::All, id, Pos, rot);
    }
}

void vx_ItemManager::SpawnObject(const std::string& id, engine::Vector3 pos, engine::Quaternion rot,
                                 const engine::net::MessageInfo& info) {
    // The template name comes from a message, so the receiver tests it before it reaches the pool.
    const relay::Player* sender = info.Sender();
    if (!sender || !IsDeployable(id)) {
        return;
    }
    engine::GameObject* object = GetWorld().Static<engine::ObjectPool>().Spawn(id, pos, rot);
    InteractibleItem* item = object ? object->GetComponent<InteractibleItem>() : nullptr;
    if (!item) {
        return;
    }
    relay::RelayClient* client = Client();
    // With no client the item is still listed for the round reset, but not as one the local player
    // may use.
    AddInteractibleItem(*item, client && sender->actorNumber == client->LocalActor());
}

vx_ItemManager* vx_ItemManager::Instance() {
    MatchReferences* hub = MatchReferences::Instance();
    return hub ? hub->ItemManager.Get() : nullptr;
}

void vx_ItemManager::AddInteractibleItem(InteractibleItem& m_Item, bool Interact) {
    AddOnce(AllSceneObjects, m_Item);
    if (Interact) {
        AddOnce(AllInteractibleItems, m_Item);
    }
}

void vx_ItemManager::RemoveInteractibleItem(const InteractibleItem& m_Item) {
    RemoveFrom(AllSceneObjects, &m_Item);
    RemoveFrom(AllInteractibleItems, &m_Item);
}

// The pointer leads into SceneGadgetList, so don't keep it across a SetSceneGadget call: adding a
// record can move the others.
vx_ItemManager::GadgetData* vx_ItemManager::GetGadget(std::int32_t UserID, std::int32_t GunID) {
    for (GadgetData& record : SceneGadgetList) {
        if (record.UserID == UserID && record.GunID == GunID) {
            return &record;
        }
    }
    return nullptr;
}

std::int32_t vx_ItemManager::SetSceneGadget(std::int32_t UserID, std::int32_t GunID, InteractibleItem& m_Item) {
    GadgetData* record = GetGadget(UserID, GunID);
    if (!record) {
        record = &SceneGadgetList.emplace_back(GadgetData{UserID, GunID, {}});
    }
    // Always appends and never refills an emptied slot: with slots {A, empty, C} the new gadget
    // gets index 3, so index 1 can't come to mean a different gadget.
    record->m_ItemList.emplace_back(&m_Item);
    return static_cast<std::int32_t>(record->m_ItemList.size()) - 1;
}

// Takes the weapon before the owner, the reverse of GetGadget; the RPC keeps this order too.
void vx_ItemManager::RemoveSceneGadget(std::int32_t GunID, std::int32_t UserId, const InteractibleItem& m_Item) {
    GadgetData* record = GetGadget(UserId, GunID);
    if (!record) {
        return;
    }
    auto slot = std::find_if(record->m_ItemList.begin(), record->m_ItemList.end(),
                             [&](const auto& entry) { return entry.Get() == &m_Item; });
    if (slot == record->m_ItemList.end()) {
        return;
    }
    *slot = nullptr;
    const auto index = static_cast<std::int32_t>(slot - record->m_ItemList.begin());
    if (engine::net::NetworkViewComponent* view = View()) {
        view->RPC("RpcRemoveSceneGadget", relay::RpcTarget::Others, GunID, index, UserId);
    }
}

void vx_ItemManager::RpcRemoveSceneGadget(std::int32_t GunID, std::int32_t index, std::int32_t UserId,
                                          const engine::net::MessageInfo&) {
    // Whoever stepped on or shot the gadget announces its removal, so any sender may.
    GadgetData* record = GetGadget(UserId, GunID);
    // The index is tested while still signed, before the cast: with three slots, 0 to 2 pass and
    // -1 or 3 is ignored.
    if (!record || index < 0 || index >= static_cast<std::int32_t>(record->m_ItemList.size())) {
        return;
    }
    engine::Ref<InteractibleItem>& slot = record->m_ItemList[static_cast<std::size_t>(index)];
    // Read before the slot is emptied, because the item is still needed below. A slot that is
    // already empty gives null, so a repeated removal does nothing.
    InteractibleItem* item = slot.Get();
    slot = nullptr;
    if (item) {
        RemoveInteractibleItem(*item);
        item->ResetTarget();
    }
}

void vx_ItemManager::ResetAll() {
    LastTrigger = nullptr;
    // Walks a copy, so a reset that takes its item off the live list can't invalidate this loop.
    const ItemList items = AllSceneObjects;
    for (const engine::Ref<InteractibleItem>& item : items) {
        if (item) {
            item->ResetTarget();
        }
    }
    AllSceneObjects.clear();
    AllInteractibleItems.clear();
    SceneGadgetList.clear();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_ItemManager, "vx_ItemManager", 0);
