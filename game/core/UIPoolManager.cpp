/*
 * Serves four kinds of short-lived interface lines, each from its own ring pool. The enable
 * methods take the ring's next entry, even one still on show, and the despawn overloads all go
 * through one helper that looks the line up in its ring first.
 */
#include "game/core/UIPoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "game/hud/vx_ChatUI.h"
#include "game/hud/vx_KillFeedUI.h"
#include "game/hud/vx_LocalKillUI.h"
#include "game/hud/vx_SubtitleUI.h"

namespace game {

vx_KillFeedUI* UIPoolManager::EnableKillFeedItem() {
    return KillFeedList.Take();
}

vx_ChatUI* UIPoolManager::EnableChatUIItem() {
    return ChatUIList.Take();
}

vx_SubtitleUI* UIPoolManager::EnableSubtitleItem() {
    return SubtitleList.Take();
}

vx_LocalKillUI* UIPoolManager::EnableLocalKillItem() {
    return LocalKillList.Take();
}

namespace {
// Leaves the ring's index alone: a line switched off early stays in its place and is handed out
// again when its turn comes.
template <class T>
void Despawn(const RingPool<T>& pool, T& line) {
    if (T* held = pool.Find(&line)) {
        held->GetGameObject().SetActive(false);
    }
}
}  // namespace

void UIPoolManager::DespawnObject(vx_KillFeedUI& line) {
    Despawn(KillFeedList, line);
}

void UIPoolManager::DespawnObject(vx_ChatUI& line) {
    Despawn(ChatUIList, line);
}

void UIPoolManager::DespawnObject(vx_SubtitleUI& line) {
    Despawn(SubtitleList, line);
}

void UIPoolManager::DespawnObject(vx_LocalKillUI& line) {
    Despawn(LocalKillList, line);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::UIPoolManager, "UIPoolManager", 0);
