// The interface hub's objective widgets: the pick-up prompt, the secure area's capture progress and the local
// player's capture bar in a conquest point.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/HubWidgets.h"
#include "game/hud/vx_UIReferences.h"

namespace game {

using namespace hubwidgets;

void vx_UIReferences::SetPickUp(bool show, const std::string& text) {
    Show(PickUpUI, show);
    if (show && PickUpUI) {
        if (engine::Text* label = PickUpUI->GetComponentInChildren<engine::Text>(true)) {
            label->SetText(Upper(text));
        }
    }
}

void vx_UIReferences::ShowBar(float percent) {
    if (BarImage) {
        BarImage->SetFillAmount(percent);
    }
}

void vx_UIReferences::SetDomineBar(bool active, float fill) {
    Show(DomineBarUI, active);
    if (DomineBar) {
        DomineBar->SetFillAmount(fill);
    }
}

}  // namespace game
