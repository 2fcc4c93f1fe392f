/*
 * Shows one score line of the local player: Init cancels running routines, plays "Kill", writes
 * the text and starts Hide, which ends by returning the object to the pool. Disabling the
 * component stops the countdown too.
 */
#include "game/hud/vx_LocalKillUI.h"

#include "engine/anim/Animation.h"
#include "engine/core/Registration.h"
#include "engine/ui/Text.h"
#include "game/core/UIPoolManager.h"
#include "game/hud/HubWidgets.h"
#include "game/hud/vx_UIReferences.h"

namespace game {

void vx_LocalKillUI::Init(const std::string& kind, std::int32_t /*value*/) {
    StopAllCoroutines();
    if (Anim) {
        Anim->Play("Kill");
    }
    hubwidgets::SetText(NameText, hubwidgets::Upper(kind));
    StartCoroutine("Hide");
}

void vx_LocalKillUI::OnDisable() {
    StopAllCoroutines();
}

engine::Routine vx_LocalKillUI::Hide() {
    co_await engine::WaitForSeconds(3.f);
    float hideLength = 0;
    if (Anim) {
        Anim->Play("Hide");
        const engine::AnimationState* hide = Anim->GetState("Hide");
        // A missing clip state leaves the wait at zero, so the line is still despawned.
        hideLength = hide ? hide->Length() : 0;
    }
    co_await engine::WaitForSeconds(hideLength);
    if (UI && UI->PoolManager) {
        UI->PoolManager->DespawnObject(*this);
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_LocalKillUI, "vx_LocalKillUI", 0);
