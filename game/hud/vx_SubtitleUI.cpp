/*
 * Joins sender and message into one text with the subtitle format and leaves showing, holding and
 * fading it to vx_ChatUI.
 */
#include "game/hud/vx_SubtitleUI.h"

#include "engine/core/Registration.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/tools/NumberFormat.h"
#include "game/core/UIPoolManager.h"
#include "game/core/vx_GameTexts.h"
#include "game/hud/vx_UIReferences.h"

namespace game {

void vx_SubtitleUI::SetUp(const std::string& sender, const std::string& message) {
    vx_ChatUI::SetUp(engine::Format(vx_GameTexts::SubtitlePrefix, sender, message));
}

// Here *this is passed as a vx_SubtitleUI, where the base method passes a vx_ChatUI.
void vx_SubtitleUI::ReturnToPool() {
    if (UI && UI->PoolManager) {
        UI->PoolManager->DespawnObject(*this);
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_SubtitleUI, "vx_SubtitleUI", 0);
