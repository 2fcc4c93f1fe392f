/*
 * Plays the hands rig's clips by name and passes the heal clip's event on to the player's damage
 * manager. Init must run first, since the heal reaches the player through the stored gun manager.
 */
#include "game/weapons/HandAnim.h"

#include "engine/anim/Animation.h"
#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/vx_GunManager.h"

ENGINE_REGISTER_COMPONENT(game::HandAnim, "HandAnim", 0);

namespace game {

void HandAnim::Init(vx_GunManager& manager) {
    GManager = &manager;
    if (m_Anim) {
        m_Anim->SetEnabled(false);
        m_Anim->SetEnabled(true);
    }
}

void HandAnim::PlayAnim(const std::string& clip, float speed) {
    if (!m_Anim) {
        return;
    }
    // The speed stays on the clip's state, so it is set on each play.
    if (engine::AnimationState* state = m_Anim->GetState(clip)) {
        state->speed = speed;
    }
    m_Anim->Play(clip);
}

float HandAnim::GetAnimLenght(const std::string& clip) {
    engine::AnimationState* state = m_Anim ? m_Anim->GetState(clip) : nullptr;
    if (!state) {
        return 0;
    }
    // Clears a speed left by PlayAnim; asking during playback therefore also changes the running
    // clip.
    state->speed = 1;
    return state->Length();
}

void HandAnim::CallHeal() {
    vx_PlayerSync* sync = GManager ? GManager->PlayerSync.Get() : nullptr;
    vx_PlayerDamageManager* damage = sync ? sync->PDM.Get() : nullptr;
    if (damage && damage->health < static_cast<float>(damage->MaxHealth)) {
        damage->OnRegenerate();
    }
}

}  // namespace game
