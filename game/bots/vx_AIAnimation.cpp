/*
 * Runs a bot's visible body: animator parameters, hit boxes, rim glow, sounds, the left hand's
 * grip, and the body's end. AI links it to the bot it belongs to; Ragdolled and OnDisable clear
 * that link, and the methods that depend on it then do nothing. A body may come from a pool and be
 * used again, so SetUp undoes what a death left behind, and AI has to be set before it is called.
 * Refresh and the gadget events both end in SetRim.
 */
#include "game/bots/vx_AIAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/files/Instantiate.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Renderer.h"
#include "engine/tools/Random.h"
#include "game/bots/vx_AIHitBox.h"
#include "game/bots/vx_AIShooterAgent.h"
#include "game/core/HashTableLibrary.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameData.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoomMenu.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/ThirdPersonWeapon.h"
#include "game/weapons/ThirdPersonWeaponManager.h"

namespace game {

namespace {
// Positions in the animator's list of layers, so they have to follow the order in its controller.
constexpr int kIKLayer = 1;
constexpr int kHitLayer = 3;
}  // namespace

// Keeps the starting pose, because root motion after a death can carry the animator away from it;
// ResetAnimator puts it back.
void vx_AIAnimation::Awake() {
    if (m_animator) {
        DefaultAnimatorPos = m_animator->GetTransform().LocalPosition();
        DefaultAnimatorRot = m_animator->GetTransform().LocalRotation();
    }
}

void vx_AIAnimation::OnEnable() {
    vx_EventHandler::OnGadgetActive() += Slot(&vx_AIAnimation::OnUseGadget);
    vx_EventHandler::OnLocalPlayerDeath() += Slot(&vx_AIAnimation::OnDeath);
}

void vx_AIAnimation::OnDisable() {
    vx_EventHandler::OnGadgetActive() -= Slot(&vx_AIAnimation::OnUseGadget);
    vx_EventHandler::OnLocalPlayerDeath() -= Slot(&vx_AIAnimation::OnDeath);
    // Otherwise a timer left from this life could remove the body after it has been taken into use
    // again.
    CancelInvoke("PoolThis");
    AI = nullptr;
}

void vx_AIAnimation::SetUp() {
    if (AI) {
        ResetAnimator();
    }
}

// The reverse of Ragdolled: root motion off, the dead flag down, the hit boxes on again.
void vx_AIAnimation::ResetAnimator() {
    if (m_animator) {
        m_animator->SetApplyRootMotion(false);
        m_animator->SetBool(HashTableLibrary::Anim_Dead, false);
        m_animator->GetTransform().SetLocalPosition(DefaultAnimatorPos);
        m_animator->GetTransform().SetLocalRotation(DefaultAnimatorRot);
    }
    ResetMovements();
    for (const engine::Ref<vx_AIHitBox>& box : HitBoxes) {
        if (box && box->m_Collider) {
            box->m_Collider->SetEnabled(true);
        }
    }
    SetRim(false, 0, engine::Color::clear);
}

// ---- looks ----

void vx_AIAnimation::SetRim(bool on, float size, engine::Color color) {
    for (const engine::Ref<engine::Renderer>& renderer : CharacterMat) {
        if (!renderer) {
            continue;
        }
        for (const std::shared_ptr<engine::Material>& material : renderer->SharedMaterials()) {
            if (!material) {
                continue;
            }
            // The materials are shared, so the change shows on everything that uses the same one.
            // Size and colour are left as they were when the rim goes off.
            material->SetFloat(HashTableLibrary::Mat_UseRim, on ? kRimOn : 0.f);
            if (on) {
                material->SetFloat(HashTableLibrary::Mat_RimSize, size);
                material->SetColor(HashTableLibrary::Mat_RimColor, color);
            }
        }
    }
}

void vx_AIAnimation::Refresh() {
    if (!AI) {
        return;
    }
    const bool mate = AI->isFriend();
    const std::shared_ptr<engine::Material> material = mate ? TeamMat.Get() : NormalMat.Get();
    // The material has to be in place before the rim is set, since SetRim writes to whatever the
    // renderers hold at that moment.
    for (const engine::Ref<engine::Renderer>& renderer : CharacterMat) {
        if (renderer && material) {
            renderer->SetSharedMaterial(material);
        }
    }
    const vx_GameData* data = vx_GameData::Instance();
    if (mate) {
        SetRim(true, kTeamRimSize, data ? data->Team1Color : engine::Color::blue);
        return;
    }
    const MatchReferences* hub = MatchReferences::Instance();
    const vx_RoomMenu* menu = hub ? hub->RoomMenu.Get() : nullptr;
    // A body that appears while the thermal gadget is already on has missed its event, so the
    // state is read from the menu. Without a menu it counts as off.
    OnThermalVision(menu && menu->m_CurrentGadget == kThermalGadget && menu->m_GadgetActive);
}

void vx_AIAnimation::OnThermalVision(bool active) {
    // Friends are passed over so that switching the gadget off doesn't take away their team rim.
    if (!AI || AI->isFriend() || CharacterMat.empty()) {
        return;
    }
    const vx_GameData* data = vx_GameData::Instance();
    SetRim(active, kThermalRimSize, data ? data->Team2Color : engine::Color::green);
}

void vx_AIAnimation::OnUseGadget(std::int32_t id, bool active) {
    if (id == kThermalGadget) {
        OnThermalVision(active);
    }
}

// The event is the local player's death, not this bot's: the thermal glow ends with the player who
// was using it.
void vx_AIAnimation::OnDeath() {
    OnThermalVision(false);
}

// Lets the local player's controller pass through this bot's hit boxes. Each link on the way to
// the controller may be missing, and then nothing changes, so it has to be called once the player
// exists.
void vx_AIAnimation::IgnoreCollider() {
    const MatchReferences* hub = MatchReferences::Instance();
    const vx_GameManager* manager = hub ? hub->m_Manager.Get() : nullptr;
    const engine::GameObject* player = manager ? manager->OurPlayer.Get() : nullptr;
    const vx_PlayerSync* sync = player ? player->GetComponent<vx_PlayerSync>() : nullptr;
    engine::CharacterController* own = sync ? sync->m_CController.Get() : nullptr;
    if (!AI || !own) {
        return;
    }
    for (const engine::Ref<vx_AIHitBox>& box : HitBoxes) {
        if (box && box->m_Collider) {
            engine::Physics::IgnoreCollision(*box->m_Collider, *own);
        }
    }
}

// ---- movement, look and reactions ----

void vx_AIAnimation::UpdateMovements(engine::Vector3 velocity) {
    if (m_animator) {
        // Forward speed goes to the vertical parameter and sideways speed to the horizontal one; y
        // is not used.
        m_animator->SetFloat(HashTableLibrary::Anim_AI_Vertical, velocity.z);
        m_animator->SetFloat(HashTableLibrary::Anim_AI_Horizontal, velocity.x);
    }
}

void vx_AIAnimation::UpdateLookAngle(float m_Amount) {
    if (m_animator) {
        m_animator->SetFloat(HashTableLibrary::Anim_AI_LookAngleX, m_Amount);
    }
}

void vx_AIAnimation::ResetMovements() {
    UpdateMovements(engine::Vector3::zero);
}

void vx_AIAnimation::PlayVaultAnim() {
    if (m_animator) {
        m_animator->Play(HashTableLibrary::Anim_AI_Vault, -1, 0);
    }
}

void vx_AIAnimation::OnGetHit() {
    if (m_animator) {
        // The upper bound is left out, so this draws 0 or 1 and each side is equally likely.
        // Starting at time 0 lets a second hit restart the reaction.
        m_animator->Play(
            engine::Random::Range(0, 2) == 0 ? HashTableLibrary::Anim_LeftHit : HashTableLibrary::Anim_RightHit,
            kHitLayer, 0);
    }
    if (HitSource && !HitsSound.empty()) {
        HitSource->PlayOneShot(
            HitsSound[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(HitsSound.size())))]);
    }
}

