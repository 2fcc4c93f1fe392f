// The takedown of the player network object: the knife's three calls start it, the attacker body's takedown clip
// ends it, and "OnTakeDownSync" plays it on every device for the object it was sent on.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "game/core/MatchReferences.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_GameManager.h"
#include "game/player/ThirdPersonInstancer.h"
#include "game/player/vx_BodyPartManager.h"
#include "game/player/vx_HeatLookAnimator.h"
#include "game/player/vx_PlayerAnimations.h"
#include "game/player/vx_PlayerSettings.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/vx_GunManager.h"

namespace game {

namespace {
// Null for a missing body as well as for a body without the component, so callers test a single
// pointer.
vx_HeatLookAnimator* LookOf(const ThirdPersonInstancer* body) {
    return body ? body->GetGameObject().GetComponent<vx_HeatLookAnimator>() : nullptr;
}
}  // namespace

// Does nothing while the player has no body or the body lacks the look component.
void vx_PlayerSync::SetTakeDownInfo(const std::string& attacker, const std::string& weapon, vx_PlayerSync* victim) {
    if (vx_HeatLookAnimator* look = LookOf(TPInstance.Get())) {
        look->SetTakeDownInfo(attacker, weapon, victim);
    }
}

// Goes to every device including the sender's own, so the sender's state changes in the handler
// and not here.
void vx_PlayerSync::OnTakeDownAttacker(bool active, bool isVictim) {
    if (engine::net::NetworkViewComponent* view = View()) {
        view->RPC("OnTakeDownSync", relay::RpcTarget::All, active, isVictim);
    }
}

void vx_PlayerSync::OnTakeDownSync(bool enabled, bool isVictim, const engine::net::MessageInfo& info) {
    // The attacker's own device starts and ends its side; the victim's side comes from an enemy's device.
    const relay::Player* sender = info.Sender();
    engine::net::NetworkViewComponent* view = View();
    if (!sender || !view) {
        return;
    }
    const bool fromOwner = sender->actorNumber == view->OwnerActor();
    const bool fromEnemy = !fromOwner && GetTeamEnum(sender) != RemoteTeam;
    // With isVictim set, only a sender of another team passes. Without it, only the owner of this
    // view does. A teammate's call is therefore dropped in both cases, and an owner cannot put
    // itself in the victim role.
    if (isVictim ? !fromEnemy : !fromOwner) {
        return;
    }
    TakeDown = enabled;
    ThirdPersonInstancer* body = TPInstance.Get();
    // This block moves the player, camera and weapons, so it runs only on the owner's device.
    // Other devices skip to the body part below.
    if (isMine()) {
        if (m_CController) {
            m_CController->SetEnabled(!enabled);
        }
        vx_GunManager* guns = GetGameObject().GetComponentInChildren<vx_GunManager>(true);
        engine::Transform& self = GetTransform();
        if (enabled) {
            // Only the attacker is moved. Its pose is saved before the snap because the ending
            // branch puts it back there. Without a victim or an AttackerPos it stays in place, and
            // the saved pose is still valid.
            if (!isVictim) {
                OriginalPosition = self.Position();
                OriginalRot = self.Rotation();
                vx_HeatLookAnimator* look = LookOf(body);
                vx_PlayerSync* victim = look ? look->m_Sync.Get() : nullptr;
                if (victim && victim->AttackerPos) {
                    self.SetPosition(victim->AttackerPos->Position());
                    self.SetRotation(victim->AttackerPos->Rotation());
                }
            }
            MatchReferences* hub = m_MatchRef ? m_MatchRef.Get() : MatchReferences::Instance();
            vx_GameManager* manager = hub ? hub->m_Manager.Get() : nullptr;
            // Mount 0 serves the attacker and mount 1 the victim. With a single entry in
            // TakeDownCameraPos, the victim's camera stays where it was.
            const std::size_t anchor = isVictim ? 1 : 0;
            engine::Camera* camera = manager ? manager->m_RoomCamera.Get() : nullptr;
            if (camera && anchor < TakeDownCameraPos.size() && TakeDownCameraPos[anchor]) {
                camera->GetTransform().SetParent(TakeDownCameraPos[anchor].Get(), false);
                camera->GetTransform().SetLocalPosition(engine::Vector3::zero);
                camera->GetTransform().SetLocalRotation(engine::Quaternion::identity);
            }
            if (guns) {
                guns->ResetCurrentState();
            }
        } else {
            if (!isVictim) {
                self.SetPosition(OriginalPosition);
                self.SetRotation(OriginalRot);
            }
            if (guns) {
                guns->OnReturnWeapon();
            }
        }
        // On the owner's device these objects are active exactly as long as the takedown runs.
        if (m_Setting && m_Setting->RemoteObjects) {
            m_Setting->RemoteObjects->SetActive(enabled);
        }
    }
    // Without a body the state and the owner's changes above still stand; only the colliders and
    // the animation are skipped.
    if (!body) {
        return;
    }
    // The flag is inverted: the part manager gets false at the start and true at the end, and only
    // on devices that do not own the player.
    if (!isMine() && body->m_BodyPartManager) {
        body->m_BodyPartManager->DisableCollider(!enabled);
    }
    if (body->m_Animator) {
        body->m_Animator->OnTakeDown(enabled, isVictim);
    }
}

}  // namespace game
