#pragma once
// The settings-menu options the touch controls and the movement read, from the preference store with the menu's defaults.
#include "engine/prefs/PreferenceStore.h"

namespace game::PlayerOptions {

// The separate reload button is on: the weapon button's release always switches weapon.
inline bool IsSeparateReload() {
    return engine::PlayerPrefs::GetInt("mobile.settings.reloadbutton", 0) == 1;
}

// The forward stick deflection above which the player runs, and above which sprint type 3 sprints.
inline float RunSensitivity() {
    return engine::PlayerPrefs::GetFloat("mobile.settings.runsensitivity", 0.9f);
}
inline float SprintSensitivity() {
    return engine::PlayerPrefs::GetFloat("mobile.settings.sprintsensitivity", 0.95f);
}
// How a super sprint starts: 0 whenever running, 1 with the tactical-sprint button, 2 never, 3 past the sprint
// threshold.
inline int CurrentSprintType() {
    return engine::PlayerPrefs::GetInt("mobile.settings.tacticalsprint", 1);
}

}  // namespace game::PlayerOptions
