#pragma once
// A unit's mark on the mini-map: the icon its unit gives it (team-mate or enemy) and whether it shows now. The
// unit switches it on and off and shows or hides it; the mini-map that draws the marks comes with the mini-map.
#include <string>

#include "game/core/vx_NetworkHelper.h"

namespace game {

class vx_MiniMapItem : public vx_NetworkHelper {
public:
    std::string Icon;  // the icon's image
    bool IsVisible = true;

    template <class V>
    void Fields(V& v) {
        v("Icon", Icon);
    }

    void SetIcon(const std::string& image) { Icon = image; }
    void ShowItem() { IsVisible = true; }
    void HideItem() { IsVisible = false; }

private:
    // Switched on, the mark shows.
    void OnEnable() override { IsVisible = true; }
};

}  // namespace game
