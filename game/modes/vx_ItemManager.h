#pragma once
// The match's item registry, on its own scene view: the items this client registered (every one is reset at a
// round reset), the ones the local player may interact with (the action hub scans them), the placed gadgets of
// each owner and weapon, and which object's interaction the local player was last offered (a press acts on an
// objective, an item or a revive target only while it is this object).
//
// A placed gadget keeps its slot in its record for the whole round: a removal empties the slot, so every device
// names the same gadget by (owner, weapon, slot) however removals cross; the records go at the round reset.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/vx_NetworkHelper.h"

namespace game {

class InteractibleItem;
class MatchReferences;

class vx_ItemManager : public vx_NetworkHelper {
public:
    // The placed gadgets of one owner and weapon, each at the slot it was placed in; an empty slot was removed.
    struct GadgetData {
        std::int32_t UserID = 0;
        std::int32_t GunID = 0;
        std::vector<engine::Ref<InteractibleItem>> m_ItemList;
    };

    engine::Ref<engine::GameObject> LastTrigger;
    std::vector<engine::Ref<InteractibleItem>> AllSceneObjects;
    std::vector<engine::Ref<InteractibleItem>> AllInteractibleItems;
    std::vector<GadgetData> SceneGadgetList;
    engine::Ref<MatchReferences> m_MatchRef;

    template <class V>
    void Fields(V& v) {
        v("m_MatchRef", m_MatchRef);
    }
    template <class M>
    static void Methods(M& m) {
        m("RpcRemoveSceneGadget", &vx_ItemManager::RpcRemoveSceneGadget);
        m("SpawnObject", &vx_ItemManager::SpawnObject);
    }

    // A deployable on every client, this one included: the armour kit, a deployable gadget weapon's gadget.
    void SpawnGadget(const std::string& id, engine::Vector3 Pos, engine::Quaternion rot);
    // Spawns only the shipped deployables; the sender's own copy is the one its player may interact with.
    void SpawnObject(const std::string& id, engine::Vector3 pos, engine::Quaternion rot,
                     const engine::net::MessageInfo& info);
    static bool IsDeployable(std::string_view templateName);

    // Listed once per list however often it is registered.
    void AddInteractibleItem(InteractibleItem& m_Item, bool Interact);
    void RemoveInteractibleItem(const InteractibleItem& m_Item);

    // The gadget's slot in the record of (owner, weapon), made when there is none.
    std::int32_t SetSceneGadget(std::int32_t UserID, std::int32_t GunID, InteractibleItem& m_Item);
    // Empties the gadget's slot and tells the other devices to remove their copy of it.
    void RemoveSceneGadget(std::int32_t GunID, std::int32_t UserId, const InteractibleItem& m_Item);
    GadgetData* GetGadget(std::int32_t UserID, std::int32_t GunID);
    bool GadgetContains(std::int32_t UserID, std::int32_t GunID) { return GetGadget(UserID, GunID) != nullptr; }

    // The round reset: every registered item runs its reset once, the lists and the placed-gadget records are
    // emptied.
    void ResetAll();

    void RpcRemoveSceneGadget(std::int32_t GunID, std::int32_t index, std::int32_t UserId,
                              const engine::net::MessageInfo& info);

    // The registry of the match; null off a map.
    static vx_ItemManager* Instance();
};

}  // namespace game
