#include "game/player/vx_Ragdoll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoomMenu.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/core/vx_UtilityHelper.h"
#include "game/hud/vx_UIReferences.h"
#include "game/player/vx_KillCam.h"

namespace game {

namespace {

void MountAtRoot(engine::Transform& camera, engine::Transform& root) {
    camera.SetParent(&root, false);
    camera.SetLocalPosition(engine::Vector3::zero);
    camera.SetLocalRotation(engine::Quaternion::identity);
}

}  // namespace

void vx_Ragdoll::RespawnAfter(const std::string& killer, bool) {
    if (!m_MatchRef) {
        m_MatchRef = MatchReferences::Instance();
    }
    if (KillCam) {
        KillCam->SetEnabled(false);
        if (KillCamRoot) {
            MountAtRoot(KillCam->GetTransform(), *KillCamRoot);
        }
    }
    vx_UtilityHelper::LockCursor(false);
    if (KillCam) {
        // Its enable step pulls back before it knows the killer.
        KillCam->SetEnabled(true);
        KillCam->GetGameObject().SetActive(true);
        KillCam->Send_Target(killer);
    }
    if (vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr) {
        ui->OnKillCam(true, killer);
    }
    StartCoroutine(RespawnWait());
}

bool vx_Ragdoll::Finished() const {
    return m_MatchRef && m_MatchRef->TimeManager && m_MatchRef->TimeManager->isFinish;
}

engine::Routine vx_Ragdoll::RespawnWait() {
    // The hub's managers are read again after every wait: the map may be going while the body waits.
    if (vx_GameManager* manager = m_MatchRef ? m_MatchRef->m_Manager.Get() : nullptr;
        manager && manager->AllCameraPos.CameraTransform && KillCam) {
        manager->AllCameraPos.CameraTransform->SetParent(&KillCam->GetTransform(), false);
        manager->ResetCameraPos();
        manager->ResetCameraFOV(0);
    }
    co_await engine::WaitForSeconds(kDeathWait);
    if (!Finished()) {
        if (vx_RoomMenu* menu = m_MatchRef ? m_MatchRef->RoomMenu.Get() : nullptr) {
            menu->PlayFadeIn(false);
        }
        co_await engine::WaitForSeconds(kFadeTime);
    }
    // The main camera leaves the kill camera before the kill camera's object goes off with it.
    if (vx_GameManager* manager = m_MatchRef ? m_MatchRef->m_Manager.Get() : nullptr) {
        manager->ChangeCamera(0);
    }
    ResetKillCam();
    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    vx_RoundTime* clock = m_MatchRef ? m_MatchRef->TimeManager.Get() : nullptr;
    // In a running round of an objective mode the dead player sits the round out; the next round spawns it.
    const bool roundRuns = rules && rules->IsObjectiveMatch() && clock && clock->IsRoundStarted();
    if (vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr; ui && !roundRuns && !Finished()) {
        ui->SetSpawnMenu();
    }
    if (KillCam) {
        if (KillCamRoot) {
            MountAtRoot(KillCam->GetTransform(), *KillCamRoot);
        }
        KillCam->SetEnabled(false);
    }
    GetGameObject().SetActive(false);
}

void vx_Ragdoll::ResetKillCam() {
    if (KillCam) {
        KillCam->GetGameObject().SetActive(false);
        KillCam->target = nullptr;
        KillCam->Follow.clear();
    }
    if (vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr) {
        ui->OnKillCam(false, "");
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_Ragdoll, "vx_Ragdoll", 0);
