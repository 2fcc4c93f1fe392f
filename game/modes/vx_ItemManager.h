#pragma once
// The match's item registry: which object's interaction the local player was last offered. A press acts on an
// objective, an item or a revive target only while it is this object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class vx_ItemManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> LastTrigger;
};

}  // namespace game
