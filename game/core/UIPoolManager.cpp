#include "game/core/UIPoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "game/hud/vx_ChatUI.h"
#include "game/hud/vx_KillFeedUI.h"

namespace game {

vx_KillFeedUI* UIPoolManager::EnableKillFeedItem() {
    return KillFeedList.Take();
}

vx_ChatUI* UIPoolManager::EnableChatUIItem() {
    return ChatUIList.Take();
}

void UIPoolManager::DespawnObject(vx_KillFeedUI& line) {
    if (vx_KillFeedUI* held = KillFeedList.Find(&line)) {
        held->GetGameObject().SetActive(false);
    }
}

void UIPoolManager::DespawnObject(vx_ChatUI& line) {
    if (vx_ChatUI* held = ChatUIList.Find(&line)) {
        held->GetGameObject().SetActive(false);
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::UIPoolManager, "UIPoolManager", 0);