// Null for an ID outside the list. The pointer leads into m_RadioVoice, so it holds only while
// that list is unchanged.
const std::vector<std::string>* vx_AIAnimation::GetRadioVoice(std::int32_t ID) const {
    if (ID < 0 || static_cast<std::size_t>(ID) >= m_RadioVoice.size()) {
        return nullptr;
    }
    return &m_RadioVoice[static_cast<std::size_t>(ID)].SoundClips;
}

void vx_AIAnimation::OnPlayRaioVoice(std::int32_t ID) {
    // A line already being spoken is not cut off; the new one is dropped rather than queued.
    if (!AI || !RadioSource || RadioSource->IsPlaying()) {
        return;
    }
    const std::vector<std::string>* clips = GetRadioVoice(ID);
    if (!clips || clips->empty()) {
        return;
    }
    RadioSource->SetClip(
        {(*clips)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips->size())))]});
    RadioSource->Play();
}

// ---- death ----

void vx_AIAnimation::Ragdolled() {
    if (HitSource) {
        HitSource->PlayOneShot(DieSound);
    }
    // Detached with its world pose kept, so the body stays where it fell and no longer depends on
    // the bot's object.
    GetTransform().SetParent(nullptr, true);
    AI = nullptr;
    if (m_animator) {
        m_animator->SetApplyRootMotion(true);
        m_animator->SetBool(HashTableLibrary::Anim_Dead, true);
    }
    ResetMovements();
    // With the colliders off, the body no longer stops shots or movement while it lies there.
    for (const engine::Ref<vx_AIHitBox>& box : HitBoxes) {
        if (box && box->m_Collider) {
            box->m_Collider->SetEnabled(false);
        }
    }
    Invoke("PoolThis", kBodyLifetime);
}

