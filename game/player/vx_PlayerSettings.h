#pragma once
// The local/remote switch of the player template: which children and scripts live on the owner's device and
// which on the others', and the object's tag, layer and name.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Team.h"
#include "game/core/vx_NetworkHelper.h"

namespace game {

class vx_PlayerSync;

class vx_PlayerSettings : public vx_NetworkHelper {
public:
    static constexpr const char* LocalTag = "Player";

    std::string RemoteTag = "Enemy";
    Team m_Team = Team::All;
    std::vector<engine::Ref<engine::Component>> RemoteDisabledScripts;
    engine::Ref<engine::GameObject> LocalObjects;
    engine::Ref<engine::GameObject> RemoteObjects;
    engine::Ref<vx_PlayerSync> m_Sync;
    engine::Ref<engine::Transform> FlagPosition;  // where a carried hostage is held

    template <class V>
    void Fields(V& v) {
        v("RemoteTag", RemoteTag);
        v("RemoteDisabledScripts", RemoteDisabledScripts);
        v("LocalObjects", LocalObjects);
        v("RemoteObjects", RemoteObjects);
        v("m_Sync", m_Sync);
        v("FlagPosition", FlagPosition);
    }

    bool isLocal() const { return isMine(); }
    void LocalPlayer();
    void RemotePlayer();
    void Reset();
    void DisableObjects();

    void OnNetworkInstantiate(const engine::net::MessageInfo& info) override;

private:
    void EnableScripts(bool enabled);
};

}  // namespace game
