#pragma once
// The settings-menu options the touch controls read, from the preference store with the menu's defaults.
#include "engine/prefs/PreferenceStore.h"

namespace game::PlayerOptions {

// The separate reload button is on: the weapon button's release always switches weapon.
inline bool IsSeparateReload() {
    return engine::PlayerPrefs::GetInt("mobile.settings.reloadbutton", 0) == 1;
}

}  // namespace game::PlayerOptions