void vx_AIAnimation::PoolThis() {
    // When called directly, this stops the timer from firing a second time.
    CancelInvoke("PoolThis");
    engine::ObjectPool& pool = GetWorld().Static<engine::ObjectPool>();
    // A body the pool didn't spawn can't be handed back to it, so it is destroyed.
    if (pool.IsSpawned(&GetGameObject())) {
        pool.Despawn(&GetGameObject());
    } else {
        engine::Destroy(&GetGameObject());
    }
}

void vx_AIAnimation::PlayFootStepAudio() {
    if (AI) {
        AI->PlayFootStepAudio();
    }
}

// ---- the left hand and the vault ----

engine::Transform* vx_AIAnimation::LeftHandTarget() const {
    const ThirdPersonWeapon* weapon = AI ? AI->WeaponAnim() : nullptr;
    return weapon ? weapon->LeftHandTarget.Get() : nullptr;
}

void vx_AIAnimation::OnAnimatorIK(int layer) {
    // The callback comes with a layer number; acting on one layer alone avoids setting the same
    // goals repeatedly.
    if (layer == kIKLayer && AI) {
        HandsIK();
    }
}

void vx_AIAnimation::HandsIK() {
    if (!m_animator) {
        return;
    }
    engine::Transform* grip = LeftHandTarget();
    // A grip is found only through AI, so AI is set wherever isReloading is read. During a reload
    // the weight is 0 and the animation has the hand to itself.
    const float weight = grip && !AI->isReloading ? 1.f : 0.f;
    if (grip) {
        m_animator->SetIKPosition(engine::AvatarIKGoal::LeftHand, grip->Position());
        m_animator->SetIKRotation(engine::AvatarIKGoal::LeftHand, grip->Rotation());
    }
    // Set even without a grip, so that a hand held to an earlier weapon is let go.
    m_animator->SetIKPositionWeight(engine::AvatarIKGoal::LeftHand, weight);
    m_animator->SetIKRotationWeight(engine::AvatarIKGoal::LeftHand, weight);
}

// During a vault the animation's root motion moves the bot itself rather than just this body.
// Outside one, or with root motion off for the bot, nothing is moved here.
void vx_AIAnimation::OnAnimatorMove() {
    vx_AIShooterAgent* bot = AI.Get();
    if (!bot || !bot->wasOffMeshTraverseStarted || !bot->applyRootMotion || !m_animator) {
        return;
    }
    engine::Transform& body = bot->GetTransform();
    const float dt = engine::Time::DeltaTime();
    if (bot->nma) {
        const engine::OffMeshLinkData link = bot->nma->CurrentOffMeshLinkData();
        const engine::Vector3 across = link.endPos - link.startPos;
        // A link whose ends coincide gives no direction to face.
        if (across.SqrMagnitude() > 0) {
            // Each frame takes a share of the turn that is left, so the bot swings round quickly
            // at first and then eases in.
            body.SetRotation(engine::Quaternion::Slerp(body.Rotation(), engine::Quaternion::LookRotation(across),
                                                       dt * kVaultTurnRate));
        }
    }
    body.SetPosition(body.Position() + m_animator->DeltaPosition());
    if (bot->nma) {
        // Keeps the agent's own position in step with the body, so the two don't drift apart over
        // the link.
        bot->nma->SetNextPosition(body.Position());
    }
    // A vault begun at 10 with a length of 1.5 is handed to VaultDone once the time is past 11.5.
    if (engine::Time::CurrentTime() > bot->offMeshLinkStartedAt + bot->vaultLength) {
        bot->StartCoroutine("VaultDone");
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_AIAnimation, "vx_AIAnimation", 0);
