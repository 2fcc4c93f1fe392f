/*
 * Each component starts a coroutine when enabled, waits its set seconds and then hands its object
 * to a pool. They differ in the pool they return to and in how the wait is started.
 */
#include "game/core/PoolTimers.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/ObjectPool.h"
#include "game/core/CustomPoolManager.h"
#include "game/core/MatchReferences.h"

namespace game {

void PoolAfter::OnEnable() {
    StartCoroutine(ReturnAfter());
}

engine::Routine PoolAfter::ReturnAfter() {
    co_await engine::WaitForSeconds(seconds);
    GetWorld().Static<engine::ObjectPool>().Despawn(&GetGameObject());
}

void CustomPoolAfter::OnEnable() {
    // Started by name so that OnDisable can stop it by the same name; the text must match the one
    // registered in Methods.
    StartCoroutine("Count");
}

void CustomPoolAfter::OnDisable() {
    StopCoroutine("Count");
}

engine::Routine CustomPoolAfter::Count() {
    co_await engine::WaitForSeconds(seconds);
    if (m_MatchRef && m_MatchRef->m_PoolManager) {
        m_MatchRef->m_PoolManager->DespawnObject(GetGameObject());
    }
}

void RigidBodyPooler::OnEnable() {
    StartCoroutine(ReturnAfter());
}

engine::Routine RigidBodyPooler::ReturnAfter() {
    co_await engine::WaitForSeconds(Seconds);
    // With either reference missing nothing is returned and the object stays as it is.
    if (m_Pooler && m_Rigid) {
        m_Pooler->DespawnObject(GetGameObject().Name(), *m_Rigid);
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::PoolAfter, "PoolAfter", 0);
ENGINE_REGISTER_COMPONENT(game::CustomPoolAfter, "CustomPoolAfter", 0);
ENGINE_REGISTER_COMPONENT(game::RigidBodyPooler, "RigidBodyPooler", 0);
