#pragma once
// The interface pools of the match's short-lived lines, ready-made in the map scene and handed out in turn
// (rings): kill-feed lines and chat lines. A line returns itself when its display time is over.
#include "engine/core/Component.h"
#include "game/core/RingPool.h"

namespace game {

class vx_ChatUI;
class vx_KillFeedUI;

class UIPoolManager : public engine::Component {
public:
    RingPool<vx_KillFeedUI> KillFeedList;
    RingPool<vx_ChatUI> ChatUIList;

    template <class V>
    void Fields(V& v) {
        v("KillFeedList", KillFeedList.PoolList);
        v("ChatUIList", ChatUIList.PoolList);
    }

    // The next line of the ring, switched off and on again so that what it was still doing starts afresh; null
    // for an empty ring.
    vx_KillFeedUI* EnableKillFeedItem();
    vx_ChatUI* EnableChatUIItem();
    // Switches the line off; a line this pool does not hold is ignored.
    void DespawnObject(vx_KillFeedUI& line);
    void DespawnObject(vx_ChatUI& line);
};

}  // namespace game
