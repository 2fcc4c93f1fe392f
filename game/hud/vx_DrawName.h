#pragma once
// The name tag of a player, bot or drone: the name it shows and whether the actor is on the local player's
// team, set by the actor, which switches the tag on for the team-mates it labels. The widget that draws it over
// the actor comes with the heads-up name tags.
#include <string>

#include "game/core/vx_NetworkHelper.h"

namespace game {

class vx_DrawName : public vx_NetworkHelper {
public:
    std::string m_PlayerName;
    bool isFriend = false;

    template <class V>
    void Fields(V& v) {
        v("m_PlayerName", m_PlayerName);
    }

private:
    // Switched off, the tag forgets its actor's side until it is set again.
    void OnDisable() override { isFriend = false; }
};

}  // namespace game
