#pragma once
// A scene object that follows the local player's operator gadget: its on-event runs when that operator's gadget
// goes on (at once when it is already on as the object is enabled), its off-event when it goes off and at every
// local death or spawn.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/files/ActionList.h"

namespace game {

class MatchReferences;

class GadgetItem : public engine::Component {
public:
    std::int32_t ActiveID = 0;  // the operator whose gadget switches this object
    engine::ActionList ActiveEvent;
    engine::ActionList DisactiveEvent;
    engine::Ref<MatchReferences> m_MatchRef;

    template <class V>
    void Fields(V& v) {
        v("ActiveID", ActiveID);
        v("ActiveEvent", ActiveEvent);
        v("DisactiveEvent", DisactiveEvent);
        v("m_MatchRef", m_MatchRef);
    }

    void OnActiveEvent(std::int32_t ID, bool active);
    void LocalPlayerDeath();

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
