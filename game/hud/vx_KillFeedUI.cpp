/*
 * Fills a pooled kill-feed line from one KillFeed record and runs its timed life. Init sets names,
 * colours and icon, plays "Show" and restarts Hide, which plays the closing clip later and
 * despawns the object.
 */
#include "game/hud/vx_KillFeedUI.h"

#include "engine/anim/Animation.h"
#include "engine/core/Registration.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UIPoolManager.h"
#include "game/hud/KillFeed.h"
#include "game/hud/vx_UIReferences.h"
#include "game/weapons/WeaponData.h"

namespace game {

void vx_KillFeedUI::Init(const KillFeed& feed) {
    if (KillerText) {
        KillerText->SetText(feed.Killer);
        KillerText->SetColor(feed.KillerColor);
    }
    if (KilledText) {
        KilledText->SetText(feed.Killed);
        KilledText->SetColor(feed.KilledColor);
    }
    // All icons go off first, since a reused line may still show the one from its previous entry.
    for (const auto& icon : WeaponIcon) {
        if (icon) {
            icon->GetGameObject().SetActive(false);
        }
    }
    // With an empty HowKill or no weapon data, weapons stays null and the whole weapon block is
    // hidden below.
    const WeaponData* weapons = feed.HowKill.empty() ? nullptr : WeaponData::Instance();
    if (weapons) {
        m_Sprite = weapons->GetFeedIcon(feed.HowKill, DeathType);
        if (DeathType >= 0 && DeathType < static_cast<std::int32_t>(WeaponIcon.size())) {
            if (engine::Image* icon = WeaponIcon[static_cast<std::size_t>(DeathType)].Get()) {
                icon->SetSprite(m_Sprite);
                icon->GetGameObject().SetActive(true);
            }
        }
    }
    if (WeaponRoot) {
        WeaponRoot->SetActive(weapons != nullptr);
    }
    if (Alpha) {
        Alpha->Play("Show");
    }
    StopCoroutine("Hide");
    StartCoroutine("Hide");
}

engine::Routine vx_KillFeedUI::Hide() {
    co_await engine::WaitForSeconds(3.f);
    if (Alpha) {
        Alpha->Play("Hide");
    }
    // Leaves the closing clip 0.15 seconds to play before the object goes.
    co_await engine::WaitForSeconds(0.15f);
    if (UI && UI->PoolManager) {
        UI->PoolManager->DespawnObject(*this);
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_KillFeedUI, "vx_KillFeedUI", 0);
