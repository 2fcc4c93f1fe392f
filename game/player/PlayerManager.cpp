/*
 * Gives bots and human players one common set of read-outs, so a caller need not know which kind
 * it holds. Most getters ask Bot first, then fall back to m_PlayerSync, and return a neutral value
 * when neither is there. Cosmetics come from the network owner's properties instead. OnSpectate is
 * the one method that changes anything: it hides or shows the body.
 */
#include "game/player/PlayerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/render/Renderer.h"
#include "game/bots/vx_AIAnimation.h"
#include "game/bots/vx_AIShooterAgent.h"
#include "game/core/MatchReferences.h"
#include "game/core/PropertiesKeys.h"
#include "game/player/ThirdPersonInstancer.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/ThirdPersonWeapon.h"

namespace game {

const vx_AIShooterAgent* PlayerManager::Bot() const {
    // IsAI alone does not make a bot: with m_AI empty this is null, and callers go on to the
    // m_PlayerSync branch.
    return IsAI ? m_AI.Get() : nullptr;
}

Team PlayerManager::RemoteTeam() const {
    if (const vx_AIShooterAgent* bot = Bot()) {
        return bot->AITeam;
    }
    return m_PlayerSync ? m_PlayerSync->RemoteTeam : Team::None;
}

bool PlayerManager::IsFriend() const {
    if (const vx_AIShooterAgent* bot = Bot()) {
        return bot->isFriend();
    }
    return m_PlayerSync && m_PlayerSync->isFriend;
}

std::int32_t PlayerManager::UpperState() const {
    if (const vx_AIShooterAgent* bot = Bot()) {
        return bot->UpperState;
    }
    return m_PlayerSync ? m_PlayerSync->UpperState : 0;
}

std::int32_t PlayerManager::WeaponID() const {
    if (const vx_AIShooterAgent* bot = Bot()) {
        return bot->WeaponID;
    }
    return m_PlayerSync ? m_PlayerSync->CurNetGun : 0;
}

float PlayerManager::HeadRot() const {
    if (const vx_AIShooterAgent* bot = Bot()) {
        return bot->HeadRotation;
    }
    return m_PlayerSync ? m_PlayerSync->HeadRot : 0.0f;
}

float PlayerManager::Health() const {
    if (const vx_AIShooterAgent* bot = Bot()) {
        return static_cast<float>(bot->Health);
    }
    // The damage manager is a separate link that can be missing, and health then reads 0.
    return m_PlayerSync && m_PlayerSync->PDM ? m_PlayerSync->PDM->health : 0.0f;
}

std::int32_t PlayerManager::OperatorID() const {
    // There is no bot branch, so an object without m_PlayerSync reports 0.
    return m_PlayerSync ? m_PlayerSync->GetOperatorID() : 0;
}

std::int32_t PlayerManager::Cosmetic(std::string_view key) const {
    // The assigned view goes first, then the component's own.
    const engine::net::NetworkViewComponent* view = m_View ? m_View.Get() : View();
    // m_PlayerSync is required as well, so an object without one reports 0 even when its view has
    // an owner.
    const relay::Player* owner = m_PlayerSync && view ? view->Owner() : nullptr;
    if (!owner) {
        return 0;
    }
    auto found = owner->props.find(key);
    // A missing key and a value of another type both end as 0, so callers cannot tell them from a
    // stored 0.
    const std::int32_t* value = found != owner->props.end() ? found->second.As<std::int32_t>() : nullptr;
    return value ? *value : 0;
}

std::int32_t PlayerManager::EmblemID() const {
    return Cosmetic(PropertiesKeys::Emblem);
}

std::int32_t PlayerManager::KillSignID() const {
    return Cosmetic(PropertiesKeys::KillSign);
}

std::int32_t PlayerManager::BannerID() const {
    return Cosmetic(PropertiesKeys::Banner);
}

bool PlayerManager::isGrounded() const {
    // The default is the reverse of the other getters: without m_PlayerSync or a body instance the
    // answer is true, so a missing body does not count as airborne.
    return !m_PlayerSync || !m_PlayerSync->TPInstance || m_PlayerSync->IsGrounded();
}

float PlayerManager::GetVelocity() const {
    if (const vx_AIShooterAgent* bot = Bot()) {
        // Both branches return a squared length, not a speed. A velocity of (3, 0, 4) gives 25 for
        // a player and 25 / 5 = 5 for a bot.
        return bot->localVelocity.SqrMagnitude() / 5;
    }
    return m_PlayerSync && m_PlayerSync->TPInstance ? m_PlayerSync->MeasuredVelocity().SqrMagnitude() : 0.0f;
}

MatchReferences* PlayerManager::m_MatchRef() const {
    // The object's own reference wins, and the global hub is the last resort. A bot whose
    // reference is empty also goes on to the next line.
    if (const vx_AIShooterAgent* bot = Bot(); bot && bot->m_MatchRef) {
        return bot->m_MatchRef.Get();
    }
    return m_PlayerSync && m_PlayerSync->m_MatchRef ? m_PlayerSync->m_MatchRef.Get() : MatchReferences::Instance();
}

engine::Transform& PlayerManager::m_CenterPos() const {
    if (const vx_AIShooterAgent* bot = Bot()) {
        const vx_AIAnimation* body = bot->AIAnim.Get();
        // A reference must be returned, so the object's own transform stands in when the body or
        // its center is missing.
        return body && body->CenterPos ? *body->CenterPos : GetTransform();
    }
    const ThirdPersonInstancer* body = m_PlayerSync ? m_PlayerSync->TPInstance.Get() : nullptr;
    return body && body->CenterPos ? *body->CenterPos : GetTransform();
}

void PlayerManager::OnSpectate(bool active) {
    if (const vx_AIShooterAgent* bot = Bot()) {
        if (const vx_AIAnimation* body = bot->AIAnim.Get()) {
            // A bot's body is hidden through its listed renderers, and its weapon by switching off
            // the whole object. Both are skipped when the bot has no AIAnim.
            for (const engine::Ref<engine::Renderer>& renderer : body->CharacterMat) {
                if (renderer) {
                    renderer->SetEnabled(!active);
                }
            }
            if (ThirdPersonWeapon* weapon = bot->WeaponAnim()) {
                weapon->GetGameObject().SetActive(!active);
            }
        }
        return;
    }
    ThirdPersonInstancer* body = m_PlayerSync ? m_PlayerSync->TPInstance.Get() : nullptr;
    if (!body) {
        return;
    }
    // Only the enabled flag of each renderer changes, so which child objects are active stays as
    // it was.
    for (engine::Renderer* renderer : body->GetComponentsInChildren<engine::Renderer>(true)) {
        renderer->SetEnabled(!active);
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::PlayerManager, "PlayerManager", 0);
